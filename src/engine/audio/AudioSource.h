#pragma once
// Plays clips through the engine's mixer: one main voice (play, pause, stop, loop, scheduled
// start) and any number of one-time sounds on top. Settings written to the fields take effect
// at the next call or the next frame.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace qh {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed (and so pitch) factor; <= 0 holds the sound, silent
  float panStereo = 0;  // -1 left ... 1 right
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  AudioSource() = default;
  ~AudioSource() override;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // A source whose object is deactivated falls silent (it does not resume by itself).
  void OnDisable() override { Stop(); }

  // From the start of clip; restarts a playing clip and replaces a scheduled start.
  void Play();
  // Ends the main voice, a pending scheduled start and every one-time sound.
  void Stop();
  void Pause();
  void UnPause();
  // Plays c once over whatever the source plays; Stop ends it too.
  void PlayOneShot(AudioClipPtr c, float volumeScale = 1);
  // Starts clip from its beginning when the mixer's dsp clock reaches dspTime.
  void PlayScheduled(double dspTime);

  // The main voice is playing or due to start (one-time sounds do not count; paused: false).
  bool isPlaying() const;
  // Position of the main voice in seconds.
  float time() const;
  void SetTime(float seconds);

  // Uses this mixer instead of the engine's.
  void SetMixer(std::shared_ptr<AudioMixer> mixer);
  AudioMixer* mixer() const { return mixer_.get(); }

 private:
  AudioMixer::Channel& Bind();
  void PushSettings(AudioMixer::Channel& c) const;
  void Release();
  std::shared_ptr<AudioMixer> mixer_;
  AudioMixer::ChannelPtr channel_;
};

}  // namespace qh
