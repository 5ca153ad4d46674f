#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/Engine.h"

namespace qh {

AudioMixer::AudioMixer(int outputRate) : rate_(outputRate) {
  if (outputRate <= 0) throw std::invalid_argument("audio output rate must be positive");
}

std::shared_ptr<AudioMixer> AudioMixer::Of(Engine& engine) {
  if (AudioMixer* m = engine.GetService<AudioMixer>()) return m->shared_from_this();
  auto m = std::make_shared<AudioMixer>();
  engine.SetService(m);
  return m;
}

void AudioMixer::SetOutputRate(int rate) {
  if (rate <= 0) throw std::invalid_argument("audio output rate must be positive, not " + std::to_string(rate));
  std::lock_guard<std::mutex> lock(mutex_);
  clockBase_ += static_cast<double>(framesSinceBase_) / rate_;
  framesSinceBase_ = 0;
  rate_ = rate;
}

int AudioMixer::outputRate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return rate_;
}

double AudioMixer::dspTime() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clockBase_ + static_cast<double>(framesSinceBase_) / rate_;
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_;
}

AudioMixer::ChannelPtr AudioMixer::OpenChannel() {
  auto c = std::make_shared<Channel>();
  std::lock_guard<std::mutex> lock(mutex_);
  channels_.push_back(c);
  return c;
}

void AudioMixer::CloseChannel(const ChannelPtr& channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  channels_.erase(std::remove(channels_.begin(), channels_.end(), channel), channels_.end());
}

int AudioMixer::activeVoiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const ChannelPtr& c : channels_) {
    if (c->state != Channel::State::Stopped) ++n;
    n += static_cast<int>(c->oneShots.size());
  }
  return n;
}

// Linear interpolation between clip frames; a looping voice interpolates across its seam
// into the first frame, a one-time voice into silence. False once the voice has ended.
bool AudioMixer::MixVoice(const AudioClip& clip, double& position, bool loop, double step, const float gain[2],
                          float* out, int from, int frames) {
  const int n = clip.samples();
  if (n == 0) return false;
  if (!(step > 0)) return true;  // held: no pitch, no progress, no sound
  for (int i = from; i < frames; ++i) {
    if (position >= n) {
      if (!loop) return false;
      position = std::fmod(position, static_cast<double>(n));
    }
    const int k = static_cast<int>(position);
    const float frac = static_cast<float>(position - k);
    const int next = k + 1 < n ? k + 1 : (loop ? 0 : -1);
    for (int ch = 0; ch < 2; ++ch) {
      const float s0 = clip.Sample(k, ch);
      const float s1 = next >= 0 ? clip.Sample(next, ch) : 0.0f;
      out[2 * i + ch] += gain[ch] * (s0 + (s1 - s0) * frac);
    }
    position += step;
  }
  if (position >= n) {
    if (!loop) return false;
    position = std::fmod(position, static_cast<double>(n));
  }
  return true;
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  const double now = clockBase_ + static_cast<double>(framesSinceBase_) / rate_;
  for (const ChannelPtr& cp : channels_) {
    Channel& c = *cp;
    if (c.paused) continue;
    const float g = c.mute ? 0.0f : c.volume * master_;
    // Balance: the side away from the pan fades out, the near side keeps its gain, so a
    // centred sound is as loud as before and a moving one never jumps.
    const float pan = std::isfinite(c.pan) ? std::clamp(c.pan, -1.0f, 1.0f) : 0.0f;
    const float gain[2] = {g * std::min(1.0f, 1 - pan), g * std::min(1.0f, 1 + pan)};
    int from = 0;
    if (c.state == Channel::State::Scheduled) {
      // The first output frame at or after the scheduled time; a time already past starts now.
      // A twentieth of a frame of slack absorbs times built from a clip's float length.
      const double due = std::ceil((c.startAt - now) * rate_ - 0.05);
      if (due < frames) {
        from = due > 0 ? static_cast<int>(due) : 0;
        c.state = Channel::State::Playing;
        c.position = 0;
      }
    }
    if (c.state == Channel::State::Playing && c.clip) {
      const double step = static_cast<double>(c.pitch) * c.clip->frequency() / rate_;
      if (!MixVoice(*c.clip, c.position, c.loop, step, gain, out, from, frames)) {
        c.state = Channel::State::Stopped;
        c.position = 0;
      }
    }
    for (auto& shot : c.oneShots) {
      const double step = static_cast<double>(c.pitch) * shot.clip->frequency() / rate_;
      const float shotGain[2] = {gain[0] * shot.volumeScale, gain[1] * shot.volumeScale};
      if (!MixVoice(*shot.clip, shot.position, false, step, shotGain, out, 0, frames))
        shot.clip.reset();
    }
    c.oneShots.erase(std::remove_if(c.oneShots.begin(), c.oneShots.end(),
                                    [](const Channel::OneShot& s) { return !s.clip; }),
                     c.oneShots.end());
  }
  framesSinceBase_ += frames;
  for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(int frames) {
  if (frames <= 0) return;
  scratch_.resize(2 * static_cast<size_t>(frames));
  Mix(scratch_.data(), frames);
}

void AudioMixer::AdvanceSeconds(double seconds) {
  if (!(seconds > 0)) return;
  const int rate = outputRate();
  owedFrames_ += seconds * rate;
  // Frame times come as floats (0.02f is a hair under 0.02): a millionth of a frame is slack.
  const double whole = std::floor(owedFrames_ + 1e-6);
  owedFrames_ -= whole;
  Advance(static_cast<int>(std::min(whole, static_cast<double>(rate))));
}

}  // namespace qh
