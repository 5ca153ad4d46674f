#pragma once
// A font baked into one atlas texture (white, coverage in alpha) with the metrics needed
// to lay out lines. The default is DejaVu Sans from the system's font directory.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"

namespace qh {

class Font {
 public:
  struct Glyph {
    float x0, y0, x1, y1;  // quad relative to the pen on the baseline, y up, baked pixels
    float u0, v0, u1, v1;  // atlas coordinates (v up)
    float advance;
  };

  // Bakes the printable ASCII and Latin ranges (with Polish letters and typographic
  // punctuation) at pixelHeight; null when the bytes are no font.
  static std::shared_ptr<Font> FromTtf(const std::vector<unsigned char>& ttf, float pixelHeight = 48);
  static std::shared_ptr<Font> FromFile(const std::string& path, float pixelHeight = 48);
  // DejaVu Sans, baked once per process; null (and one log line) when the file is missing.
  static std::shared_ptr<Font> Default();
  static const char* DefaultPath();

  const Glyph* Find(uint32_t codepoint) const;  // '?' for a missing one, null if none
  float pixelHeight() const { return pixelHeight_; }
  float ascent() const { return ascent_; }    // baked pixels above the baseline
  float descent() const { return descent_; }  // below (negative)
  float lineGap() const { return lineGap_; }
  const TexturePtr& atlas() const { return atlas_; }

 private:
  float pixelHeight_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::map<uint32_t, Glyph> glyphs_;
  TexturePtr atlas_;
};

using FontPtr = std::shared_ptr<Font>;

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& s);

}  // namespace qh
