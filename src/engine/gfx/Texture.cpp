/*
 * Keeps a picture in memory as rows of four-byte cells, with pixel access, resizing, cropping, and
 * JPEG and PNG coding. ToCell() and FromCell() translate between a colour and the channel order of
 * the format. Pixel writes do not count as a change by themselves: Apply() or ApplyRegion()
 * afterwards raises version_, and ChangedRegionSince() tells a reader holding an older version
 * which part to take again.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/io/Jpeg.h"
#include "engine/io/Png.h"

namespace qh {

// Sizes below 1 become 1, so there is at least one pixel for clamped reads to land on. White needs
// no ToCell(), since all four bytes are 255 in either order.
Texture::Texture(int w, int h, TextureFormat f, bool mips)
    : mipChain(mips), width_(std::max(w, 1)), height_(std::max(h, 1)), format_(f),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Rgba32{255, 255, 255, 255}) {}

// For ARGB32 the cell's fields hold a, r, g, b in turn: colour 10, 20, 30, 255 is stored as 255,
// 10, 20, 30.
Rgba32 Texture::ToCell(Rgba32 c) const {
  if (format_ == TextureFormat::ARGB32) return {c.a, c.r, c.g, c.b};
  return c;
}

// The exact inverse of ToCell(); the two must be changed together.
Rgba32 Texture::FromCell(Rgba32 cell) const {
  if (format_ == TextureFormat::ARGB32) return {cell.g, cell.b, cell.a, cell.r};
  return cell;
}

// Coordinates outside repeat the nearest edge pixel, which the bilinear readers rely on when they
// ask for a neighbour past the border.
Rgba32 Texture::GetPixel32(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return FromCell(pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

// Unlike reads, writes outside the picture are dropped, not moved to the edge.
void Texture::SetPixel32(int x, int y, Rgba32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = ToCell(c);
}

Rgba Texture::GetPixel(int x, int y) const { return GetPixel32(x, y).ToRgba(); }
void Texture::SetPixel(int x, int y, const Rgba& c) { SetPixel32(x, y, Rgba32::From(c)); }

Rgba Texture::GetPixelBilinear(float u, float v) const {
  // Pixel centres lie at half steps: at width 4, u = 0.5 gives fx = 1.5, an even mix of columns 1
  // and 2.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  // floor() and not a plain cast, which rounds towards zero: u = 0 gives -0.5, and that must
  // become column -1 with a weight of 0.5.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Rgba a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
  return Rgba::Lerp(Rgba::Lerp(a, b, tx), Rgba::Lerp(c, d, tx), ty);
}

std::vector<Rgba> Texture::GetPixels() const {
  std::vector<Rgba> out;
  out.reserve(pixels_.size());
  for (Rgba32 cell : pixels_) out.push_back(FromCell(cell).ToRgba());
  return out;
}

std::vector<Rgba32> Texture::GetPixels32() const {
  if (format_ == TextureFormat::RGBA32) return pixels_;
  std::vector<Rgba32> out;
  out.reserve(pixels_.size());
  for (Rgba32 cell : pixels_) out.push_back(FromCell(cell));
  return out;
}

void Texture::SetPixels(const std::vector<Rgba>& p) {
  // Checked before the first write, so a wrong count throws and leaves the picture as it was.
  if (p.size() != pixels_.size())
    throw std::invalid_argument("Texture::SetPixels: " + std::to_string(p.size()) + " colours for " +
                                std::to_string(pixels_.size()) + " pixels");
  for (size_t i = 0; i < p.size(); ++i) pixels_[i] = ToCell(Rgba32::From(p[i]));
}

void Texture::SetPixels32(const std::vector<Rgba32>& p) {
  if (p.size() != pixels_.size())
    throw std::invalid_argument("Texture::SetPixels32: " + std::to_string(p.size()) + " colours for " +
                                std::to_string(pixels_.size()) + " pixels");
  for (size_t i = 0; i < p.size(); ++i) pixels_[i] = ToCell(p[i]);
}

std::vector<uint8_t> Texture::ToRGBABytes() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  if (format_ == TextureFormat::RGBA32) {
    // The plain copy relies on Rgba32 being exactly the four bytes r, g, b, a.
    std::memcpy(out.data(), pixels_.data(), out.size());
    return out;
  }
  uint8_t* d = out.data();
  for (Rgba32 cell : pixels_) {
    Rgba32 c = FromCell(cell);
    *d++ = c.r;
    *d++ = c.g;
    *d++ = c.b;
    *d++ = c.a;
  }
  return out;
}

void Texture::Fill(Rgba32 c) { std::fill(pixels_.begin(), pixels_.end(), ToCell(c)); }

// The old picture is discarded, not scaled: every pixel becomes opaque black. The version is not
// raised here.
void Texture::Resize(int w, int h) {
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), ToCell(Rgba32{0, 0, 0, 255}));
}

std::shared_ptr<Texture> Texture::Crop(int x, int y, int w, int h) const {
  int x0 = std::clamp(x, 0, width_ - 1), y0 = std::clamp(y, 0, height_ - 1);
  // The area is cut to the picture but never empty: at width 10, x = 8 with w = 5 gives 2 columns,
  // and x = 20 gives the last one.
  int x1 = std::clamp(x + w, x0 + 1, width_), y1 = std::clamp(y + h, y0 + 1, height_);
  auto out = std::make_shared<Texture>(x1 - x0, y1 - y0, format_);
  out->name = name;
  auto& dst = out->pixels_;
  for (int r = y0; r < y1; ++r)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(r) * width_ + x0, x1 - x0,
                dst.begin() + static_cast<std::ptrdiff_t>(r - y0) * (x1 - x0));
  return out;
}

void Texture::ResizeBilinear(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w == width_ && h == height_) return;
  std::vector<Rgba32> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  const float sx = static_cast<float>(width_) / static_cast<float>(w);
  const float sy = static_cast<float>(height_) / static_cast<float>(h);
  for (int r = 0; r < h; ++r) {
    // Maps the centre of a target row to source rows: shrinking 4 rows to 2, row 0 lands on 0.5,
    // halfway between source rows 0 and 1.
    float fy = (static_cast<float>(r) + 0.5f) * sy - 0.5f;
    int y0 = static_cast<int>(std::floor(fy));
    float ty = fy - static_cast<float>(y0);
    for (int c = 0; c < w; ++c) {
      float fx = (static_cast<float>(c) + 0.5f) * sx - 0.5f;
      int x0 = static_cast<int>(std::floor(fx));
      float tx = fx - static_cast<float>(x0);
      Rgba32 p00 = GetPixel32(x0, y0), p10 = GetPixel32(x0 + 1, y0), p01 = GetPixel32(x0, y0 + 1),
             p11 = GetPixel32(x0 + 1, y0 + 1);
      auto mix = [&](uint8_t a, uint8_t b, uint8_t cc, uint8_t d) {
        float top = a + (b - a) * tx, bottom = cc + (d - cc) * tx;
        float v = top + (bottom - top) * ty;
        // Adding 0.5 rounds to the nearest value, since the cast cuts off the fraction.
        return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
      };
      out[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)] = {
          mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
          mix(p00.a, p10.a, p01.a, p11.a)};
    }
  }
  // The size changes only after the loop, because GetPixel32() above still reads the old pixels by
  // the old width_.
  width_ = w;
  height_ = h;
  pixels_ = std::move(out);
}

std::vector<uint8_t> Texture::EncodeToJPG(int quality) const {
  // rawBytes() already has the encoder's channel order here, which saves a converted copy.
  if (format_ == TextureFormat::RGBA32) return Jpeg::Encode(rawBytes(), width_, height_, quality);
  std::vector<uint8_t> rgba = ToRGBABytes();
  return Jpeg::Encode(rgba.data(), width_, height_, quality);
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
  if (format_ == TextureFormat::RGBA32) return Png::Encode(rawBytes(), width_, height_);
  std::vector<uint8_t> rgba = ToRGBABytes();
  return Png::Encode(rgba.data(), width_, height_);
}

// Reads JPEG data only. The texture takes the image's size and keeps its own format.
bool Texture::LoadImage(const std::string& bytes) {
  Jpeg::Image img;
  try {
    // Decoding into a local first means that bad data returns false with the texture unchanged.
    img = Jpeg::Decode(bytes);
  } catch (const JpegError&) {
    return false;
  }
  width_ = img.width;
  height_ = img.height;
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  const uint8_t* s = img.rgba.data();
  for (Rgba32& cell : pixels_) {
    cell = ToCell({s[0], s[1], s[2], s[3]});
    s += 4;
  }
  Apply();
  return true;
}

// Marks the whole picture as changed. Dropping the records makes ChangedRegionSince() return false
// for all earlier versions.
void Texture::Apply() {
  ++version_;
  changes_.clear();
}

void Texture::ApplyRegion(int x, int y, int w, int h) {
  // Cuts the area to the picture: at width 100, x = 90 with w = 20 is recorded as 10 columns.
  const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  const int x1 = std::clamp(x + std::max(w, 0), x0, width_), y1 = std::clamp(y + std::max(h, 0), y0, height_);
  ++version_;
  if (changes_.size() >= kKeptChanges) changes_.erase(changes_.begin());
  // Even an empty area is recorded, because ChangedRegionSince() counts on one record for each
  // version since the last Apply().
  changes_.push_back({version_, {x0, y0, x1 - x0, y1 - y0}});
}

bool Texture::ChangedRegionSince(uint64_t version, Region& region) const {
  // Also false for the current version, so false alone does not mean that the picture changed.
  if (version == 0 || version >= version_) return false;
  // Every version after `version` must be a recorded partial change.
  const uint64_t missing = version_ - version;
  // After Apply() made version 5 and two regions made 6 and 7, a reader at 5 misses 2 and is
  // served; one at 4 misses 3 and gets false.
  if (missing > changes_.size()) return false;
  // Starts as an inside-out box, so the first non-empty region sets all four sides, and none at
  // all is recognised below.
  int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
  for (size_t i = changes_.size() - static_cast<size_t>(missing); i < changes_.size(); ++i) {
    const Region& r = changes_[i].region;
    if (r.width <= 0 || r.height <= 0) continue;
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.width);
    y1 = std::max(y1, r.y + r.height);
  }
  if (x1 <= x0 || y1 <= y0) {
    // True with an empty region: versions passed, but no pixel needs to be taken again.
    region = {};
    return true;
  }
  // One box around all changes, including what lies between: 10 x 10 areas at 0, 0 and 50, 50 give
  // 60 x 60 from 0, 0.
  region = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace qh
