#include "painting/TexturePainting.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QH_PAINT_AVX2 1
#endif

namespace qh {

namespace {

uint8_t ToByte(float channel) {
  float v = channel * 255.0f;
  if (!(v > 0)) return 0;  // also not-a-number
  if (v >= 255.0f) return 255;
  return static_cast<uint8_t>(static_cast<int>(v));
}

// A mixed byte: old + (new - old) * t, truncated (the value never leaves [0, 255]).
uint8_t MixByte(int old, int target, float t) {
  const double v = static_cast<double>(old) + static_cast<double>(target - old) * static_cast<double>(t);
  return static_cast<uint8_t>(static_cast<int>(v));
}

// The band is drawn in every frame of a drag, so the mix runs in 16-bit fixed point where
// that gives exactly the bytes above: o + ((2 (n - o) F) >> 16) with F = t in 1/32768ths.
// Checked per colour against all 256 old values; where it differs the table is used.
struct MixPlan {
  uint8_t bytes[4] = {0, 0, 0, 0};
  float t = -1;
  uint8_t table[4][256];
  int16_t factor = 0;
  bool exact = false;  // the fixed-point form gives the table's bytes
};

// Drags repeat one colour: the plan of the last one is kept.
const MixPlan& PlanFor(const uint8_t (&bytes)[4], float t) {
  static MixPlan plan;
  if (t == plan.t && std::memcmp(bytes, plan.bytes, 4) == 0) return plan;
  std::memcpy(plan.bytes, bytes, 4);
  plan.t = t;
  for (int c = 0; c < 4; ++c)
    for (int o = 0; o < 256; ++o) plan.table[c][o] = MixByte(o, bytes[c], t);
  plan.factor = static_cast<int16_t>(std::min(32767.0, std::floor(static_cast<double>(t) * 32768.0)));
  plan.exact = t < 1;
  for (int c = 0; c < 4 && plan.exact; ++c)
    for (int o = 0; o < 256; ++o)
      if (o + ((2 * (bytes[c] - o) * plan.factor) >> 16) != plan.table[c][o]) {
        plan.exact = false;
        break;
      }
  return plan;
}

void MixRowTable(uint8_t* row, size_t count, const uint8_t (&table)[4][256]) {
  for (size_t i = 0; i < count; i += 4) {
    row[i] = table[0][row[i]];
    row[i + 1] = table[1][row[i + 1]];
    row[i + 2] = table[2][row[i + 2]];
    row[i + 3] = table[3][row[i + 3]];
  }
}

#if defined(__SSE2__)
// 16 bytes (4 pixels) at p, mixed.
inline __m128i MixedSse2(const uint8_t* p, __m128i target, __m128i factor) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
  const __m128i qlo = _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(target, lo), 1), factor);
  const __m128i qhi = _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(target, hi), 1), factor);
  return _mm_packus_epi16(_mm_add_epi16(lo, qlo), _mm_add_epi16(hi, qhi));
}
#endif

#if defined(__SSE2__)
// Mixes `count` bytes (at least 16) of `rows` rows `stride` bytes apart. The last 16 bytes of
// a row are mixed from their old values first and stored last: that block overlaps bytes the
// loop mixes, and a byte's result depends only on its old value.
void MixRectSse2(uint8_t* first, size_t stride, int rows, size_t count, const MixPlan& m) {
  const uint8_t* b = m.bytes;
  const __m128i target = _mm_setr_epi16(b[0], b[1], b[2], b[3], b[0], b[1], b[2], b[3]);
  const __m128i factor = _mm_set1_epi16(m.factor);
  const size_t lastAt = count - 16;
  for (int y = 0; y < rows; ++y) {
    uint8_t* row = first + static_cast<size_t>(y) * stride;
    const __m128i last = MixedSse2(row + lastAt, target, factor);
    for (size_t i = 0; i < lastAt; i += 16)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), MixedSse2(row + i, target, factor));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + lastAt), last);
  }
}
#endif

#if defined(QH_PAINT_AVX2)
// The same 32 bytes at a time where the processor has AVX2 (count at least 32); the unpacks
// and the pack work within each 16-byte half, so the byte order is kept.
__attribute__((target("avx2"))) inline __m256i MixedAvx2(const uint8_t* p, __m256i target, __m256i factor) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i lo = _mm256_unpacklo_epi8(v, zero), hi = _mm256_unpackhi_epi8(v, zero);
  const __m256i qlo = _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(target, lo), 1), factor);
  const __m256i qhi = _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(target, hi), 1), factor);
  return _mm256_packus_epi16(_mm256_add_epi16(lo, qlo), _mm256_add_epi16(hi, qhi));
}

__attribute__((target("avx2"))) void MixRectAvx2(uint8_t* first, size_t stride, int rows, size_t count,
                                                 const MixPlan& m) {
  const uint8_t* b = m.bytes;
  const __m256i target = _mm256_setr_epi16(b[0], b[1], b[2], b[3], b[0], b[1], b[2], b[3], b[0], b[1], b[2], b[3],
                                           b[0], b[1], b[2], b[3]);
  const __m256i factor = _mm256_set1_epi16(m.factor);
  const size_t lastAt = count - 32;
  for (int y = 0; y < rows; ++y) {
    uint8_t* row = first + static_cast<size_t>(y) * stride;
    const __m256i last = MixedAvx2(row + lastAt, target, factor);
    for (size_t i = 0; i < lastAt; i += 32)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), MixedAvx2(row + i, target, factor));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + lastAt), last);
  }
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

