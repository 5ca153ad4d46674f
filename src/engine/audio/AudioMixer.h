#pragma once
// Software mixer: every playing source, resampled to the output rate and mixed into an
// interleaved stereo float buffer. A backend pulls Mix() from its audio callback (possibly on
// the device's own thread); without a device it pulls and drops samples so that sounds still
// advance and end on time. The dsp clock counts the seconds mixed so far: scheduled sounds
// start on the exact output frame of their time.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace qh {

class Engine;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // State of one source as the mixer plays it. Fields are guarded by the mixer's mutex.
  struct Channel {
    float volume = 1;
    float pitch = 1;
    float pan = 0;  // -1 left only ... 0 both sides at full gain ... 1 right only
    bool loop = false;
    bool mute = false;

    enum class State { Stopped, Scheduled, Playing };
    State state = State::Stopped;
    bool paused = false;
    AudioClipPtr clip;
    double position = 0;  // clip frames
    double startAt = 0;   // dsp time of a scheduled start

    struct OneShot {
      AudioClipPtr clip;
      double position = 0;
      float volumeScale = 1;
    };
    std::vector<OneShot> oneShots;
  };
  using ChannelPtr = std::shared_ptr<Channel>;

  explicit AudioMixer(int outputRate = 44100);

  // The engine's mixer, made and registered as its service on first use.
  static std::shared_ptr<AudioMixer> Of(Engine& engine);

  // Output frames per second; throws std::invalid_argument for a rate <= 0. The dsp clock
  // runs on without a jump.
  void SetOutputRate(int rate);
  int outputRate() const;
  // Seconds of output mixed so far.
  double dspTime() const;
  void SetMasterVolume(float volume);
  float masterVolume() const;

  // Writes 2 * frames floats (left, right, ...), each in -1..1, and advances the clock.
  void Mix(float* out, int frames);
  // What a device without output does: mixes and drops.
  void Advance(int frames);
  // The same for a span of time, such as a frame's; fractions of a frame carry over, and a
  // long stall advances by at most one second.
  void AdvanceSeconds(double seconds);
  // Sounds now audible or due: main voices playing or scheduled, plus one-shots.
  int activeVoiceCount() const;

  // Source side.
  ChannelPtr OpenChannel();
  void CloseChannel(const ChannelPtr& channel);
  std::mutex& mutex() const { return mutex_; }

 private:
  static bool MixVoice(const AudioClip& clip, double& position, bool loop, double step, const float gain[2], float* out,
                       int from, int frames);
  mutable std::mutex mutex_;
  std::vector<ChannelPtr> channels_;
  std::vector<float> scratch_;
  int rate_;
  double clockBase_ = 0;        // seconds before the last rate change
  int64_t framesSinceBase_ = 0;  // frames mixed since then
  float master_ = 1;
  double owedFrames_ = 0;  // AdvanceSeconds' fraction of a frame
};

}  // namespace qh
