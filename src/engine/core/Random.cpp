/*
 * A seeded generator of repeatable values: Seed fills two state words, NextU32 steps them, and the
 * other draws build on it. The same seed and order of calls give the same results.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace qh {

// Advances x in place, so the two calls in Seed yield different words.
static uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::Seed(uint64_t seed) {
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
}

uint32_t Random::NextU32() {  // xorshift128+
  uint64_t a = s_[0];
  const uint64_t b = s_[1];
  s_[0] = b;
  a ^= a << 23;
  s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
  return static_cast<uint32_t>((s_[1] + b) >> 32);
}

// Both 0 and 1 can come out, so the float Range can return max itself.
float Random::value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The span may exceed INT_MAX (a range across zero): take it in 64 bits.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

Vec2 Random::insideUnitCircle() {
  float a = Range(0.0f, 2 * Mathf::PI);
  // Area grows with the square of the radius; without the root, points would crowd the centre.
  float r = std::sqrt(value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vec3 Random::onUnitSphere() {
  // Equal slices of height cover equal sphere area, so a uniform z spreads points evenly.
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2 * Mathf::PI);
  float r = std::sqrt(1 - z * z);
  return {std::cos(a) * r, std::sin(a) * r, z};
}

}  // namespace qh
