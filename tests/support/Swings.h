#pragma once
// Counting the light and dark bands of a picture along a line: rings, grain, stripes.
#include <algorithm>
#include <vector>

namespace qh::testing {

// Swings of a brightness trace about its own moving average (HALF samples either side), counted
// with hysteresis so that noise a few levels deep does not count.
inline int Swings(const std::vector<float>& trace, int half, float hysteresis) {
  const int n = static_cast<int>(trace.size());
  int count = 0, last = 0;
  for (int i = 0; i < n; ++i) {
    float avg = 0;
    int m = 0;
    for (int j = std::max(0, i - half); j <= std::min(n - 1, i + half); ++j, ++m) avg += trace[static_cast<size_t>(j)];
    const float diff = trace[static_cast<size_t>(i)] - avg / static_cast<float>(m);
    const int sign = diff > hysteresis ? 1 : (diff < -hysteresis ? -1 : 0);
    if (sign != 0 && last != 0 && sign != last) ++count;
    if (sign != 0) last = sign;
  }
  return count;
}

}  // namespace qh::testing
