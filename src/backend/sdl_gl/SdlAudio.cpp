/*
 * Feeds a mix function's stereo float output to SDL. With a device open, SDL's audio thread runs
 * Callback; without one, the frame loop's PumpWithoutDevice calls the same function, and its early
 * return keeps the two from both pulling.
 */
#include "backend/sdl_gl/SdlAudio.h"

#include <algorithm>
#include <cstring>

namespace qh {

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Open(MixFn mix, std::string& note, int sampleRate) {
  Close();
  mix_ = std::move(mix);
  rate_ = sampleRate;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    note = std::string("no audio subsystem (") + SDL_GetError() + "); sound is off";
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    note = std::string("no sound device (") + SDL_GetError() + "); sound is off";
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
  note = std::string("sound on ") + SDL_GetCurrentAudioDriver();
}

void SdlAudio::Close() {
  // Closing the device first ends the callbacks, so Open can then replace mix_ without the audio
  // thread using it.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
  auto* a = static_cast<SdlAudio*>(self);
  std::memset(stream, 0, static_cast<size_t>(len));
  int frames = len / static_cast<int>(2 * sizeof(float));
  if (a->mix_ && frames > 0) a->mix_(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::PumpWithoutDevice(float dt) {
  if (device_ || !mix_ || dt <= 0) return;
  owed_ += static_cast<double>(dt) * rate_;
  int frames = static_cast<int>(owed_);
  if (frames <= 0) return;
  // Only the fraction stays owed: 0.125 s at 44100 Hz is 5512.5 frames, so 5512 are mixed and 0.5
  // carries over. Frames cut by the cap below are dropped, not owed.
  owed_ -= frames;
  frames = std::min(frames, rate_);  // a long stall does not need its whole second mixed
  scratch_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  mix_(scratch_.data(), frames);
}

}  // namespace qh
