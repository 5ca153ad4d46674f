#pragma once
// Seedable random numbers (one generator per engine; tests seed it).
#include <cstdint>

#include "engine/core/Vec.h"

namespace qh {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  float value();                          // [0, 1]
  float Range(float min, float max);      // [min, max]
  int Range(int min, int maxExclusive);   // [min, maxExclusive)
  Vec2 insideUnitCircle();
  Vec3 onUnitSphere();

 private:
  uint64_t s_[2];
};

}  // namespace qh
