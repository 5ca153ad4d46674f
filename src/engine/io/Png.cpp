#include "engine/io/Png.h"

#include <stb_image_write.h>

#include "engine/io/FileSystem.h"

#include <cstring>
#include <string>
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
  // Encoded in memory and written like every other file: stb's own file writer does not
  // check its writes, so a full disk would leave a truncated picture reported as saved.
  std::string bytes;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &bytes, w, h, 4, flipped.data(), static_cast<int>(stride))) {
    error = "cannot encode " + path + " as PNG";
    return false;
  }
  try {
    FileSystem::WriteAllAtomic(path, bytes);
  } catch (const FileError& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace qh::Png