void MixRowScalar(uint8_t* row, size_t count, const MixPlan& m) {
  for (size_t i = 0; i < count; ++i) {
    const int o = row[i];
    row[i] = static_cast<uint8_t>(o + ((2 * (m.bytes[i & 3] - o) * m.factor) >> 16));
  }
}

void MixRectFixed(uint8_t* first, size_t stride, int rows, size_t count, const MixPlan& m) {
#if defined(QH_PAINT_AVX2)
  if (count >= 32 && HasAvx2()) return MixRectAvx2(first, stride, rows, count, m);
#endif
#if defined(__SSE2__)
  if (count >= 16) return MixRectSse2(first, stride, rows, count, m);
#endif
  for (int y = 0; y < rows; ++y) MixRowScalar(first + static_cast<size_t>(y) * stride, count, m);
}

}  // namespace

void TexturePainting::Apply() {
  if (texture) texture->Apply();
}

void TexturePainting::ApplyColumns(int x, int w) {
  if (texture) texture->ApplyRegion(x, 0, w, texture->height());
}

void TexturePainting::FillColor(const Rgba& color) {
  if (!texture) return;
  texture->Fill(Rgba32::From(color));
}

void TexturePainting::FillColor(const TexturePtr& texture, const Rgba& color) {
  TexturePainting p(texture);
  p.FillColor(color);
  p.Apply();
}

void TexturePainting::ReplaceTexture(const Texture& source) {
  if (!texture) return;
  if (source.width() == texture->width() && source.height() == texture->height()) {
    if (source.format() == texture->format())
      texture->pixels32() = source.pixels32();
    else
      texture->SetPixels32(source.GetPixels32());
    return;
  }
  Texture scaled = source;
  scaled.ResizeBilinear(texture->width(), texture->height());
  texture->SetPixels32(scaled.GetPixels32());
}

Rgba32 TexturePainting::ColorToRgba32(const Rgba& c) {
  Rgba32 cell;
  cell.r = ToByte(c.a);
  cell.g = ToByte(c.r);
  cell.b = ToByte(c.g);
  cell.a = ToByte(c.b);
  return cell;
}

Rgba TexturePainting::GetMixColor(const Rgba& A, const Rgba& B, float mix) {
  return {B.r * mix + A.r * (1 - mix), B.g * mix + A.g * (1 - mix), B.b * mix + A.b * (1 - mix), A.a + B.a};
}

void TexturePainting::DrawRectangle(int px, int py, int wx, int wy, const Rgba& color, bool mix) {
  if (!texture) return;
  const int w = texture->width(), h = texture->height();
  const int x0 = std::clamp(px, 0, w), y0 = std::clamp(py, 0, h);
  const int x1 = std::clamp(px + wx, 0, w), y1 = std::clamp(py + wy, 0, h);
  if (x1 <= x0 || y1 <= y0) return;
  // The packed cell in the texture's own byte order.
  Rgba32 cell = ColorToRgba32(color);
  if (texture->format() == TextureFormat::RGBA32) cell = {cell.g, cell.b, cell.a, cell.r};
  uint8_t bytes[4];
  std::memcpy(bytes, &cell, 4);
  uint8_t* raw = reinterpret_cast<uint8_t*>(texture->GetRawData());
  const size_t rowBytes = static_cast<size_t>(x1 - x0) * 4;
  if (!mix) {
    for (int y = y0; y < y1; ++y) {
      uint8_t* row = raw + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4;
      for (size_t i = 0; i < rowBytes; i += 4) std::memcpy(row + i, bytes, 4);
    }
    return;
  }
  const float t = std::clamp(color.a, 0.0f, 1.0f);
  const MixPlan& plan = PlanFor(bytes, t);
  uint8_t* first = raw + (static_cast<size_t>(y0) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4;
  const size_t stride = static_cast<size_t>(w) * 4;
  if (plan.exact) {
    MixRectFixed(first, stride, y1 - y0, rowBytes, plan);
    return;
  }
  for (int y = 0; y < y1 - y0; ++y) MixRowTable(first + static_cast<size_t>(y) * stride, rowBytes, plan.table);
}

void TexturePainting::CopyFromOtherTexture(const Texture& source, int px, int py, bool mix) {
  if (!texture) return;
  Texture& dst = *texture;
  const int W = dst.width(), H = dst.height();
  if (px >= W || py >= H) return;
  for (int i = 0; i < source.width(); ++i) {
    const int x = px + i;
    if (x >= W) return;  // cut off at the right edge, never wrapped
    if (x < 0) continue;
    for (int j = 0; j < source.height(); ++j) {
      int r = py + j;
      if (r >= H) {
        if (!verticalLoop) break;
        r -= H;
        if (r >= H) break;
      }
      if (r < 0) continue;
      const Rgba s = source.GetPixel(i, j);
      if (mix) {
        const Rgba d = dst.GetPixel(x, r);
        dst.SetPixel(x, r, GetMixColor(d, s, s.a));
      } else {
        dst.SetPixel(x, r, s);
      }
    }
  }
}

}  // namespace qh
