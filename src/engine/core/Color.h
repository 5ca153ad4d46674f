/*
 * Colours in two forms: floats for arithmetic, which may leave 0..1, and bytes for compact
 * storage, with conversions both ways.
 */
#pragma once
#include <cstdint>

namespace qh {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  // Alpha is scaled and added like the other channels, so weighted sums of colours blend opacity
  // too.
  constexpr Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Rgba operator+(const Rgba& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // t is not clamped; values outside 0..1 extrapolate.
  static Rgba Lerp(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Rgba white() { return {1, 1, 1, 1}; }
  static constexpr Rgba black() { return {0, 0, 0, 1}; }
  static constexpr Rgba clear() { return {0, 0, 0, 0}; }
};

struct Rgba32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Rgba32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  static Rgba32 From(const Rgba& c);
  Rgba ToRgba() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

inline Rgba32 Rgba32::From(const Rgba& c) {
  auto q = [](float v) -> uint8_t {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5, then 128. Clamping
    // first keeps the result within a byte.
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
  };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace qh
