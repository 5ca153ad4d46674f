// Every level's silhouette turned from its blank by the game's own chisel cut: the Narrow
// chisel plunged straight in, side by side, each time only as deep as the target allows under
// its whole square end. What that leaves must pass the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/silhouettes/SilhouetteReach.h"
#include "content/silhouettes/Silhouettes.h"
#include "cutting/CuttingFixture.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"

namespace qh {
namespace {

class TurnedByTheNarrowChisel : public testing::CuttingFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    testing::CuttingFixture::SetUp();
    InstallSilhouettes();
  }
  void TearDown() override {
    SetLevelSpriteSource(nullptr);
  }
  // One plunge from outside the blank to a square end at depth `radius`, in steps the
  // shank's length always reaches back out of the wood.
  void Plunge(float x, float radius, float blankRadius) {
    const float h = tool->height;
    float tip = -blankRadius - 0.5f;
    PlaceTool({x, tip - h});
    while (tip < -radius) {
      const float next = std::min(tip + 0.5f, -radius);
      MoveTool({0, next - tip});
      chisel.Cut();
      tip = next;
    }
  }
};

TEST_P(TurnedByTheNarrowChisel, PassesTheLevel) {
  auto& global = GlobalSceneController::Get();
  global.GameState.LevelNr = GetParam();
  const Level level = *global.GetCurrentLevel();
  profile->Width = level.Shape.width;
  profile->Height = level.Shape.height;
  profile->GenerateStartPoints(5);
  UseTool(ToolTypeEnum::Narrow);
  const float w = tool->width;
  const std::vector<Vec2> outline = SilhouetteKeyOutline(level.SpriteNr);
  const float left = outline.front().x, right = outline.back().x;

  // Waste beyond the target's ends is parted off: cut through just past the axis.
  const float step = 0.02f;
  for (float a = left - w + step; a < right; a += step) {
    float stop = 0;
    for (float x = std::max(a, left); x <= std::min(a + w, right); x += 0.005f) stop = std::max(stop, OutlineRadiusAt(outline, x));
    if (a + w > right && right < level.Shape.width - 1e-4f) stop = 0;  // over the waste
    Plunge(a, stop > 0 ? stop : -0.05f, level.Shape.height);
  }
  if (right < level.Shape.width - 1e-4f) Plunge(right, -0.05f, level.Shape.height);

  FormCompare compare;
  compare.profileToCompare = profile;
  compare.SetComparePercent();
  EXPECT_GT(compare.GetComparePercent(), 95) << "sprite " << level.SpriteNr;
}

INSTANTIATE_TEST_SUITE_P(Levels, TurnedByTheNarrowChisel, ::testing::Range(0, 72));

}  // namespace
}  // namespace qh
