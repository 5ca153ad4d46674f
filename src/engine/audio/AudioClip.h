#pragma once
// A sound held in memory as PCM float samples in -1..1, interleaved by channel.
#include <memory>
#include <string>
#include <vector>

namespace qh {

class AudioClip {
 public:
  // channels >= 1, frequency (samples per second per channel) > 0 and a sample count that is
  // a whole number of frames; anything else throws std::invalid_argument.
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames (samples per channel).
  int samples() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }
  // Sample of one channel at a frame; channels beyond the clip's repeat its last one.
  float Sample(int frame, int channel) const {
    const int c = channel < channels_ ? channel : channels_ - 1;
    return data_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(c)];
  }

 private:
  std::string name_;
  std::vector<float> data_;
  int channels_;
  int frequency_;
  int frames_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace qh
