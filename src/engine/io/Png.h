#pragma once
// PNG pictures (screenshots, silhouettes) on raw RGBA memory whose rows run from the bottom, as
// the engine's textures do (Texture::EncodeToPNG wraps these). Failures throw, as for JPEG.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qh {

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Png {

// Throws PngError when the size is not positive or the encoder fails.
std::vector<uint8_t> Encode(const uint8_t* rgba, int width, int height);
// Encodes and writes atomically; throws PngError or FileError naming the path.
void Write(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace Png
}  // namespace qh
