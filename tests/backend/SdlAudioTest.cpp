// The sound card through SDL, and the null device that stands in where there is none.
#include <atomic>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "backend/sdl_gl/SdlAudio.h"

using namespace qh;

namespace {
// Sets an environment variable for the life of the object.
struct ScopedEnv {
  std::string name, old;
  bool had;
  ScopedEnv(const char* n, const char* v) : name(n) {
    const char* o = std::getenv(n);
    had = o != nullptr;
    if (o) old = o;
    setenv(n, v, 1);
  }
  ~ScopedEnv() {
    if (had)
      setenv(name.c_str(), old.c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};
}  // namespace

TEST(SdlAudio, WithoutASoundCardTheMixerIsPulledByTheFrames) {
  ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
  long pulled = 0;
  SdlAudio audio;
  std::string note;
  audio.Open([&](float* out, int frames) {
    for (int i = 0; i < frames * 2; ++i) out[i] = 0.5f;
    pulled += frames;
  }, note, 48000);
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_NE(note.find("sound is off"), std::string::npos) << note;
  for (int i = 0; i < 30; ++i) audio.PumpWithoutDevice(1.0f / 60.0f);
  EXPECT_NEAR(pulled, 24000, 1);  // half a second at 48 kHz, no drift from rounding
  audio.PumpWithoutDevice(30.0f);  // a long stall mixes at most one second
  EXPECT_NEAR(pulled, 72000, 1);
}

TEST(SdlAudio, DevicePullsTheMixFunctionUntilClosed) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  std::atomic<long> pulled{0};
  SdlAudio audio;
  std::string note;
  audio.Open([&](float*, int frames) { pulled += frames; }, note);
  if (!audio.hasDevice()) GTEST_SKIP() << "SDL's dummy audio driver did not open: " << note;
  for (int i = 0; i < 200 && pulled.load() == 0; ++i) SDL_Delay(10);
  EXPECT_GT(pulled.load(), 0);
  // Closed, the device stops pulling.
  audio.Close();
  long after = pulled.load();
  SDL_Delay(50);
  EXPECT_EQ(pulled.load(), after);
}
