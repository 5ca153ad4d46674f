#pragma once
// A count that moves whenever scene objects come or go, gain components, turn on or off or
// change parent. Lookups made every frame (the cameras to draw, the renderers on a layer)
// keep what they found until it moves.
#include <cstdint>

namespace qh {

inline uint64_t& HierarchyVersionCounter() {
  static uint64_t version = 1;
  return version;
}
inline uint64_t HierarchyVersion() { return HierarchyVersionCounter(); }
inline void BumpHierarchyVersion() { ++HierarchyVersionCounter(); }

}  // namespace qh
