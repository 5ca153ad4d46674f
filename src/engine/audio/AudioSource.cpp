/*
 * Turns the source's public fields and calls into the state of one mixer channel. Bind opens that
 * channel when a sound is first played, scheduled or positioned, and it then stays open across
 * Stop until Release closes it. The mixer reads the same channel, so every access to its fields
 * here holds the mixer's mutex. Methods that start something call Bind first, then lock, then push
 * the settings.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace qh {

namespace {
std::string Where(const AudioSource& s) {
  return s.sceneObject() ? "'" + s.sceneObject()->name + "'" : std::string("a detached audio source");
}
}  // namespace

AudioSource::~AudioSource() { Release(); }

// Runs from both OnDestroy and the destructor; the reset makes the second call do nothing.
void AudioSource::Release() {
  if (mixer_ && channel_) mixer_->CloseChannel(channel_);
  channel_.reset();
}

// The old channel must be closed while mixer_ still names the mixer that opened it. Playback does
// not carry over, and after a null mixer the next Bind falls back to the engine's.
void AudioSource::SetMixer(std::shared_ptr<AudioMixer> mixer) {
  Release();
  mixer_ = std::move(mixer);
}

AudioMixer::Channel& AudioSource::Bind() {
  if (!mixer_) mixer_ = AudioMixer::Of(engine());
  if (!channel_) channel_ = mixer_->OpenChannel();
  return *channel_;
}

// The caller must hold the mixer's mutex. The finite checks come first because std::clamp would
// let NaN through into the mix; pitch is not clamped, so large or negative values pass as they
// are.
void AudioSource::PushSettings(AudioMixer::Channel& c) const {
  c.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  c.pitch = std::isfinite(pitch) ? pitch : 0.0f;
  c.pan = std::isfinite(panStereo) ? std::clamp(panStereo, -1.0f, 1.0f) : 0.0f;
  c.loop = loop;
  c.mute = mute;
}

void AudioSource::Start() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
  // Without a channel nothing needs pushing, as each start pushes the settings itself.
  if (!channel_) return;
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  PushSettings(*channel_);
}

void AudioSource::OnDestroy() { Release(); }

void AudioSource::Play() {
  if (!clip) {
    Log::Write("Audio source on " + Where(*this) + " has no clip to play.");
    return;
  }
  AudioMixer::Channel& c = Bind();
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  PushSettings(c);
  // The channel keeps its own clip, so assigning the source's clip field later changes nothing
  // until the next start.
  c.clip = clip;
  c.state = AudioMixer::Channel::State::Playing;
  c.position = 0;
  c.paused = false;
}

void AudioSource::PlayScheduled(double dspTime) {
  if (!clip) {
    Log::Write("Audio source on " + Where(*this) + " has no clip to schedule.");
    return;
  }
  AudioMixer::Channel& c = Bind();
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  PushSettings(c);
  c.clip = clip;
  c.state = AudioMixer::Channel::State::Scheduled;
  c.startAt = dspTime;
  c.position = 0;
  c.paused = false;
}

void AudioSource::PlayOneShot(AudioClipPtr c, float volumeScale) {
  if (!c) {
    Log::Write("PlayOneShot on " + Where(*this) + " was given no clip.");
    return;
  }
  AudioMixer::Channel& ch = Bind();
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  PushSettings(ch);
  // The scale has no upper limit: 1.5 stays 1.5, while -1 becomes 0.
  ch.oneShots.push_back({std::move(c), 0.0, std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f});
}

void AudioSource::Stop() {
  if (!channel_) return;
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  channel_->state = AudioMixer::Channel::State::Stopped;
  channel_->position = 0;
  channel_->paused = false;
  channel_->oneShots.clear();
}

void AudioSource::Pause() {
  if (!channel_) return;
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  channel_->paused = true;
}

void AudioSource::UnPause() {
  if (!channel_) return;
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  channel_->paused = false;
}

bool AudioSource::isPlaying() const {
  if (!channel_) return false;
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  return channel_->state != AudioMixer::Channel::State::Stopped && !channel_->paused;
}

// A paused voice still reports its position, since pausing leaves the state at Playing; a
// scheduled one gives 0. Frame 22050 of a 44100 Hz clip reads 0.5.
float AudioSource::time() const {
  if (!channel_) return 0;
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  if (channel_->state != AudioMixer::Channel::State::Playing || !channel_->clip) return 0;
  return static_cast<float>(channel_->position / channel_->clip->frequency());
}

void AudioSource::SetTime(float seconds) {
  if (!clip) return;
  AudioMixer::Channel& c = Bind();
  std::lock_guard<std::mutex> lock(mixer_->mutex());
  // The channel's clip wins over the field, as the two may differ. Seeking to 3 s in a 2 s clip at
  // 44100 Hz asks for frame 132300 and is clamped to 88200, the end.
  const double frames = c.clip ? c.clip->samples() : clip->samples();
  const double f = std::isfinite(seconds) ? static_cast<double>(seconds) * (c.clip ? c.clip : clip)->frequency() : 0.0;
  c.position = std::clamp(f, 0.0, frames);
}

}  // namespace qh
