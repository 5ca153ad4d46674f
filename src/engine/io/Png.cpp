#include "engine/io/Png.h"

#include <stb_image_write.h>

#include <cstring>

#include "engine/io/FileSystem.h"

namespace qh::Png {

std::vector<uint8_t> Encode(const uint8_t* rgba, int width, int height) {
  if (width <= 0 || height <= 0 || !rgba) throw PngError("cannot encode a PNG of " + std::to_string(width) + "x" + std::to_string(height));
  const size_t stride = static_cast<size_t>(width) * 4;
  // Engine rows run from the bottom; the file starts at the top.
  std::vector<uint8_t> flipped(stride * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(flipped.data() + static_cast<size_t>(height - 1 - y) * stride, rgba + static_cast<size_t>(y) * stride, stride);
  std::vector<uint8_t> out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &out, width, height, 4, flipped.data(), static_cast<int>(stride)) || out.empty())
    throw PngError("the PNG encoder failed");
  return out;
}

// Encoded in memory and written like every other file: stb's own file writer does not check its
// writes, so a full disk would leave a truncated picture reported as saved.
void Write(const std::string& path, const uint8_t* rgba, int width, int height) {
  FileSystem::WriteAllAtomic(path, Encode(rgba, width, height));
}

}  // namespace qh::Png
