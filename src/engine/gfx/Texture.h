#pragma once
// A picture in memory. Pixel row 0 is the bottom row (v = 0); the array runs row by row
// from the bottom, each row left to right (pixel (x, y) at index x + y * width).
//
// Raw memory holds one 32-bit cell per pixel whose bytes follow the format: RGBA32 reads
// (r, g, b, a), ARGB32 reads (a, r, g, b). GetPixel / SetPixel and the *Pixels32 colour
// calls convert, so only code that touches raw cells needs to care about the format.
// Backends upload ToRGBABytes() (or rawBytes() directly for RGBA32) when version() moved.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace qh {

enum class TextureFormat { RGBA32, ARGB32 };
enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture {
 public:
  // Starts white and opaque. Sizes below 1 become 1.
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
  std::string name;
  // Sampling settings for backends.
  TextureWrap wrapMode = TextureWrap::Repeat;
  TextureFilter filterMode = TextureFilter::Bilinear;
  bool mipChain = true;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }

  Rgba GetPixel(int x, int y) const;          // clamped to the edges
  void SetPixel(int x, int y, const Rgba& c);  // ignored outside
  Rgba32 GetPixel32(int x, int y) const;       // clamped to the edges
  void SetPixel32(int x, int y, Rgba32 c);     // ignored outside
  // Bilinear sample at texture coordinates (clamped).
  Rgba GetPixelBilinear(float u, float v) const;

  // All pixels as colours, in array order.
  std::vector<Rgba> GetPixels() const;
  std::vector<Rgba32> GetPixels32() const;
  // Replace all pixels from colours in array order; throws std::invalid_argument when the
  // count is not width * height.
  void SetPixels(const std::vector<Rgba>& p);
  void SetPixels32(const std::vector<Rgba32>& p);

  // The raw cells. For RGBA32 each cell is the colour itself; for ARGB32 its fields hold the
  // bytes (a, r, g, b) in that order, so use the colour calls above unless you pack cells.
  std::vector<Rgba32>& pixels32() { return pixels_; }
  const std::vector<Rgba32>& pixels32() const { return pixels_; }
  // Raw 32-bit memory: one store per pixel, bytes in the format's order.
  uint32_t* GetRawData() { return reinterpret_cast<uint32_t*>(pixels_.data()); }
  const uint32_t* GetRawData() const { return reinterpret_cast<const uint32_t*>(pixels_.data()); }
  const uint8_t* rawBytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
  // width * height * 4 bytes in (r, g, b, a) order whatever the format.
  std::vector<uint8_t> ToRGBABytes() const;

  void Fill(Rgba32 c);
  void Resize(int width, int height);  // contents are discarded (opaque black)

  // A new texture of the same format holding the pixels of the rectangle (clipped to the
  // picture; at least 1x1).
  std::shared_ptr<Texture> Crop(int x, int y, int width, int height) const;
  // Scales the contents to the new size by bilinear filtering (pixel centres mapped onto
  // pixel centres).
  void ResizeBilinear(int width, int height);
  // JPEG bytes of the picture (alpha is dropped); throws JpegError on encoder failure.
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
  // PNG bytes of the picture, alpha kept; throws PngError on encoder failure.
  std::vector<uint8_t> EncodeToPNG() const;
  // Replaces size and contents with a JPEG picture (opaque, format kept); false and
  // unchanged on bad data.
  bool LoadImage(const std::string& bytes);

  // Marks the contents for upload by a backend.
  void Apply();
  // Marks only a rectangle (clipped to the picture) for upload: a backend that holds the
  // picture as it was before may send just the changed pixels.
  void ApplyRegion(int x, int y, int width, int height);
  uint64_t version() const { return version_; }
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // What changed since a backend uploaded `version`: false when that is unknown or the whole
  // picture changed (upload everything), else the bounding rectangle of the changes.
  bool ChangedRegionSince(uint64_t version, Region& region) const;

 private:
  Rgba32 ToCell(Rgba32 c) const;
  Rgba32 FromCell(Rgba32 cell) const;

  int width_, height_;
  TextureFormat format_;
  std::vector<Rgba32> pixels_;
  uint64_t version_ = 1;
  // The partial changes that led to the latest versions, newest last; a full change clears it.
  struct Change {
    uint64_t version;
    Region region;
  };
  std::vector<Change> changes_;
  static constexpr size_t kKeptChanges = 32;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace qh
