// "ShowDeviation" in the turning scene of a level: the ribbon over the target outline and the
// readout follow the piece as it is cut.
#include <gtest/gtest.h>

#include "content/silhouettes/Silhouettes.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "lathe/DeviationDisplay.h"
#include "progress/LevelSprites.h"
#include "support/TurningSceneFixture.h"

namespace qh {
namespace {

class DeviationFlow : public qh::testing::TurningSceneFixture {
 protected:
  void SetUp() override {
    previous_ = GetLevelSpriteSource();
    InstallSilhouettes();
    level = 7;
    TurningSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    display = scene->FindObjectOfType<DeviationDisplay>(true);
    ASSERT_NE(display, nullptr);
  }
  void TearDown() override { SetLevelSpriteSource(previous_); }
  LevelSpriteSource previous_ = nullptr;
  DeviationDisplay* display = nullptr;
};

TEST_F(DeviationFlow, ToggleShowsTheOutlineInColourAndTheReadoutFollowsTheCut) {
  auto* ribbon = display->GetComponent<MeshRenderer>();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_FALSE(display->shown());
  EXPECT_FALSE(ribbon->enabled);
  Play("click ShowDeviation\nwait 0.1\n");
  ASSERT_TRUE(display->shown());
  EXPECT_TRUE(ribbon->enabled);
  const auto& d = display->deviation();
  ASSERT_TRUE(d.valid);
  EXPECT_EQ(display->pointColors().size(), d.targetPoints.size());
  EXPECT_EQ(display->GetComponent<MeshFilter>()->mesh->vertices.size(), 2 * d.targetPoints.size());
  const std::string before = display->readout->text;
  EXPECT_NE(before.find("SCORE"), std::string::npos);
  EXPECT_NE(before.find(" at "), std::string::npos);  // an uncut blank is off somewhere
  // A cut changes what the readout says.
  Play("click StartStopLathe\nwait 0.3\nclick ChangeTool:Narrow\nwait 0.2\npress 0.55 0.1\nmove 0.55 0.2\n"
       "wait 0.2\nmove 0.55 0.6\nwait 1.5\nrelease\nwait 0.5\n");
  EXPECT_NE(display->readout->text, before);
  Play("click ShowDeviation\nwait 0.1\n");
  EXPECT_FALSE(ribbon->enabled);
  EXPECT_FALSE(display->readout->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace qh
