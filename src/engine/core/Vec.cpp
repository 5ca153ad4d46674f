/*
 * Gets the angle from the arccosine of the normalised dot product, and gives 0 when the product of
 * the lengths is nearly zero.
 */
#include "engine/core/Vec.h"

#include <algorithm>

#include "engine/core/Mathf.h"

namespace qh {

float Vec2::Angle(Vec2 from, Vec2 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

}  // namespace qh
