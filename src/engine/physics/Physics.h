#pragma once
// Ray casts against the colliders of the loaded scenes, and the world's gravity.
#include <limits>

#include "engine/core/Ray.h"
#include "engine/physics/Collider.h"

namespace qh {

class Engine;

struct Physics {
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kAllLayers = -1;
  // Every layer but "ignore ray cast".
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  static inline Vec3 gravity{0, -9.81f, 0};

  // The nearest hit among the enabled colliders of active objects on the mask's layers, at
  // most maxDistance along the ray (whose direction need not be unit length). Uses the
  // current engine; false when there is none, or for a zero direction.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  static bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
};

}  // namespace qh
