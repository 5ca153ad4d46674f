#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cmath>

namespace qh {

Texture::Texture(int w, int h, TextureFormat f)
    : width_(std::max(w, 1)), height_(std::max(h, 1)), format_(f),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Rgba32{255, 255, 255, 255}) {}

Rgba32 Texture::GetPixel32(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel32(int x, int y, Rgba32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

Rgba Texture::GetPixel(int x, int y) const { return GetPixel32(x, y).ToRgba(); }
void Texture::SetPixel(int x, int y, const Rgba& c) { SetPixel32(x, y, Rgba32::From(c)); }

Rgba Texture::GetPixelBilinear(float u, float v) const {
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Rgba a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
  return Rgba::Lerp(Rgba::Lerp(a, b, tx), Rgba::Lerp(c, d, tx), ty);
}

void Texture::SetPixels32(std::vector<Rgba32> p) {
  if (p.size() == pixels_.size()) pixels_ = std::move(p);
}

void Texture::Fill(Rgba32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Texture::Resize(int w, int h) {
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Rgba32{});
}

}  // namespace qh
