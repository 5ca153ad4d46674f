#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "control/ToolMotionFixture.h"
#include "engine/input/Input.h"
#include "geometry/MathPoints.h"

using namespace qh;
using qh::testing::ExpectNear;

namespace {

class MoveToolByMouseTest : public qh::testing::ToolMotionFixture {};

TEST_F(MoveToolByMouseTest, ChiselFarFromTheWoodStopsAtFirstContactMeasuredAlongTheMotion) {
  // Tip 1 below the mantle (y = -2); the target lies far inside the piece, up and to the right.
  PlaceTipAt(1, -3);
  const Vec3 start = ToolPos();
  Step(start + Vec3{1.5f, 3, 0});
  // The contact is 1 below, reached along m = (1.5, 3): the tool moves 1 up and 0.5 right,
  // stopping a hair short of the surface so that its edge is not left inside by rounding.
  const Vec3 u = Vec3{1.5f, 3, 0}.normalized();
  ExpectNear(ToolPos(), start + Vec3{0.5f, 1, 0} - u * MoveToolByMouse::kContactMargin, 1e-5);
  EXPECT_LT(ToolPos().y + tool->height, -2);
  // Every probe of the edge segments facing the motion reaches the mantle: the cutting end and
  // the right side (the left side faces away from a move to the right); shared ends twice.
  EXPECT_EQ(motion->getCuttingPoints().size(), 8u);
  EXPECT_EQ(&motion->getCuttingPoints(), &motion->cuttingPoints);
  ExpectNear(Vec3(motion->cuttingPoints[0]), {1, -3, 0});  // the tip's left corner, before the move
  // A move that stops short of the wood is not held back and records no contact.
  PlaceTipAt(1, -3);
  Step(ToolPos() + Vec3{0, 0.5f, 0});
  EXPECT_NEAR(ToolPos().y + tool->height, -2.5f, 1e-5);
  EXPECT_TRUE(motion->cuttingPoints.empty());
}

TEST_F(MoveToolByMouseTest, ChiselInContactCreepsAtTheSpeedOfItsMovingType) {
  struct Case {
    int type;
    float lead;   // pointer ahead of the tool (type 1 only)
    float drag;
    float perSecond;
  } cases[] = {{0, 0, 0.5f, 0.25f}, {0, 0, 1.0f, 0.5f}, {1, 0.2f, 0.5f, 0.05f}, {1, 3, 0.5f, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " lead " << c.lead);
    PlaceTipAt(2, -2);  // the cutting end lies on the mantle
    motion->movingType = c.type;
    tool->drag = c.drag;
    const Vec3 p0 = ToolPos();
    motion->changePos = {0.1f, -0.3f, 0};
    motion->newPosition = p0 + motion->changePos + Vec3{0, c.lead, 0};
    Step(p0 + Vec3{0, 10, 0}, 0.02f);  // far ahead
    EXPECT_NEAR(ToolPos().y - p0.y, 0.02f * c.perSecond, 1e-6);
    EXPECT_NEAR(ToolPos().x, p0.x, 1e-6);
    EXPECT_FALSE(motion->cuttingPoints.empty());
    if (c.type == 1) {
      // The grab offset relaxes toward the present pointer-to-tool offset at the rate dt.
      EXPECT_NEAR(motion->changePos.y, -0.3f + c.lead * 0.02f, 1e-6);
    } else {
      EXPECT_FLOAT_EQ(motion->changePos.y, -0.3f);
    }
  }
  motion->SetType1();
  EXPECT_EQ(motion->movingType, 1);
  motion->SetType2();
  EXPECT_EQ(motion->movingType, 0);
}

TEST_F(MoveToolByMouseTest, StillPointerCastsNothingAndSandpaperIsNotHeldBack) {
  PlaceTipAt(2, -3);
  Step(ToolPos() + Vec3{0, 2, 0});
  ASSERT_FALSE(motion->cuttingPoints.empty());
  const Vec3 held = ToolPos();
  Step(held);  // m = 0
  ExpectNear(ToolPos(), held);
  EXPECT_TRUE(motion->cuttingPoints.empty());

  Step(held + Vec3{0, 1, 0});  // in contact again: a contact list to keep
  const size_t contacts = motion->cuttingPoints.size();
  ASSERT_GT(contacts, 0u);
  ASSERT_TRUE(tool->ChangeTool("Sandpaper"));
  PlaceTipAt(2, -3);
  const Vec3 lastSample = tool->lastPosition;
  Step(ToolPos() + Vec3{0, 1.5f, 0});
  EXPECT_NEAR(ToolPos().y + tool->height, -1.5f, 1e-5);  // straight into the wood
  EXPECT_EQ(motion->cuttingPoints.size(), contacts);     // the chisel's last contacts stay
  ExpectNear(tool->lastPosition, lastSample);            // and no sample was taken
}

TEST_F(MoveToolByMouseTest, MaterialStepSamplesTheToolBeforeItMoves) {
  PlaceTipAt(2, -3);
  tool->lastPosition = ToolPos() - Vec3{0.3f, 0, 0};  // motion the cut has not seen yet
  const Vec3 before = ToolPos();
  Step(before + Vec3{0, 0.5f, 0});
  ExpectNear(tool->lastPosition, before);
  ExpectNear(tool->GetMoveVector(), {0, 0.5f, 0});
}

TEST_F(MoveToolByMouseTest, FrontViewKeepsEveryToolAtOrBelowTheHeightLimit) {
  struct Case {
    const char* kind;
    CuttingOrientation orientation;
    float expectedY;
  } cases[] = {{"Sandpaper", CuttingOrientation::Front, -0.8f},
               {"Narrow", CuttingOrientation::Front, -0.8f},
               {"Sandpaper", CuttingOrientation::Right, 3.0f},
               {"Sandpaper", CuttingOrientation::Left, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(tool->ChangeTool(c.kind));
    tool->ToolOrientation = c.orientation;
    parent->transform.SetLocalEulerAngles({0, 0, 0});  // keep the chisel pointing up, away from the wood
    tool->transform().SetPosition({8, -4, 0});         // beside the piece: nothing in the way
    Step({8, 3, 0});
    EXPECT_NEAR(ToolPos().y, c.expectedY, 1e-6);
    EXPECT_NEAR(ToolPos().x, 8, 1e-6);
  }
}

TEST_F(MoveToolByMouseTest, ProbesComeFromTheEdgeSegmentsThatFaceTheMotion) {
  struct Case {
    Vec2 m;
    size_t count;
  } cases[] = {
      {{0, 1}, 6},    // a segment parallel to the motion faces it
      {{-1, 0}, 6},   // up-going segment, moving left: faces
      {{1, 0}, 0},    // moving right: faces away
      {{-1, -1}, 6},
  };
  const std::vector<Vec2> edge = {{0, 0}, {0, 0.35f}};  // 3 intermediate probes
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m.x << "," << c.m.y);
    std::vector<Vec3> probes;
    MoveToolByMouse::BuildProbes(edge, c.m, probes);
    // Ends, then intermediates every 0.1: (0,0), (0,0.35), (0,0.1), (0,0.2), (0,0.3) ...
    EXPECT_EQ(probes.size(), c.count == 0 ? 0u : 5u);
    if (!probes.empty()) ExpectNear(probes[4], {0, 0.3f, 0});
  }
  std::vector<Vec3> probes;
  MoveToolByMouse::BuildProbes({{0, 0}, {0.05f, 0}, {0.05f, -0.35f}}, {0, 1}, probes);
  // A segment shorter than the spacing adds its ends only; shared ends appear twice.
  ASSERT_EQ(probes.size(), 2u + 2u + 3u);
  ExpectNear(probes[1], probes[2]);
  ExpectNear(probes[6], {0.05f, -0.3f, 0});
}

