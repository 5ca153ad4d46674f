#include "engine/io/Png.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace qh::Png {

bool Write(const Texture& texture, const std::string& path, std::string& error) {
  const int w = texture.width(), h = texture.height();
  const std::vector<uint8_t> rgba = texture.ToRGBABytes();
  // Engine rows run from the bottom; the file starts at the top.
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> flipped(rgba.size());
  for (int y = 0; y < h; ++y)
    std::memcpy(flipped.data() + static_cast<size_t>(h - 1 - y) * stride, rgba.data() + static_cast<size_t>(y) * stride, stride);
  errno = 0;
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(stride))) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace qh::Png
