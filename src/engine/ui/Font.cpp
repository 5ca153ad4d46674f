/*
 * Bakes a TrueType font into a glyph atlas with line metrics, and decodes UTF-8 into the code
 * points that key the glyphs. FromFile reads the bytes for FromTtf, which checks them, packs each
 * range, records the glyph quads and copies the coverage into a texture. Default keeps one result
 * for the whole process.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace qh {

namespace {
// A run of code points: {32, 95} covers 32 to 126 and {160, 224} covers 160 to 383.
struct Range {
  int first, count;
};
// ASCII, Latin-1 and Latin Extended-A, general punctuation, the euro sign.
const Range kRanges[] = {{32, 95}, {160, 224}, {0x2010, 0x18}, {0x20AC, 1}};
uint32_t Be32(const std::vector<unsigned char>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// stb_truetype trusts the table directory; a truncated or foreign file would make it read
// past the buffer. Accept only a single-font file whose tables all lie inside the bytes.
bool PlausibleSfnt(const std::vector<unsigned char>& b) {
  if (b.size() < 12) return false;
  uint32_t tag = Be32(b, 0);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
  size_t n = (size_t{b[4]} << 8) | b[5];
  // Each table record takes 16 bytes after the 12-byte header, so 10 tables need at least 172
  // bytes.
  if (n == 0 || 12 + n * 16 > b.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    // Held in 64 bits so the sum cannot wrap: in 32 bits, 0xFFFFFFF0 + 0x20 would come out as 0x10
    // and pass.
    uint64_t off = Be32(b, 12 + i * 16 + 8), len = Be32(b, 12 + i * 16 + 12);
    if (off + len > b.size()) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<Font> Font::FromTtf(const std::vector<unsigned char>& ttf, float px) {
  if (px <= 0 || !PlausibleSfnt(ttf)) return nullptr;
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return nullptr;
  const int W = 1024, H = 1024;
  std::vector<unsigned char> bitmap(static_cast<size_t>(W * H));
  stbtt_pack_context pc;
  // Wide gaps: widgets sample the atlas mipmapped, and a 1-pixel gap lets the neighbour bleed in.
  if (!stbtt_PackBegin(&pc, bitmap.data(), W, H, 0, 4, nullptr)) return nullptr;
  auto font = std::make_shared<Font>();
  for (const Range& r : kRanges) {
    std::vector<stbtt_packedchar> chars(static_cast<size_t>(r.count));
    if (!stbtt_PackFontRange(&pc, ttf.data(), 0, px, r.first, r.count, chars.data())) {
      Log::Write("font atlas too small for range " + std::to_string(r.first));
      continue;
    }
    for (int i = 0; i < r.count; ++i) {
      const stbtt_packedchar& c = chars[static_cast<size_t>(i)];
      // Code points the font lacks get no entry, so Find falls back to '?'. The space is kept in
      // any case for its advance.
      if (stbtt_FindGlyphIndex(&info, r.first + i) == 0 && r.first + i != 32) continue;
      Glyph g;
      g.x0 = c.xoff;
      g.x1 = c.xoff2;
      // The packer's offsets grow downward, so the signs flip and the edges trade places: yoff -30
      // and yoff2 5 become y1 = 30 and y0 = -5.
      g.y0 = -c.yoff2;
      g.y1 = -c.yoff;
      // The packer's rows run from the top; atlas rows run from the bottom.
      g.u0 = static_cast<float>(c.x0) / W;
      g.u1 = static_cast<float>(c.x1) / W;
      g.v0 = 1.0f - static_cast<float>(c.y1) / H;
      g.v1 = 1.0f - static_cast<float>(c.y0) / H;
      g.advance = c.xadvance;
      font->glyphs_[static_cast<uint32_t>(r.first + i)] = g;
    }
  }
  stbtt_PackEnd(&pc);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  // The vertical metrics come in unscaled font units; this factor brings them to the baked pixel
  // size.
  float scale = stbtt_ScaleForPixelHeight(&info, px);
  font->pixelHeight_ = px;
  font->ascent_ = asc * scale;
  font->descent_ = desc * scale;
  font->lineGap_ = gap * scale;
  auto tex = std::make_shared<Texture>(W, H);
  tex->name = "FontAtlas";
  auto& pix = tex->pixels32();
  // Bitmap row 0 goes to texture row H - 1, which matches the flipped v coordinates of the glyphs.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      pix[static_cast<size_t>((H - 1 - y) * W + x)] = {255, 255, 255, bitmap[static_cast<size_t>(y * W + x)]};
  tex->Apply();
  font->atlas_ = tex;
  return font;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, float px) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return nullptr;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return FromTtf(bytes, px);
}

const char* Font::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::shared_ptr<Font> Font::Default() {
  // Kept apart from the pointer so that a failed load, with its log line, is not repeated on later
  // calls.
  static bool tried = false;
  static std::shared_ptr<Font> font;
  if (!tried) {
    tried = true;
    font = FromFile(DefaultPath());
    if (!font) Log::Write(std::string("font not found or unreadable: ") + DefaultPath() + " (texts are not drawn)");
  }
  return font;
}

const Font::Glyph* Font::Find(uint32_t cp) const {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find('?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  size_t i = 0, n = s.size();
  while (i < n) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC5 starts with 110 and gives 2, while a stray
    // continuation byte such as 0x85 gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c >> 6) != 2) ok = false;
      // Each continuation byte adds six bits: 0xC5 0x82 starts at 5 and becomes 5 * 64 + 2 = 322.
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is consumed, so a valid character that begins inside the broken
      // sequence is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace qh
