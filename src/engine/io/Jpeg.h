#pragma once
// JPEG pictures (libjpeg-turbo) on raw RGBA memory whose rows run from the bottom, as the
// engine's textures do (Texture::EncodeToJPG / Texture::LoadImage wrap these).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qh {

class JpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Jpeg {

inline constexpr int kDefaultQuality = 75;

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the bottom
};

// Throws JpegError when the encoder fails or the size is not positive.
std::vector<uint8_t> Encode(const uint8_t* rgba, int width, int height, int quality = kDefaultQuality);
// The most pixels a picture may have to be decoded: the largest the game and its tool write
// (8192 x 8192).
inline constexpr uint64_t kMaxDecodedPixels = uint64_t{8192} * 8192;
// Throws JpegError on data that is not a readable JPEG or is larger than kMaxDecodedPixels.
Image Decode(const uint8_t* data, size_t size);
inline Image Decode(const std::string& bytes) {
  return Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace Jpeg
}  // namespace qh