TEST_F(MoveToolByMouseTest, RoundChiselAlsoProbesItsOutlinesCuttingEnd) {
  // Chisels whose edge band starts on the outline's cutting end probe the edge alone.
  for (const char* kind : {"Narrow", "Left", "Right", "Double", "Round"}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(tool->ChangeTool(kind));
    std::vector<Vec3> edgeOnly, all;
    MoveToolByMouse::BuildProbes(tool->edgePoints, {0, 1}, edgeOnly);
    MoveToolByMouse::ToolProbes(*tool, {0, 1}, all);
    ASSERT_GE(all.size(), edgeOnly.size());
    for (size_t i = 0; i < edgeOnly.size(); ++i) ExpectNear(all[i], edgeOnly[i]);
    const bool round = std::string(kind) == "Round";
    EXPECT_EQ(all.size() > edgeOnly.size(), round);
    if (round) {
      // The round edge band lies 0.15 inside the outline; the outline's top is probed too.
      ExpectNear(all[edgeOnly.size()], Vec3(tool->points[1]));
      bool top = false;
      for (Vec3 q : all) top = top || q.y == tool->height;
      EXPECT_TRUE(top);
    }
  }
}

TEST_F(MoveToolByMouseTest, HoldingRDropsTheLagTheWoodBuiltUp) {
  PlaceTipAt(2, -2.05f);
  const Vec3 start = ToolPos();
  const Vec2 grab = Pixel(start);
  engine.input.QueuePress(grab);
  Frame();
  ASSERT_TRUE(motion->objectMoving);
  // Drag 2 units up at once: the wood stops the tool at first contact, 0.05 up.
  engine.input.QueueMouseMove(Pixel(start + Vec3{0, 2, 0}));
  Frame();
  EXPECT_NEAR(ToolPos().y - start.y, 0.05f - MoveToolByMouse::kContactMargin, 1e-5);
  // In the frame R goes down the tool still creeps once, then the target is re-anchored.
  engine.input.QueueKey(Key::R, true);
  Frame();
  EXPECT_NEAR(ToolPos().y - start.y, 0.055f, 1e-5);
  engine.input.QueueKey(Key::R, false);
  const Vec3 held = ToolPos();
  for (int i = 0; i < 5; ++i) Frame();
  ExpectNear(ToolPos(), held, 1e-5);  // the lag is gone: the pointer is where the tool is
  ExpectNear(motion->Diff, {0, 0, 0}, 1e-5);
  // Dragging on moves the tool from where it stands.
  engine.input.QueueMouseMove(Pixel(start + Vec3{0.5f, 2, 0}));
  Frame();
  EXPECT_GT(ToolPos().x, held.x);
}

