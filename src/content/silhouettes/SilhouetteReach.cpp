#include "content/silhouettes/SilhouetteReach.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace qh {

float OutlineRadiusAt(const std::vector<Vec2>& pts, float x) {
  float r = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[i + 1];
    const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    if (x < lo || x > hi) continue;
    if (a.x == b.x) {
      r = std::max(r, std::max(-a.y, -b.y));
    } else {
      const float t = (x - a.x) / (b.x - a.x);
      r = std::max(r, -(a.y + (b.y - a.y) * t));
    }
  }
  return r;
}

namespace {

// Sliding extreme over windows of k + 1 samples: out[i] = best of in[i .. i + k].
template <typename Better>
std::vector<float> SlidingBest(const std::vector<float>& in, size_t k, Better better) {
  std::vector<float> out(in.size());
  std::deque<size_t> q;
  for (size_t j = in.size(); j-- > 0;) {
    while (!q.empty() && !better(in[q.back()], in[j])) q.pop_back();
    q.push_back(j);
    while (q.front() > j + k) q.pop_front();
    out[j] = in[q.front()];
  }
  return out;
}

}  // namespace

SilhouetteReach MeasureSilhouetteReach(const std::vector<Vec2>& outline, float chiselWidth) {
  SilhouetteReach r;
  if (outline.size() < 2) return r;
  r.startsOnAxis = std::fabs(outline.front().y) < 1e-6f;
  r.endsOnAxis = std::fabs(outline.back().y) < 1e-6f;
  r.forwardOnly = true;
  r.minX = r.maxX = outline.front().x;
  r.minInnerRadius = 1e9f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 p = outline[i];
    r.minX = std::min(r.minX, p.x);
    r.maxX = std::max(r.maxX, p.x);
    r.maxRadius = std::max(r.maxRadius, -p.y);
    if (i > 0 && p.x < outline[i - 1].x - 1e-6f) r.forwardOnly = false;
  }
  // Between the end faces: from the first point off the left face to the last one off the
  // right face; the faces' own tops may come to a point.
  size_t first = 1, last = outline.size() - 1;
  while (first < outline.size() && outline[first].x == outline[0].x) ++first;
  while (last > 0 && outline[last - 1].x == outline.back().x) --last;
  for (size_t i = first; i < last; ++i) r.minInnerRadius = std::min(r.minInnerRadius, -outline[i].y);
  if (first >= last) r.minInnerRadius = 0;
  if (!r.forwardOnly) return r;

  // Radii on a fine grid reaching a chisel's width beyond both ends, where there is no wood.
  const float dx = 0.0025f;
  const size_t k = static_cast<size_t>(std::lround(chiselWidth / dx));
  const float x0 = r.minX - chiselWidth;
  const size_t n = static_cast<size_t>(std::ceil((r.maxX - r.minX + 2 * chiselWidth) / dx)) + 1;
  std::vector<float> radius(n);
  for (size_t i = 0; i < n; ++i) radius[i] = OutlineRadiusAt(outline, x0 + static_cast<float>(i) * dx);
  // A square end over samples i .. i + k stops at the highest radius under it; the wood left
  // at a sample is the lowest stop of all the placements that cover it.
  std::vector<float> stop = SlidingBest(radius, k, [](float a, float b) { return a > b; });
  std::vector<float> reversed(stop.rbegin(), stop.rend());
  std::vector<float> leftRev = SlidingBest(reversed, k, [](float a, float b) { return a < b; });
  for (size_t i = k; i + k < n; ++i) {  // only over the piece
    const float left = leftRev[n - 1 - i];  // lowest stop of placements starting at i - k .. i
    const float excess = left - radius[i];
    if (excess > r.grooveExcess) {
      r.grooveExcess = excess;
      r.grooveExcessX = x0 + static_cast<float>(i) * dx;
    }
  }
  return r;
}

}  // namespace qh
