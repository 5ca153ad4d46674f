/*
 * Compares blank sizes and profile points with fixed limits and words the first breach it finds as
 * a message, with the limits themselves still allowed.
 */
#include "profile/BlankLimits.h"

#include <cmath>

#include "engine/io/InvariantNumber.h"

namespace qh::BlankLimits {

namespace {

std::string Range() {
  return InvariantNumber::FormatFloat(kMinSize) + " to " + InvariantNumber::FormatFloat(kMaxSize);
}

}  // namespace

std::string SizeFault(const char* what, float value) {
  if (value >= kMinSize && value <= kMaxSize) return {};  // false for NaN
  return std::string(what) + " " + InvariantNumber::FormatFloat(value) + " is outside " + Range();
}

std::string PointsFault(const std::vector<Vec2>& points) {
  // Tested first, so an oversized list is refused without visiting its points.
  if (points.size() > kMaxPoints)
    return std::to_string(points.size()) + " profile points are more than the " + std::to_string(kMaxPoints) +
           " a piece may have";
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2& p = points[i];
    // Written as a negated "within" because comparisons with NaN are false: NaN and infinity are
    // refused, −20 passes and 20.5 does not.
    if (!(std::fabs(p.x) <= kMaxSize && std::fabs(p.y) <= kMaxSize))
      return "profile point " + std::to_string(i) + " (" + InvariantNumber::FormatFloat(p.x) + ", " +
             InvariantNumber::FormatFloat(p.y) + ") is not within " + InvariantNumber::FormatFloat(kMaxSize) +
             " of the axis";
  }
  return {};
}

}  // namespace qh::BlankLimits
