/*
 * Checks the silhouettes as stored designs, as shapes a chisel can turn, and as targets a piece is
 * scored against. An outline is a list of points along the axis whose negated y is the radius; it
 * is compared with the sprite drawn from it, measured for reach, and fed to FormCompare as if it
 * were turned wood. EverySilhouette runs over silhouette numbers, while EveryLevel runs over level
 * numbers and finds the silhouette through the level's SpriteNr. The scoring and scene tests share
 * the GlobalSceneController and the installed sprite source, so they install first and clear the
 * source afterwards.
 */
#include "content/silhouettes/Silhouettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/silhouettes/SilhouetteDesign.h"
#include "content/silhouettes/SilhouetteReach.h"
#include "cutting/Tool.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "progress/FormChanger.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"

namespace qh {
namespace {

// Reads the width off a Tool set to Narrow, so the reach test follows the tool if its shape
// changes. The type is selected before the points are generated.
float NarrowChiselWidth() {
  Tool narrow;
  narrow.ToolTypeSelect = ToolTypeEnum::Narrow;
  narrow.GenerateToolPoints();
  return narrow.width;
}

TEST(Silhouettes, AllSeventySixAreDrawnAndNamedApart) {
  std::set<std::string> names;
  for (int nr = 0; nr < kSilhouetteCount; ++nr) {
    SCOPED_TRACE(nr);
    ASSERT_NE(FindSilhouetteDesign(nr), nullptr);
    SpritePtr s = MakeSilhouetteSprite(nr, false);
    ASSERT_NE(s, nullptr);
    names.insert(s->name);
  }
  // A repeated name collapses in the set and leaves fewer than 76. The number is written out, so a
  // change in the count has to be made here, in the out-of-range loop below and in the scene test.
  EXPECT_EQ(names.size(), 76u);
  for (int nr : {-1, 76}) {
    EXPECT_EQ(FindSilhouetteDesign(nr), nullptr);
    EXPECT_TRUE(SilhouetteKeyOutline(nr).empty());
    EXPECT_EQ(MakeSilhouetteSprite(nr), nullptr);
    EXPECT_EQ(SilhouetteSprite(nr), nullptr);
  }
}

TEST(Silhouettes, SharedSpritesServeLevelsWithEqualBlanks) {
  // SilhouetteBlankFor gives one blank per silhouette number, so two levels sharing a picture must
  // agree on its size.
  for (int nr : {31, 48}) {
    std::vector<Level> users;
    for (const Level& l : LevelCollection::DefaultLevels())
      if (l.SpriteNr == nr) users.push_back(l);
    ASSERT_EQ(users.size(), 2u) << nr;
    EXPECT_EQ(users[0].Shape.width, users[1].Shape.width);
    EXPECT_EQ(users[0].Shape.height, users[1].Shape.height);
  }
}

// The checker itself, on outlines whose answer is known.
TEST(SilhouetteReachCheck, FindsNarrowGroovesUndercutsAndBreaks) {
  // Shoulders at radius 1 and a floor at 0.6 from x = 1 to 1 + width, so the groove is 0.4 deep.
  auto groove = [](float width) {
    return std::vector<Vec2>{{0, 0}, {0, -1}, {1, -1}, {1, -0.6f}, {1 + width, -0.6f}, {1 + width, -1}, {3, -1}, {3, 0}};
  };
  SilhouetteReach wide = MeasureSilhouetteReach(groove(0.3f), 0.25f);
  EXPECT_TRUE(wide.startsOnAxis && wide.endsOnAxis && wide.forwardOnly);
  EXPECT_LT(wide.grooveExcess, 0.01f);
  EXPECT_FLOAT_EQ(wide.minInnerRadius, 0.6f);
  EXPECT_FLOAT_EQ(wide.maxRadius, 1);
  // A 0.25 chisel cannot enter a 0.2 groove and stops on the shoulders, leaving 1 - 0.6 = 0.4 of
  // wood. The tolerance on x accepts any spot in the groove, from 1 to 1.2.
  SilhouetteReach narrow = MeasureSilhouetteReach(groove(0.2f), 0.25f);
  EXPECT_NEAR(narrow.grooveExcess, 0.4f, 0.01f);  // the whole depth stays
  EXPECT_NEAR(narrow.grooveExcessX, 1.1f, 0.11f);

  // A face turning back under the mantle cannot be met from outside.
  EXPECT_FALSE(MeasureSilhouetteReach({{0, 0}, {0, -1}, {2, -1}, {1.5f, -0.5f}, {3, -0.5f}, {3, 0}}, 0.25f).forwardOnly);
  // Cut through to the axis in the middle: two pieces.
  EXPECT_FLOAT_EQ(MeasureSilhouetteReach({{0, 0}, {0, -1}, {1, -1}, {1.5f, 0}, {2, -1}, {3, -1}, {3, 0}}, 0.25f)
                      .minInnerRadius,
                  0);
}

class EverySilhouette : public ::testing::TestWithParam<int> {};

TEST_P(EverySilhouette, ConvertsBackToItsOutline) {
  const int nr = GetParam();
  const std::vector<Vec2> outline = SilhouetteKeyOutline(nr);
  SpritePtr s = SilhouetteSprite(nr);
  ASSERT_NE(s, nullptr);
  const std::vector<Vec2> converted = FormCompare::ConvertSpriteToProfilePoints(*s, FormCompare::defaultScale);
  // The conversion puts a midpoint between neighbours: key point i lands at 2i and the midpoint
  // after it at 2i + 1, so 8 points become 15. The loop indexes by this rule, so a wrong size must
  // stop the test here.
  ASSERT_EQ(converted.size(), 2 * outline.size() - 1);
  for (size_t i = 0; i < outline.size(); ++i) {
    EXPECT_NEAR(converted[2 * i].x, outline[i].x, 1e-5f) << i;
    EXPECT_NEAR(converted[2 * i].y, outline[i].y, 1e-5f) << i;
    if (i + 1 < outline.size()) {
      const Vec2 mid = (outline[i] + outline[i + 1]) * 0.5f;
      EXPECT_NEAR(converted[2 * i + 1].x, mid.x, 1e-5f) << i;
      EXPECT_NEAR(converted[2 * i + 1].y, mid.y, 1e-5f) << i;
    }
  }
}

TEST_P(EverySilhouette, FitsItsBlankInOnePieceAndTheChiselsReachIt) {
  const int nr = GetParam();
  const SilhouetteBlank blank = SilhouetteBlankFor(nr);
  ASSERT_GT(blank.width, 0);
  const SilhouetteReach r = MeasureSilhouetteReach(SilhouetteKeyOutline(nr), NarrowChiselWidth());
  EXPECT_TRUE(r.startsOnAxis);
  EXPECT_TRUE(r.endsOnAxis);
  EXPECT_GE(r.minX, 0);
  EXPECT_LE(r.maxX, blank.width);
  EXPECT_LE(r.maxRadius, blank.height);
  EXPECT_GE(r.minInnerRadius, 0.1f) << "thinner than this it would snap";
  EXPECT_TRUE(r.forwardOnly) << "undercut";
  EXPECT_LE(r.grooveExcess, 0.03f) << "groove narrower than the Narrow chisel at x = " << r.grooveExcessX;
}

TEST_P(EverySilhouette, PictureShowsTheSolidAtThePivot) {
  const int nr = GetParam();
  SpritePtr s = SilhouetteSprite(nr);
  ASSERT_TRUE(s && s->texture);
  const Texture& pic = *s->texture;
  EXPECT_EQ(s->rect, Rect(0, 0, static_cast<float>(pic.width()), static_cast<float>(pic.height())));
  const std::vector<Vec2> outline = SilhouetteKeyOutline(nr);
  // The middle of the thickest stretch of the mantle, seen through the sprite's pivot and scale.
  size_t best = 0;
  float thick = 0;
  for (size_t i = 0; i + 1 < outline.size(); ++i) {
    // The smaller end radius counts, so a probe at half of it is inside the wood even where the
    // stretch slopes. Upright faces, with equal x, have no width to sample. With ends at 0.8 and
    // 1, thick is 0.8 and top is 1: the probes below land at 0.4, inside, and 1.09, outside.
    const float r = std::min(-outline[i].y, -outline[i + 1].y);
    if (outline[i].x != outline[i + 1].x && r > thick) {
      thick = r;
      best = i;
    }
  }
  const float x = (outline[best].x + outline[best + 1].x) / 2;
  const float top = std::max(-outline[best].y, -outline[best + 1].y);
  // Goes from outline coordinates to sprite units through kSilhouetteScale, then to pixels counted
  // from the pivot, which is stored as a fraction of the rect.
  auto alphaAt = [&](float px, float py) {
    const Vec2 units = Vec2{px, py} / kSilhouetteScale;
    return pic.GetPixel(static_cast<int>(s->pivot.x * s->rect.width + units.x * s->pixelsPerUnit),
                        static_cast<int>(s->pivot.y * s->rect.height + units.y * s->pixelsPerUnit))
        .a;
  };
  for (float side : {-1.0f, 1.0f}) {  // both halves about the axis
    EXPECT_GT(alphaAt(x, side * thick * 0.5f), 0.3f);
    EXPECT_EQ(alphaAt(x, side * (top + 0.09f)), 0);  // past the rim and its halo
  }
  EXPECT_EQ(alphaAt(outline.front().x - 0.09f, 0), 0);  // left of the piece
}

INSTANTIATE_TEST_SUITE_P(Silhouettes, EverySilhouette, ::testing::Range(0, kSilhouetteCount));

class EveryLevel : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    InstallSilhouettes();
  }
  void TearDown() override {
    // The source is not part of the fixture and would still be set when the next test starts.
    SetLevelSpriteSource(nullptr);
  }
  // The target is not passed in: it follows from the current level, so LevelNr must be set before
  // the call. The points given here replace whatever the profile held.
  float Score(const std::vector<Vec2>& points) {
    profile.ReplaceAllPoints(points);
    FormCompare compare;
    compare.profileToCompare = &profile;
    compare.SetComparePercent();
    return compare.GetComparePercent();
  }
  WoodProfile profile;
};

