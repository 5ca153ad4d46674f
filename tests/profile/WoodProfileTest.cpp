/*
 * Exercises a turning profile: its blank, the points it shares or mirrors for the cutting side,
 * the line data on the points, and its extremes and copies. Points are held by shared pointers, so
 * many checks compare pointers and not positions: an edit through one list shows in another only
 * where both hold the same point. Line data describes the segment from a point to the next in its
 * list as y = a x + b, or marks it vertical. It is stored, so it has to be written again after
 * points move. Tests on the fixture run a frame only where the component's start matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "profile/WoodProfile.h"

using namespace qh;

namespace {

struct ProfileFixture : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  SceneObject* piece = nullptr;
  WoodProfile* profile = nullptr;

  // No frame runs here, so a test can set fields or points before the component starts with its
  // first frame.
  void SetUp() override {
    engine.scenes.Register("t", [](Scene&) {});
    engine.scenes.LoadScene("t");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
    piece = scene->CreateObject("Form");
    profile = piece->AddComponent<WoodProfile>();
  }

  std::vector<Vec2> Positions(const ProfilePointList& l) const {
    std::vector<Vec2> r;
    for (auto& p : l) r.push_back(p->position);
    return r;
  }
};

// The blank of length 5 and radius 2, down the left face in steps of 0.4 and up the right one.
// Indices 5 and 6 are the corners, so the segment from 5 to 6 is the long side.
const std::vector<Vec2> kStart{{0, 0},  {0, -0.4f}, {0, -0.8f}, {0, -1.2f}, {0, -1.6f}, {0, -2},
                               {5, -2}, {5, -1.6f}, {5, -1.2f}, {5, -0.8f}, {5, -0.4f}, {5, 0}};

}  // namespace

TEST_F(ProfileFixture, StartBuildsTheBlankWithSegmentData) {
  engine.Frame(0.02f);
  ASSERT_EQ(profile->Points->size(), 12u);
  EXPECT_EQ(Positions(*profile->Points), kStart);
  const auto& o = *profile->OrientatedPoints;
  for (size_t i = 0; i + 1 < o.size(); ++i) {
    // The long side from (0, -2) to (5, -2) is the one segment that is not vertical; it is checked
    // after the loop.
    if (i == 5) continue;
    EXPECT_TRUE(o[i]->isVertical) << i;
    EXPECT_EQ(o[i]->a, 0);
    EXPECT_EQ(o[i]->b, 0);
    EXPECT_EQ(o[i]->nextPoint, o[i + 1]);
  }
  EXPECT_FALSE(o[5]->isVertical);
  EXPECT_EQ(o[5]->a, 0);
  EXPECT_EQ(o[5]->b, -2);
  // The last point starts no segment, so it has no next point and is not vertical although the
  // face it ends is.
  EXPECT_EQ(o[11]->nextPoint, nullptr);
  EXPECT_FALSE(o[11]->isVertical);
}

// Points set before the first frame survive the start: 4 remain, where the blank would have 12.
TEST_F(ProfileFixture, StartKeepsPresetPoints) {
  profile->ReplaceAllPoints({{0, 0}, {0, -1}, {3, -1}, {3, 0}});
  engine.Frame(0.02f);
  EXPECT_EQ(profile->Points->size(), 4u);
}

TEST_F(ProfileFixture, FrontSharesPointsLeftMirrorsCopies) {
  // With a piece 4 long, mirroring takes x to 4 - x and reverses the order, so the list still runs
  // from left to right: (4, -1.5) becomes the second point (0, -1.5), and (1, -1.8) becomes (3,
  // -1.8).
  profile->Width = 4;
  profile->ReplaceAllPoints({{0, 0}, {0, -1}, {1, -2}, {4, -1.5f}, {4, 0}});
  // Two separate lists that hold the same points: replacing an entry in one would not reach the
  // other, while moving a point does.
  ASSERT_NE(profile->OrientatedPoints, profile->Points);
  EXPECT_EQ((*profile->OrientatedPoints)[2], (*profile->Points)[2]);
  (*profile->OrientatedPoints)[2]->position.y = -1.8f;
  EXPECT_EQ((*profile->Points)[2]->position.y, -1.8f);

  profile->ChangeOrientation(CuttingOrientation::Left);
  const auto& o = *profile->OrientatedPoints;
  EXPECT_EQ(Positions(o), (std::vector<Vec2>{{0, 0}, {0, -1.5f}, {3, -1.8f}, {4, -1}, {4, 0}}));
  for (auto& p : o)
    for (auto& q : *profile->Points) EXPECT_NE(p, q);
  // Moving the mirrored copy reaches neither the source point nor the stored line data: o[1]->a
  // still comes from y -1.8, which gives -0.3 / 3 = -0.1.
  o[2]->position.y = -0.5f;
  EXPECT_EQ((*profile->Points)[2]->position.y, -1.8f);
  // Segment data of the mirrored list is its own.
  EXPECT_FLOAT_EQ(o[1]->a, (-1.8f + 1.5f) / 3);
  EXPECT_TRUE(o[3]->isVertical);

  profile->ChangeOrientation(CuttingOrientation::Right);
  EXPECT_EQ((*profile->OrientatedPoints)[2], (*profile->Points)[2]);
}

// The positions come out the same under x to 5 - x with the order reversed, so only the pointers
// can tell that the points are copies.
TEST_F(ProfileFixture, SymmetricBlankLooksTheSameFromTheLeft) {
  profile->GenerateStartPoints(5);
  profile->ChangeOrientation(CuttingOrientation::Left);
  const auto& o = *profile->OrientatedPoints;
  ASSERT_EQ(o.size(), 12u);
  for (size_t i = 0; i < o.size(); ++i) {
    EXPECT_NEAR(o[i]->position.x, kStart[i].x, 1e-6f) << i;
    EXPECT_NEAR(o[i]->position.y, kStart[i].y, 1e-6f) << i;
    EXPECT_NE(o[i], (*profile->Points)[i]);
  }
}

// From (0, 1) to (2, 5) the slope is 4 / 2 = 2 and the line meets x 0 at 1. The step from (2, 5)
// to (2, 7) has no slope, so it is flagged vertical with a and b at 0. The last point has no
// segment to describe.
TEST(WoodProfilePoint, SetDataWritesAllButTheLastPoint) {
  auto list = WoodProfilePoint::GetPointsFromPositions({{0, 1}, {2, 5}, {2, 7}, {3, 7}});
  auto& l = *list;
  EXPECT_EQ(l[0]->nextPoint, nullptr);  // positions only
  WoodProfilePoint::SetData(l);
  EXPECT_FLOAT_EQ(l[0]->a, 2);
  EXPECT_FLOAT_EQ(l[0]->b, 1);
  EXPECT_TRUE(l[1]->isVertical);
  EXPECT_EQ(l[1]->a, 0);
  EXPECT_EQ(l[1]->b, 0);
  EXPECT_FALSE(l[2]->isVertical);
  EXPECT_EQ(l[2]->b, 7);

  // The old last point of a shorter list keeps its line data and next point.
  ProfilePointList shorter{l[0], l[1], l[2]};
  // Moving the shared point to x 2.5 makes the segment that ends in it slanted, so l[1] is
  // rewritten. The point itself is last in the shorter list, and what it holds from the longer one
  // must stay.
  l[2]->position = {2.5f, 7};
  WoodProfilePoint::SetData(shorter);
  EXPECT_EQ(l[2]->nextPoint, l[3]);
  EXPECT_EQ(l[2]->b, 7);
  EXPECT_FALSE(l[1]->isVertical);

  // Fewer than two points: nothing is written.
  auto one = WoodProfilePoint::GetPointsFromPositions({{1, 1}});
  WoodProfilePoint::SetData(*one);
  EXPECT_EQ((*one)[0]->nextPoint, nullptr);
  WoodProfilePoint::SetData({});
}

TEST(WoodProfilePoint, UpdateDataWritesWhatSetDataWouldAfterEveryKindOfChange) {
  // Two lists over the same start: one kept up by UpdateData, one by SetData, after a point
  // moved in place, a neighbour swapped for an equal-looking new one, a point dropped, and
  // line data that came from elsewhere (an undo snapshot) with the right link.
  auto make = [] { return WoodProfilePoint::GetPointsFromPositions({{0, 0}, {0, -1}, {1, -1.5f}, {2, -1}, {3, -1}, {3, 0}}); };
  // Each list gets points of its own; shared ones would be written by both calls, and the
  // comparison would prove nothing.
  ProfilePointListPtr fast = make(), full = make();
  WoodProfilePoint::SetData(*fast);
  WoodProfilePoint::SetData(*full);
  // The changes build on one another, as both lists carry over from one to the next. After the
  // point at index 1 is dropped, the first segment runs from (0, 0) to (1, -1.75), so the 7s
  // written last must turn back into a = -1.75 and b = 0 though the link is already right.
  const std::function<void(ProfilePointList&)> changes[] = {
      [](ProfilePointList& l) { l[2]->position = {1, -1.75f}; },
      [](ProfilePointList& l) { l.edit(3) = std::make_shared<WoodProfilePoint>(Vec2{2, -0.5f}); },
      [](ProfilePointList& l) { l.erase(l.begin() + 1); },
      [](ProfilePointList& l) {
        l[0]->a = 7;
        l[0]->b = 7;
        l[0]->isVertical = false;
      },
  };
  for (const auto& change : changes) {
    change(*fast);
    change(*full);
    WoodProfilePoint::UpdateData(*fast);
    WoodProfilePoint::SetData(*full);
    ASSERT_EQ(fast->size(), full->size());
    for (size_t i = 0; i + 1 < fast->size(); ++i) {
      const WoodProfilePoint &f = *(*fast)[i], &s = *(*full)[i];
      EXPECT_EQ(f.nextPoint, (*fast)[i + 1]) << i;
      EXPECT_EQ(f.isVertical, s.isVertical) << i;
      EXPECT_EQ(f.a, s.a) << i;
      EXPECT_EQ(f.b, s.b) << i;
    }
  }
}

TEST(WoodProfilePoint, LongChainHeldOnlyByItsLinksIsFreedWithoutDeepRecursion) {
  // Two million points, each held only by the one before: freed one inside the other, the
  // nesting would run far past any thread's stack.
  auto head = std::make_shared<WoodProfilePoint>(Vec2{0, 0});
  // A plain pointer walks the chain, so each point keeps a single owner; a shared one would keep
  // the tail alive past the reset.
  WoodProfilePoint* tail = head.get();
  for (int i = 1; i < 2000000; ++i) {
    tail->nextPoint = std::make_shared<WoodProfilePoint>(Vec2{static_cast<float>(i), 0});
    tail = tail->nextPoint.get();
  }
  head.reset();

  // A point held elsewhere too stays alive with its own link.
  auto kept = std::make_shared<WoodProfilePoint>(Vec2{1, 1});
  kept->nextPoint = std::make_shared<WoodProfilePoint>(Vec2{2, 2});
  auto first = std::make_shared<WoodProfilePoint>(Vec2{0, 0});
  first->nextPoint = std::make_shared<WoodProfilePoint>(Vec2{0.5f, 0});
  first->nextPoint->nextPoint = kept;
  first.reset();
  ASSERT_TRUE(kept->nextPoint);
  EXPECT_EQ(kept->nextPoint->position, Vec2(2, 2));
}

// Whole steps are cut off toward zero: 1.3 / 0.5 = 2.6 gives 2 steps or 1.0, and -0.75 / 0.5 =
// -1.5 gives -1 step or -0.5. Rounding to the nearest step would turn 1.3 into 1.5.
TEST(WoodProfilePoint, MagnetizeSnapsTowardZero) {
  auto list = WoodProfilePoint::GetPointsFromPositions({{1.3f, -1.3f}, {0.25f, -0.75f}});
  WoodProfilePoint::MagnetizeToGrid(*list, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ((*list)[0]->position.x, 1.0f);
  EXPECT_FLOAT_EQ((*list)[0]->position.y, -1.0f);
  EXPECT_FLOAT_EQ((*list)[1]->position.x, 0.0f);
  EXPECT_FLOAT_EQ((*list)[1]->position.y, -0.5f);
}

// The ends at x 0 and 5 lie on the axis and do not count, so x runs from 0.5 to 4.5, plus 10.
// MaxGlY belongs to the point farthest below the axis: -3 + 3 = 0.
TEST_F(ProfileFixture, ExtremesIgnorePointsOnTheAxisAndAddTheWorldPosition) {
  piece->transform.SetPosition({10, 3, 7});
  profile->ReplaceAllPoints({{0, 0}, {0.5f, -1}, {2, -3}, {4.5f, -0.5f}, {5, 0}});
  EXPECT_FLOAT_EQ(profile->MinGlX, 10.5f);
  EXPECT_FLOAT_EQ(profile->MaxGlX, 14.5f);
  EXPECT_FLOAT_EQ(profile->MaxGlY, 0.0f);
  // Rotation and scale are not applied.
  piece->transform.SetLocalEulerAngles({0, 0, 90});
  piece->transform.SetLocalScale({2, 2, 2});
  profile->UpdateMaxMinPoints();
  EXPECT_FLOAT_EQ(profile->MinGlX, 10.5f);
  EXPECT_FLOAT_EQ(profile->MaxGlY, 0.0f);
}

// With no point below the axis the extremes fall back to the position and Width: x from 1 to 1 +
// 4, and y at the axis, 2. The empty list shows that the 5 does not come from the points.
TEST_F(ProfileFixture, ExtremesWithNothingBelowTheAxisSpanTheBlank) {
  piece->transform.SetPosition({1, 2, 0});
  profile->Width = 4;
  profile->ReplaceAllPoints({{0, 0}, {2, 0.5f}, {4, 0}});
  EXPECT_FLOAT_EQ(profile->MinGlX, 1);
  EXPECT_FLOAT_EQ(profile->MaxGlX, 5);
  EXPECT_FLOAT_EQ(profile->MaxGlY, 2);
  profile->ReplaceAllPoints({});
  EXPECT_FLOAT_EQ(profile->MinGlX, 1);
  EXPECT_FLOAT_EQ(profile->MaxGlX, 5);
  EXPECT_FLOAT_EQ(profile->MaxGlY, 2);
}

// Unlike the extremes, which only add the position, world points are also rotated.
TEST_F(ProfileFixture, ProfilePointsInWorldUseTheFullTransform) {
  piece->transform.SetPosition({1, 0, 0});
  piece->transform.SetLocalEulerAngles({0, 0, 90});
  profile->ReplaceAllPoints({{0, 0}, {2, -1}});
  EXPECT_EQ(profile->GetProfilePoints(false), (std::vector<Vec2>{{0, 0}, {2, -1}}));
  auto w = profile->GetProfilePoints(true);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_NEAR(w[1].x, 2, 1e-5f);  // (2, -1) turned by 90 degrees: (1, 2), then moved by +1 in x
  EXPECT_NEAR(w[1].y, 2, 1e-5f);
}

// The list itself is shared and Width is copied, but the material number stays at 1 and the
// oriented list stays empty.
TEST_F(ProfileFixture, CopySharesThePointsList) {
  profile->WoodMaterialNr = 3;
  profile->Width = 6;
  profile->GenerateStartPoints(5);
  WoodProfile other;
  other.Orientation = CuttingOrientation::Left;
  profile->CopyToWoodProfile(other);
  EXPECT_EQ(other.Points, profile->Points);
  EXPECT_EQ(other.Width, 6);
  EXPECT_EQ(other.WoodMaterialNr, 1);
  EXPECT_TRUE(other.OrientatedPoints->empty());
  // A later rebuild of the source's list is seen by the copy.
  profile->Points->pop_back();
  EXPECT_EQ(other.Points->size(), 11u);
}

// Padding fills up to two digits and cuts nothing off longer numbers.
TEST_F(ProfileFixture, MaterialNamesHaveAtLeastTwoDigits) {
  EXPECT_EQ(WoodProfile::MaterialName(1), "WoodMaterial01");
  EXPECT_EQ(WoodProfile::MaterialName(12), "WoodMaterial12");
  EXPECT_EQ(WoodProfile::MaterialName(123), "WoodMaterial123");
}