// The window may only skip segments a cast cannot meet: against every segment, by brute force,
// each probe meets the wood or not alike and the nearest hit is the same, on profiles that run
// left to right and on profiles folded back by cuts from the side.
TEST(ToolMotionSegmentWindow, CastsMeetWhatEverySegmentWouldGive) {
  std::mt19937 rng(17);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  MoveToolByMouse::SegmentWindow window;
  std::vector<bool> hit;
  int hits = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const bool folded = trial % 2 == 1;
    std::vector<Vec2> pts{{0, 0}};
    float x = 0;
    for (int k = 0; k < 60; ++k) {
      x += folded ? uniform(-0.3f, 0.4f) : uniform(0, 0.15f);
      pts.push_back({x, uniform(-2.2f, -0.2f)});
    }
    pts.push_back({x, 0});
    const ProfilePointList profile = *WoodProfilePoint::GetPointsFromPositions(pts);
    std::vector<Vec2> probes;
    for (int k = 0; k < 12; ++k) probes.push_back({uniform(-1, x + 1), uniform(-3, 0.5f)});
    const Vec2 m{uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f)};

    float expectedMin = std::numeric_limits<float>::max();
    std::vector<bool> expectedHit(probes.size(), false);
    for (size_t i = 0; i < probes.size(); ++i)
      for (size_t j = 0; j + 1 < pts.size(); ++j) {
        Vec2 h;
        if (!MathPoints::get_line_intersection(probes[i], probes[i] + m, pts[j], pts[j + 1], h)) continue;
        expectedMin = std::min(expectedMin, Vec2::Distance(h, probes[i]));
        expectedHit[i] = true;
      }
    window.Build(profile);
    EXPECT_EQ(window.Cast(probes, m, hit), expectedMin) << "trial " << trial;
    EXPECT_EQ(hit, expectedHit) << "trial " << trial;
    for (bool b : hit) hits += b;
  }
  EXPECT_GT(hits, 400);  // the casts do meet the wood, often
}

}  // namespace