TEST_P(EveryLevel, TurnedToTheOutlineItPassesAndTheFreshBlankDoesNot) {
  auto& global = GlobalSceneController::Get();
  global.GameState.LevelNr = GetParam();
  const Level level = *global.GetCurrentLevel();
  EXPECT_GT(Score(SilhouetteKeyOutline(level.SpriteNr)), 95);

  // The profile still holds the finished outline from the first score, so the blank is rebuilt
  // from the level's own size before it is scored.
  profile.Width = level.Shape.width;
  profile.Height = level.Shape.height;
  profile.GenerateStartPoints(5);
  EXPECT_LT(Score(profile.GetProfilePoints(false)), 90);
}

// There are fewer levels than silhouettes, so some silhouettes are not reached here and rely on
// EverySilhouette.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(0, 72));

TEST(SilhouettesInTheLevelFlow, TheTurningSceneShowsTheCurrentLevelsSilhouette) {
  InstallSilhouettes();
  auto& global = GlobalSceneController::Get();
  global.GameState.LevelNr = 20;
  {
    Engine engine;
    engine.scenes.Register("Cutting", [](Scene& scene) {
      SceneObject* display = scene.CreateObject("SilhouetteDisplay");
      display->AddComponent<FormChanger>()->SpriteDisplay = display->AddComponent<SpriteRenderer>();
    });
    engine.scenes.LoadScene("Cutting");
    engine.scenes.ApplyPending();
    // The sprite is looked at only after a frame has run, which gives FormChanger its chance to
    // fill the renderer it was handed.
    engine.Frame(0.02f);
    auto* renderer = engine.scenes.activeScene()->FindObjectOfType<SpriteRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(global.LevelCollection.LevelSprites.size(), 76u);
    EXPECT_EQ(renderer->sprite->name, "Silhouette31");
    EXPECT_EQ(renderer->sprite, SilhouetteSprite(31));  // one picture per silhouette, shared
  }
  SetLevelSpriteSource(nullptr);
}

}  // namespace
}  // namespace qh
