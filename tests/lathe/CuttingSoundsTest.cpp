/*
 * Checks when the lathe's start, running and stop clips sound, by mixing output frames and
 * comparing their levels. SetUp puts an AudioSource and a CuttingSounds on one object and runs a
 * frame; the tests then call PlayLatheOn or PlayLatheOff and read the result through Mix. Each Mix
 * call goes on where the last one ended, so the lengths of the calls form the timeline.
 */
#include "lathe/CuttingSounds.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace qh;

namespace {

AudioClipPtr Constant(const char* name, float value, int frames) {
  return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(frames), value), 1, 1000);
}

// The lathe's sounds through the engine's mixer at 1000 frames per second: each clip is a
// constant level, so the mixed output tells which clip plays when.
class CuttingSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mixer = AudioMixer::Of(engine);
    mixer->SetOutputRate(1000);
    engine.scenes.Register("S", [this](Scene& s) {
      SceneObject* o = s.CreateObject("Lathe");
      source = o->AddComponent<AudioSource>();
      sounds = o->AddComponent<CuttingSounds>();
      sounds->latheOnClip = Constant("on", 0.2f, 100);
      sounds->latheRunningClip = Constant("running", 0.4f, 50);
      sounds->latheOffClip = Constant("off", -0.3f, 30);
    });
    engine.scenes.LoadScene("S");
    engine.scenes.ApplyPending();
    engine.Frame(0.02f);
  }
  // Left channel of the next n output frames.
  std::vector<float> Mix(int n) {
    // The mixer writes two interleaved floats per frame, so the left channel sits at the even
    // indices.
    std::vector<float> out(static_cast<size_t>(2 * n));
    mixer->Mix(out.data(), n);
    std::vector<float> left;
    for (int i = 0; i < n; ++i) left.push_back(out[static_cast<size_t>(2 * i)]);
    return left;
  }

  Engine engine;
  std::shared_ptr<AudioMixer> mixer;
  AudioSource* source = nullptr;
  CuttingSounds* sounds = nullptr;
};

TEST_F(CuttingSoundsTest, NothingPlaysAtStart) {
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip, sounds->latheRunningClip);
  EXPECT_TRUE(source->loop);
  for (float v : Mix(20)) EXPECT_EQ(v, 0);
}

TEST_F(CuttingSoundsTest, StartSoundThenTheRunningLoopJoinsExactlyAtItsEnd) {
  sounds->PlayLatheOn();
  auto out = Mix(300);
  float on = out[10], run = out[150];
  EXPECT_GT(on, 0);
  // The running clip is twice as loud as the start clip (0.4 to 0.2), so the ratio holds under any
  // gain common to both.
  EXPECT_NEAR(run, 2 * on, 1e-4f);
  EXPECT_NEAR(out[99], on, 1e-4f);
  EXPECT_NEAR(out[100], run, 1e-4f);
  EXPECT_NEAR(out[299], run, 1e-4f);  // it loops
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(CuttingSoundsTest, SecondStartRestartsTheStartSoundAndReschedulesTheLoop) {
  sounds->PlayLatheOn();
  auto first = Mix(40);
  sounds->PlayLatheOn();
  auto out = Mix(160);
  EXPECT_NEAR(out[0], first[0], 1e-4f);     // the start sound again, alone
  // A loop still scheduled from the first start would join at frame 100 - 40 = 60 and raise this
  // level.
  EXPECT_NEAR(out[99], first[0], 1e-4f);
  EXPECT_NEAR(out[100], 2 * first[0], 1e-4f);  // loop 100 frames after the second start
}

TEST_F(CuttingSoundsTest, StopEndsTheLoopAndPlaysTheStopSoundOnce) {
  sounds->PlayLatheOn();
  // 200 frames go past the 100-frame start clip, so the stop comes while the loop is sounding.
  Mix(200);
  sounds->PlayLatheOff();
  EXPECT_FALSE(source->isPlaying());
  auto out = Mix(60);
  EXPECT_LT(out[0], 0);
  EXPECT_LT(out[29], 0);
  EXPECT_EQ(out[30], 0);
  EXPECT_EQ(out[59], 0);
}

}  // namespace
