// The turned blank the benchmarks share: so that their figures compare, they all cut, rebuild
// and score the same shape.
#pragma once

#include <cmath>
#include <vector>

#include "engine/core/Vec.h"

namespace qhbench {

// The height of the wavy mantle at x, for a blank `height` tall.
inline float MantleY(float x, float height) {
  return -height + 0.4f * std::sin(x * 2.1f) * std::sin(x * 0.7f);
}

// End faces of five points each and a wavy mantle between them: `points` points in all.
inline std::vector<qh::Vec2> TurnedProfile(int points, float width, float height) {
  std::vector<qh::Vec2> p;
  for (int i = 0; i < 5; ++i) p.push_back({0, -height * static_cast<float>(i) / 5});
  const int mantle = points - 10;
  for (int i = 0; i < mantle; ++i) {
    const float x = width * static_cast<float>(i) / static_cast<float>(mantle - 1);
    p.push_back({x, MantleY(x, height)});
  }
  for (int i = 1; i <= 5; ++i) p.push_back({width, -height * static_cast<float>(5 - i) / 5});
  return p;
}

// The usual bench piece: 60 points, as after some cutting.
inline std::vector<qh::Vec2> SixtyPointProfile(float width, float height) {
  return TurnedProfile(60, width, height);
}

}  // namespace qhbench
