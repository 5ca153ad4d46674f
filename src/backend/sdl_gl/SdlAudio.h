#pragma once
// The sound card through SDL: interleaved stereo float samples pulled from a mix function on
// SDL's audio thread. Without a sound card the same function is pulled once per frame and
// the samples dropped, so that playing sounds still advance and end on time.
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

namespace qh {

class SdlAudio {
 public:
  // Fills `frames` stereo frames (2·frames floats) at sampleRate().
  using MixFn = std::function<void(float* out, int frames)>;

  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default device, or the null device (with a reason in `note`) when none opens.
  void Open(MixFn mix, std::string& note, int sampleRate = 44100);
  void Close();
  bool hasDevice() const { return device_ != 0; }
  int sampleRate() const { return rate_; }
  // Null device: pulls dt seconds of samples.
  void PumpWithoutDevice(float dt);

 private:
  static void Callback(void* self, Uint8* stream, int len);
  MixFn mix_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
  int rate_ = 44100;
  double owed_ = 0;
  std::vector<float> scratch_;
};

}  // namespace qh
