/*
 * Checks the generated sounds by measuring their samples. The helpers reduce a clip to one number
 * each: the size of its steps, its rate of sign changes, or its loudness over a stretch. Where
 * they can, the tests judge a clip against itself, so a seam is held to the steps the clip already
 * makes. The last test plays two clips through a mixer and looks at the frames where they meet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"

using namespace qh;

namespace {

// The step that only a small share of the clip's own steps exceed.
float StepPercentile(const std::vector<float>& s, double share) {
  std::vector<float> d;
  for (size_t i = 1; i < s.size(); ++i) d.push_back(std::fabs(s[i] - s[i - 1]));
  std::sort(d.begin(), d.end());
  // A share of 1 picks the largest step. With 1001 steps, 0.999 picks index 999, so one step may
  // be larger. The clip needs at least two samples, or there is no step to pick.
  return d[static_cast<size_t>(share * static_cast<double>(d.size() - 1))];
}

float CrossingsPerSecond(const AudioClip& c) {
  const auto& s = c.data();
  int n = 0;
  // Zero counts as positive. A steady tone changes sign twice per cycle, so 100 Hz gives about 200
  // per second.
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return static_cast<float>(n) / c.length();
}

// The range stops before `to` and must not be empty, since its length is the divisor.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

}  // namespace

TEST(Sounds, EveryClipIsAudibleBoundedAndDeterministic) {
  struct Case {
    // Default arguments are lost through a function pointer, so each call below passes both the
    // rate and the seed.
    AudioClipPtr (*make)(int, uint32_t);
    float minLength, maxLength;
  };
  const Case cases[] = {
      {&sounds::SpindleStart, 1.0f, 1.5f}, {&sounds::SpindleRunning, 0.99f, 1.01f}, {&sounds::SpindleStop, 1.5f, 3},
      {&sounds::CuttingLoop, 0.99f, 1.01f}, {&sounds::ButtonClick, 0.01f, 0.06f},
  };
  for (const Case& c : cases) {
    AudioClipPtr clip = c.make(sounds::kSampleRate, 5);
    SCOPED_TRACE(clip->name());
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), sounds::kSampleRate);
    EXPECT_GE(clip->length(), c.minLength);
    EXPECT_LE(clip->length(), c.maxLength);
    float peak = 0;
    for (float v : clip->data()) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    // The same seed must repeat the clip exactly, and another seed must change it.
    EXPECT_EQ(c.make(sounds::kSampleRate, 5)->data(), clip->data());
    EXPECT_NE(c.make(sounds::kSampleRate, 6)->data(), clip->data());
    EXPECT_EQ(c.make(22050, 5)->frequency(), 22050);
  }
  EXPECT_THROW(sounds::ButtonClick(0, 1), std::invalid_argument);
}

TEST(Sounds, LoopsRepeatWithoutASeam) {
  for (AudioClipPtr loop : {sounds::SpindleRunning(), sounds::CuttingLoop(), sounds::SpindleRunning(22050, 3)}) {
    SCOPED_TRACE(loop->name());
    const auto& s = loop->data();
    // In a loop the last sample is followed by the first, so their difference is the step heard at
    // the seam.
    const float seam = std::fabs(s.front() - s.back());
    EXPECT_LE(seam, StepPercentile(s, 0.999));
  }
  // The motor is smooth: its seam is no larger than any of its own steps, while a tone cut
  // off mid-wave would jump by up to its amplitude.
  const AudioClipPtr motorClip = sounds::SpindleRunning();
  const auto& motor = motorClip->data();
  EXPECT_LE(std::fabs(motor.front() - motor.back()), StepPercentile(motor, 1.0));
}

TEST(Sounds, CuttingIsNoiseAndTheMotorIsATone) {
  const float cutting = CrossingsPerSecond(*sounds::CuttingLoop());
  const float motor = CrossingsPerSecond(*sounds::SpindleRunning());
  EXPECT_GT(cutting, 3000);
  // At two sign changes per cycle, 1500 corresponds to a tone of 750 Hz.
  EXPECT_LT(motor, 1500);
}

TEST(Sounds, StopFadesToSilenceAndTheClickIsShortAndClean) {
  const AudioClipPtr stopClip = sounds::SpindleStop();
  const auto& stop = stopClip->data();
  const size_t tenth = stop.size() / 10;
  EXPECT_LT(Rms(stop, stop.size() - tenth, stop.size()), 0.02f * Rms(stop, 0, tenth));
  EXPECT_LT(std::fabs(stop.back()), 1e-6f);

  const AudioClipPtr clickClip = sounds::ButtonClick();
  const auto& click = clickClip->data();
  EXPECT_EQ(click.back(), 0.0f);
  // A 200th of a second in samples, rounded down: a rate of 22050 would give 110. Clicks last at
  // least 0.01 s, so the first and last windows do not overlap.
  const size_t fiveMs = static_cast<size_t>(sounds::kSampleRate) / 200;
  EXPECT_GT(Rms(click, 0, fiveMs), 10 * Rms(click, click.size() - fiveMs, click.size()));
}

TEST(Sounds, StartSoundJoinsTheScheduledRunningLoopSampleForSample) {
  auto mixer = std::make_shared<AudioMixer>(sounds::kSampleRate);
  AudioSource lathe;
  lathe.SetMixer(mixer);
  AudioClipPtr start = sounds::SpindleStart();
  AudioClipPtr running = sounds::SpindleRunning();
  lathe.clip = running;
  lathe.loop = true;
  mixer->Advance(1234);  // the clock is running already
  lathe.Stop();
  lathe.PlayOneShot(start);
  // Both sounds are placed from the same clock reading, before any mixing moves it on, so the loop
  // is due exactly when the start clip runs out.
  lathe.PlayScheduled(mixer->dspTime() + start->length());

  const int n = start->samples();
  std::vector<float> out(2 * static_cast<size_t>(n + 100));
  mixer->Mix(out.data(), n + 100);
  // The output interleaves two channels, so frame i begins at 2i. Frame n - 1 must hold the start
  // clip's last sample alone and frame n the loop's first; an overlap would add them and a gap
  // would leave silence.
  EXPECT_FLOAT_EQ(out[2 * static_cast<size_t>(n - 1)], start->data().back());
  EXPECT_FLOAT_EQ(out[2 * static_cast<size_t>(n)], running->data().front());
  const float join = std::fabs(out[2 * static_cast<size_t>(n)] - out[2 * static_cast<size_t>(n - 1)]);
  EXPECT_LE(join, StepPercentile(running->data(), 1.0));
  EXPECT_TRUE(lathe.isPlaying());
}
