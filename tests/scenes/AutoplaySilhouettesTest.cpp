// Levels of every range played by the autoplayer against the game's own silhouettes, through
// the real turning scene and its controls: each must pass. The whole catalogue is the
// autoplay_all_levels test of the CI build and `quernhollow-cli autoplay all`.
#include <gtest/gtest.h>

#include <memory>

#include "backend/null/NullRenderBackend.h"
#include "content/silhouettes/Silhouettes.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"
#include "scenes/AutoplayLevel.h"

namespace qh {
namespace {

class AutoplayedSilhouette : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    previous_ = GetLevelSpriteSource();
    InstallSilhouettes();
  }
  void TearDown() override {
    SetLevelSpriteSource(previous_);
  }
  LevelSpriteSource previous_ = nullptr;
};

TEST_P(AutoplayedSilhouette, PassesItsLevel) {
  AutoplayLevelOptions o;
  o.backend = std::make_shared<NullRenderBackend>();
  o.save = false;
  AutoplayLevelResult r = AutoplayLevel(GetParam(), o);
  ASSERT_TRUE(r.played) << r.error;
  EXPECT_GT(r.score, 95) << "frames " << r.frames;
}

// One or two of each range: a vase (0-21), a bowl of deep domes (22-38), a covered urn with
// a lid step (39-49), an acorn parted off at its tip and a knob with collars (50-71).
INSTANTIATE_TEST_SUITE_P(Ranges, AutoplayedSilhouette, ::testing::Values(6, 25, 41, 53, 64));

}  // namespace
}  // namespace qh
