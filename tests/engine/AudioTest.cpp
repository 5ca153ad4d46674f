/*
 * Plays short clips of known samples through AudioSource components and compares the mixer's
 * output frame by frame, without a sound device. The fixture loads an empty scene, takes the
 * engine's mixer and sets its rate; a test then starts sources and draws frames with Pull, or
 * moves the clock with Advance alone. Until a render backend is in use, mixer time moves with
 * those calls and not with engine.Frame, which passes changed source settings on. The order of
 * Pull and Frame therefore matters wherever a playing source is changed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace qh;

namespace {

// Output at 1000 frames per second, so that one frame is one millisecond.
struct Audio : ::testing::Test {
  Engine engine;
  std::shared_ptr<AudioMixer> mixer;
  Scene* scene = nullptr;
  void SetUp() override {
    engine.scenes.Register("s", [](Scene&) {});
    engine.scenes.LoadScene("s");
    // Carries out the requested load, so the active scene is read after it.
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
    mixer = AudioMixer::Of(engine);
    mixer->SetOutputRate(1000);
  }
  // Sources that wait to be told (as the game's sound components set them up).
  AudioSource* Source(const char* name, bool playOnAwake = false) {
    auto* s = scene->CreateObject(name)->AddComponent<AudioSource>();
    s->playOnAwake = playOnAwake;
    return s;
  }
  // Left channel of the next n frames (and the right one through `right`).
  std::vector<float> Pull(int n, std::vector<float>* right = nullptr) {
    // Filled with 7 so that a frame Mix leaves unwritten, or adds to instead of setting, cannot
    // pass for silence.
    std::vector<float> buf(2 * static_cast<size_t>(n), 7.0f);
    mixer->Mix(buf.data(), n);
    std::vector<float> left;
    for (int i = 0; i < n; ++i) {
      left.push_back(buf[2 * static_cast<size_t>(i)]);
      if (right) right->push_back(buf[2 * static_cast<size_t>(i) + 1]);
    }
    return left;
  }
};

AudioClipPtr Ramp(int frames, int rate = 1000) {
  std::vector<float> s;
  // Starts at 0.01, not 0, and differs in every frame: Ramp(3) is 0.01, 0.02, 0.03. An expected
  // value thus names the clip position it came from, and 0 means silence.
  for (int i = 0; i < frames; ++i) s.push_back(static_cast<float>(i + 1) / 100);
  return std::make_shared<AudioClip>("ramp", s, 1, rate);
}

AudioClipPtr Constant(float left, float right, int frames) {
  std::vector<float> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(left);
    s.push_back(right);
  }
  return std::make_shared<AudioClip>("const", s, 2, 1000);
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
  // A size mismatch leaves this helper before the loop could read past the shorter vector; the
  // calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "frame " << i;
}

}  // namespace

TEST(AudioClip, RejectsMalformedSampleData) {
  AudioClip ok("ok", std::vector<float>(10, 0.0f), 2, 22050);
  // Ten values in two channels make 5 frames; the five values below cannot be shared out evenly
  // between two.
  EXPECT_EQ(ok.samples(), 5);
  EXPECT_FLOAT_EQ(ok.length(), 5.0f / 22050);
  EXPECT_THROW(AudioClip("odd", std::vector<float>(5, 0.0f), 2, 22050), std::invalid_argument);
  EXPECT_THROW(AudioClip("none", {}, 0, 22050), std::invalid_argument);
  EXPECT_THROW(AudioClip("rate", {}, 1, 0), std::invalid_argument);
  EXPECT_THROW(AudioMixer(0), std::invalid_argument);
}

TEST_F(Audio, SourcesAreMixedIntoStereoAndClipped) {
  AudioSource* mono = Source("mono");
  mono->clip = Ramp(4);
  mono->volume = 0.5f;
  AudioSource* stereo = Source("stereo");
  stereo->clip = Constant(0.1f, -0.2f, 4);
  mono->Play();
  stereo->Play();
  std::vector<float> right;
  auto left = Pull(6, &right);
  // The mono ramp (0.01 .. 0.04 at half volume) goes to both sides; the clips end after 4 frames.
  ExpectSamples(left, {0.105f, 0.11f, 0.115f, 0.12f, 0, 0});
  // First frame: -0.2 from the stereo clip plus 0.01 * 0.5 from the ramp gives -0.195.
  ExpectSamples(right, {-0.195f, -0.19f, -0.185f, -0.18f, 0, 0});
  EXPECT_FALSE(mono->isPlaying());
  EXPECT_EQ(mixer->activeVoiceCount(), 0);

  AudioSource* loud = Source("loud");
  loud->clip = Constant(0.8f, -0.9f, 2);
  loud->Play();
  stereo->Play();
  stereo->volume = 1;
  right.clear();
  left = Pull(1, &right);
  EXPECT_FLOAT_EQ(left[0], 0.9f);
  EXPECT_EQ(right[0], -1.0f);  // -1.1 clipped
}

TEST_F(Audio, LoopingWrapsSeamlesslyAndTimeFollows) {
  AudioSource* s = Source("loop");
  s->clip = Ramp(3);
  s->loop = true;
  s->Play();
  ExpectSamples(Pull(7), {0.01f, 0.02f, 0.03f, 0.01f, 0.02f, 0.03f, 0.01f});
  EXPECT_TRUE(s->isPlaying());
  // Seven frames of a 3-frame loop are two full rounds and one frame, so the position is 1 ms, not
  // 7.
  EXPECT_FLOAT_EQ(s->time(), 0.001f);
  s->loop = false;
  engine.Frame(0.02f);  // settings reach the mixer with the frame
  // Goes on from the second sample, then ends instead of wrapping; a source that has ended reports
  // time 0.
  ExpectSamples(Pull(4), {0.02f, 0.03f, 0, 0});
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

TEST_F(Audio, ResamplesToTheOutputRateAndFollowsPitch) {
  AudioSource* s = Source("slow");
  s->clip = Ramp(3, 500);  // half the output rate: every other output frame lies between two samples
  s->Play();
  // Each output frame moves half a sample. Frame 1 lies at 0.5, midway between 0.01 and 0.02;
  // frame 5 lies at 2.5, midway between 0.03 and the silence after the end.
  ExpectSamples(Pull(7), {0.01f, 0.015f, 0.02f, 0.025f, 0.03f, 0.015f, 0});  // the last sample fades into silence
  s->pitch = 2;
  s->Play();
  // Pitch 2 at half the rate moves one whole sample per frame, so the ramp comes out without
  // interpolation.
  ExpectSamples(Pull(4), {0.01f, 0.02f, 0.03f, 0});
  s->pitch = 0;
  s->Play();
  // At pitch 0 the position never moves; the output is silence, not the first sample repeated.
  ExpectSamples(Pull(2), {0, 0});
  EXPECT_TRUE(s->isPlaying());  // held, not ended
}

TEST_F(Audio, OneShotsPlayOverTheMainVoiceAndStopEndsBoth) {
  AudioSource* s = Source("tool");
  s->clip = Constant(0.5f, 0.5f, 100);
  s->loop = true;
  s->Play();
  s->PlayOneShot(Ramp(2), 2);
  s->PlayOneShot(Ramp(1));
  EXPECT_EQ(mixer->activeVoiceCount(), 3);
  // The second argument of PlayOneShot scales its clip, so Ramp(2) adds 0.02 and 0.04. By the
  // third frame both one-shots are over and the loop is left alone.
  ExpectSamples(Pull(3), {0.5f + 0.02f + 0.01f, 0.5f + 0.04f, 0.5f});
  EXPECT_EQ(mixer->activeVoiceCount(), 1);

  AudioSource* click = Source("button");
  click->PlayOneShot(Ramp(5));
  EXPECT_FALSE(click->isPlaying());  // a one-shot is not the source's clip

  s->PlayOneShot(Ramp(5));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // The button's ramp starts from its first sample, since nothing was pulled after it was started.
  ExpectSamples(Pull(2), {0.01f, 0.02f});  // only the button's sound is left
}

TEST_F(Audio, ScheduledPlayStartsOnTheFrameOfItsDspTime) {
  AudioSource* s = Source("lathe");
  s->clip = Ramp(3);
  s->PlayScheduled(mixer->dspTime() + 0.0105);  // between frames 10 and 11: starts on 11
  // A source waiting for its scheduled start already counts as playing, with its time held at 0.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  ExpectSamples(Pull(8), std::vector<float>(8, 0.0f));
  // These are frames 8 to 15, so three more silent frames come before the start on frame 11.
  ExpectSamples(Pull(8), {0, 0, 0, 0.01f, 0.02f, 0.03f, 0, 0});

  // A time already past starts at once; Stop cancels a pending start.
  s->PlayScheduled(mixer->dspTime() - 1);
  ExpectSamples(Pull(1), {0.01f});
  // Due two frames ahead, well inside the five pulled below, so a start that survived Stop would
  // be heard.
  s->PlayScheduled(mixer->dspTime() + 0.002);
  s->Stop();
  ExpectSamples(Pull(5), std::vector<float>(5, 0.0f));
}

TEST_F(Audio, StartSoundHandsOverToTheScheduledLoopWithoutAGap) {
  AudioSource* s = Source("lathe");
  AudioClipPtr on = Ramp(4);
  s->clip = Constant(0.5f, 0.5f, 2);
  s->loop = true;
  Pull(3);  // the clock is not at zero
  // The lathe's pattern: stop, the start sound once, the running loop scheduled after it.
  for (int twice = 0; twice < 2; ++twice) {
    // In the second round this must also drop the first round's start sound and pending loop; a
    // leftover ramp would double the first samples to 0.02, 0.04 and so on.
    s->Stop();
    s->PlayOneShot(on);
    s->PlayScheduled(mixer->dspTime() + on->length());
  }
  // The start sound lasts 4 frames, or 0.004 s, so the loop comes in on the fifth. Its clip has 2
  // frames, so the last value is already past a wrap.
  ExpectSamples(Pull(7), {0.01f, 0.02f, 0.03f, 0.04f, 0.5f, 0.5f, 0.5f});
}

TEST_F(Audio, PauseHoldsThePosition) {
  AudioSource* s = Source("p");
  s->clip = Ramp(4);
  s->Play();
  Pull(2);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  ExpectSamples(Pull(3), {0, 0, 0});
  s->UnPause();
  // Two samples were heard before the pause, and the silent frames pulled meanwhile did not use up
  // any more.
  ExpectSamples(Pull(3), {0.03f, 0.04f, 0});
}

TEST_F(Audio, VolumeAndMuteApplyFromTheNextFrame) {
  AudioSource* s = Source("v");
  s->clip = Constant(0.4f, 0.4f, 100);
  s->loop = true;
  s->Play();
  s->volume = 0.5f;
  // The voice still has the volume it had at Play; 0.5 was set afterwards and no frame has run
  // since.
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.4f);
  engine.Frame(0.02f);
  EXPECT_FLOAT_EQ(Pull(1)[0], 0.2f);
  s->mute = true;
  engine.Frame(0.02f);
  EXPECT_EQ(Pull(1)[0], 0);
  // Muting silences the output without ending the voice.
  EXPECT_TRUE(s->isPlaying());
}

// Panning fades the far side and keeps the near one, for the main voice and one-shots alike.
TEST_F(Audio, PanPlacesTheSoundBetweenTheSides) {
  AudioSource* s = Source("p");
  s->clip = Constant(0.4f, 0.4f, 100);
  s->loop = true;
  s->Play();
  struct Case {
    float pan, left, right;
  } cases[] = {{0, 0.4f, 0.4f}, {1, 0, 0.4f}, {-1, 0.4f, 0}, {0.5f, 0.2f, 0.4f}, {-0.25f, 0.4f, 0.3f}, {7, 0, 0.4f}};
  // The far side is scaled by one minus the size of the pan: 0.5 gives left 0.4 * 0.5 = 0.2, and
  // -0.25 gives right 0.4 * 0.75 = 0.3. A pan of 7 acts as 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pan);
    s->panStereo = c.pan;
    engine.Frame(0.02f);
    std::vector<float> right;
    std::vector<float> left = Pull(1, &right);
    EXPECT_NEAR(left[0], c.left, 1e-6f);
    EXPECT_NEAR(right[0], c.right, 1e-6f);
  }
  s->Stop();
  s->panStereo = -1;
  engine.Frame(0.02f);
  s->PlayOneShot(Constant(0.5f, 0.5f, 10));
  std::vector<float> right;
  std::vector<float> left = Pull(1, &right);
  EXPECT_NEAR(left[0], 0.5f, 1e-6f);
  EXPECT_NEAR(right[0], 0, 1e-6f);
}

TEST_F(Audio, DspClockCountsMixedFramesAcrossRateChanges) {
  EXPECT_EQ(mixer->dspTime(), 0);
  mixer->Advance(250);
  EXPECT_DOUBLE_EQ(mixer->dspTime(), 0.25);
  mixer->SetOutputRate(48000);
  // Time already counted must survive the new rate; 250 frames reread at 48000 per second would
  // make the clock jump back to about 0.005.
  EXPECT_DOUBLE_EQ(mixer->dspTime(), 0.25);
  mixer->Advance(24000);
  EXPECT_DOUBLE_EQ(mixer->dspTime(), 0.75);
  EXPECT_THROW(mixer->SetOutputRate(-1), std::invalid_argument);
  EXPECT_EQ(AudioMixer::Of(engine), mixer);  // one mixer per engine
}

TEST_F(Audio, NullDeviceAdvanceEndsSoundsOnTime) {
  AudioSource* s = Source("n");
  s->clip = Ramp(100);
  s->Play();
  s->PlayOneShot(Ramp(50));
  mixer->Advance(60);
  // The 50-frame one-shot has ended, while the main voice stands at frame 60 of 100.
  EXPECT_EQ(mixer->activeVoiceCount(), 1);
  EXPECT_FLOAT_EQ(s->time(), 0.06f);
  mixer->Advance(40);
  EXPECT_FALSE(s->isPlaying());

  // By time: fractions of a frame carry over to the next call.
  const double before = mixer->dspTime();
  for (int i = 0; i < 3; ++i) mixer->AdvanceSeconds(0.0125);  // 12.5 frames each
  // The three calls make 37.5 frames, of which 37 are counted. Dropping the half each time would
  // give 36.
  EXPECT_DOUBLE_EQ(mixer->dspTime() - before, 0.037);
  mixer->AdvanceSeconds(60);  // a stall: one second at most
  EXPECT_NEAR(mixer->dspTime() - before, 1.037, 1e-9);
}

TEST_F(Audio, TheNullBackendAdvancesTheMixerWithTheFrames) {
  UseRenderBackend(engine, std::make_shared<NullRenderBackend>());
  AudioSource* s = Source("click");
  s->PlayOneShot(Ramp(30));
  // The backend turns 0.02 s into 20 mixer frames, which leaves 10 of the one-shot's 30 for the
  // next frame.
  engine.Frame(0.02f);
  EXPECT_NEAR(mixer->dspTime(), 0.02, 1e-9);
  engine.Frame(0.02f);
  EXPECT_EQ(mixer->activeVoiceCount(), 0);  // the 30 ms sound is over
}

TEST_F(Audio, HidingTheSourcesObjectSilencesIt) {
  SceneObject* tools = scene->CreateObject("Tools");
  auto* s = scene->CreateObject("chisel", &tools->transform)->AddComponent<AudioSource>();
  s->playOnAwake = false;
  s->clip = Ramp(10);
  s->loop = true;
  s->Play();
  s->PlayOneShot(Ramp(10));
  // The source sits on a child, so switching off the parent has to reach it. Both voices end at
  // once, without waiting for a frame.
  tools->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(mixer->activeVoiceCount(), 0);
  ExpectSamples(Pull(2), {0, 0});
}

TEST_F(Audio, MisuseIsLoggedAndHarmless) {
  AudioSource* s = Source("Tools");
  Log::Capture log;
  s->Play();
  s->PlayOneShot(nullptr);
  s->PlayScheduled(1);
  EXPECT_FALSE(s->isPlaying());
  // One line for each of the three calls above. Stop and Pause come after this count, on a source
  // that never started.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.Contains("'Tools' has no clip to play"));
  s->Stop();
  s->Pause();
  EXPECT_EQ(s->time(), 0);
}

TEST_F(Audio, PlayOnAwakeAndDestroyedSources) {
  AudioSource* awake = Source("awake", true);
  awake->clip = Ramp(100);
  AudioSource* quiet = Source("quiet");
  quiet->clip = Ramp(100);
  // The clip was assigned after the component was added, so playing on awake has to wait for this
  // first frame to find it.
  engine.Frame(0.02f);
  EXPECT_TRUE(awake->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  awake->PlayOneShot(Ramp(100));
  // Both the main voice and the one-shot have most of their 100 frames left, so they can only go
  // because the object does.
  scene->Destroy(awake->sceneObject());
  engine.Frame(0.02f);
  EXPECT_EQ(mixer->activeVoiceCount(), 0);  // its voices went with it
  ExpectSamples(Pull(2), {0, 0});
}
