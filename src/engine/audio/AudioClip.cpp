/*
 * Takes over the samples and checks that they form whole frames, so 6 samples in 2 channels give 3
 * frames and 7 throw. An empty list is accepted.
 */
#include "engine/audio/AudioClip.h"

#include <limits>
#include <stdexcept>

namespace qh {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency), frames_(0) {
  // Comes first because the count is a divisor below. Messages use name_, as name has been moved
  // from.
  if (channels_ < 1) throw std::invalid_argument("audio clip '" + name_ + "': channel count must be at least 1");
  if (frequency_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
  if (data_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip '" + name_ + "': sample count is not a whole number of frames");
  const size_t frames = data_.size() / static_cast<size_t>(channels_);
  if (frames > static_cast<size_t>(std::numeric_limits<int>::max()))
    throw std::invalid_argument("audio clip '" + name_ + "': too long");
  frames_ = static_cast<int>(frames);
}

}  // namespace qh
