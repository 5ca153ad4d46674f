#pragma once
// A picture in memory. Pixel row 0 is the bottom row (v = 0); the array runs row by row
// from the bottom, each row left to right.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace qh {

enum class TextureFormat { RGBA32, ARGB32 };

class Texture {
 public:
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }

  Rgba GetPixel(int x, int y) const;          // clamped to the edges
  void SetPixel(int x, int y, const Rgba& c);  // ignored outside
  Rgba32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Rgba32 c);
  // Bilinear sample at texture coordinates (clamped).
  Rgba GetPixelBilinear(float u, float v) const;
  std::vector<Rgba32>& pixels32() { return pixels_; }
  const std::vector<Rgba32>& pixels32() const { return pixels_; }
  void SetPixels32(std::vector<Rgba32> p);
  void Fill(Rgba32 c);
  void Resize(int width, int height);  // contents are discarded

  // Marks the contents for upload by a backend.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

 private:
  int width_, height_;
  TextureFormat format_;
  std::vector<Rgba32> pixels_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace qh
