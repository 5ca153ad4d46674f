#pragma once
#include <cmath>

#include "engine/core/Vec.h"

namespace qh {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float d) const { return origin + direction * d; }
};

struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;  // plane: dot(normal, p) + distance = 0
  Plane() = default;
  Plane(Vec3 n, Vec3 point) : normal(n.normalized()), distance(-Vec3::Dot(normal, point)) {}
  // False when the ray is parallel to the plane or meets it behind its origin.
  bool Raycast(const Ray& ray, float& enter) const {
    float vdot = Vec3::Dot(ray.direction, normal);
    float ndot = -Vec3::Dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-12f) {
      enter = 0;
      return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
  }
};

}  // namespace qh
