// The tool's sound in the turning scene: placed across the stereo field by where the tool
// is, following the bite, the paper's own sound for sanding.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "backend/null/NullRenderBackend.h"
#include "cutting/Tool.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/ToolSoundPlacement.h"
#include "progress/GlobalSceneController.h"
#include "scenes/TurningScenes.h"

using namespace qh;

namespace {

// Bite takes a speed first and a contact amount second. A speed of zero or below must give exactly
// 0, and the huge pair 100 and 5 must land exactly on 1, so the result can be used as a fraction.
TEST(ToolSoundPlacement, BiteGrowsWithSpeedAndContactAndStaysInRange) {
  EXPECT_EQ(ToolSoundPlacement::Bite(0, 0.3f), 0);
  EXPECT_EQ(ToolSoundPlacement::Bite(-1, 0.3f), 0);
  float last = 0;
  // The comparison is strict and starts from 0, so even the slowest speed must give some bite, and
  // the curve may not flatten out at 1 before the last step.
  for (float speed : {0.05f, 0.1f, 0.2f, 0.4f}) {
    const float b = ToolSoundPlacement::Bite(speed, 0.2f);
    EXPECT_GT(b, last);
    last = b;
  }
  EXPECT_LT(ToolSoundPlacement::Bite(0.1f, 0.05f), ToolSoundPlacement::Bite(0.1f, 0.4f));
  EXPECT_EQ(ToolSoundPlacement::Bite(100, 5), 1);
}

TEST(ToolSoundPlacement, PansWithTheToolAcrossTheScreenAndSandsWithItsOwnSound) {
  Engine engine;
  engine.screen = {1280, 720, 96};
  UseRenderBackend(engine, std::make_shared<NullRenderBackend>());
  RegisterTurningScenes(engine.scenes);
  engine.scenes.LoadScene("Cutting");
  engine.scenes.ApplyPending();
  engine.Frame(1.0f / 60);
  Scene* scene = engine.scenes.GetSceneByName("Cutting");
  auto* ctl = scene->FindObjectOfType<CuttingSceneController>(true);
  ASSERT_NE(ctl, nullptr);
  ctl->StartStopLathe();
  engine.Frame(1.0f / 60);
  auto* place = ctl->Tool->GetComponent<ToolSoundPlacement>();
  ASSERT_NE(place, nullptr);
  ASSERT_NE(place->source, nullptr);
  Camera* cam = Camera::main(engine);
  const Vec3 centre = cam->transform().position();
  float pans[2];
  for (int side = 0; side < 2; ++side) {
    // Side 0 puts the tool 4 units left of the camera's x and side 1 puts it 4 units right; height
    // and depth are kept, so only x can change the pan.
    ctl->Tool->transform().SetPosition({centre.x + (side ? 4.0f : -4.0f), ctl->Tool->transform().position().y,
                                        ctl->Tool->transform().position().z});
    // The pan is read only after a frame has run with the tool in its new place.
    engine.Frame(1.0f / 60);
    pans[side] = place->source->panStereo;
  }
  EXPECT_LT(pans[0], -0.2f);
  EXPECT_GT(pans[1], 0.2f);
  EXPECT_LE(pans[1], place->panWidth);
  // Idle, the sound rests at its quiet level.
  EXPECT_NEAR(place->source->volume, 0.3f, 0.05f);
  // Pulling the chisel into the spinning wood: the cut swells the sound.
  ctl->Tool->ChangeTool("Narrow");
  ctl->Tool->transform().SetPosition({0, -3, 0});
  engine.Frame(1.0f / 60);
  // The screen point is taken once, before the press, so the drag below follows a fixed path
  // however far the tool lags behind.
  Vec3 s = cam->WorldToScreenPoint(ctl->Tool->transform().position());
  engine.input.QueuePress({s.x + 40, s.y});
  engine.Frame(1.0f / 60);
  float loudest = 0;
  for (int i = 0; i < 120; ++i) {
    // x sweeps from 0 to 117 pixels past the press point and jumps back every 40 frames, three
    // sweeps in all, while the y offset grows steadily from 200 to 438.
    engine.input.QueueMouseMove({s.x + 40 + static_cast<float>(i % 40) * 3, s.y + 200 + static_cast<float>(i) * 2});
    engine.Frame(1.0f / 60);
    // The peak is kept because the volume may rise and fall during the drag; one loud frame is
    // enough.
    loudest = std::max(loudest, place->source->volume);
  }
  engine.input.QueueRelease();
  EXPECT_GT(loudest, 0.45f) << "the bite is heard";
  ASSERT_TRUE(place->source->clip);
  EXPECT_EQ(place->source->clip->name(), "CuttingLoop");
  ctl->Tool->ChangeTool("Sandpaper");
  // This frame also takes in the release queued above, so the clip is checked with the sheet no
  // longer being dragged.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(place->source->clip->name(), "SandingLoop");
}

}  // namespace
