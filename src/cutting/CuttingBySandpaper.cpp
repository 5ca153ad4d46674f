#include "cutting/CuttingBySandpaper.h"

#include <algorithm>

#include "geometry/MathPoints.h"

namespace qh {

std::vector<Vec2> CuttingBySandpaper::GeneratePointsModifiedByTool(const ProfilePointList& profilePoints,
                                                                   const std::vector<Vec2>& toolPoints) {
  CrossPointList L = OrderedCrossPoints(profilePoints, toolPoints);
  std::vector<Vec2> positions;
  positions.reserve(profilePoints.size());
  for (const ProfilePointPtr& p : profilePoints) positions.push_back(p->position);
  if (L.size() < 2) return positions;

  const CrossPoint& first = L.front();
  const CrossPoint& last = L.back();
  const Vec2 A = first.p2, B = last.p2;
  // The chord turned a quarter counter-clockwise points into the material.
  const Vec2 n = Vec2{-(B.y - A.y), B.x - A.x}.normalized();

  // The outermost surface between the two contacts sets how far out the band sits.
  float g = 0;
  for (int32_t i = first.p3 + 1; i <= last.p3; ++i) {
    const Vec2 P = positions[static_cast<size_t>(i)];
    const Vec2 c = MathPoints::GetClosestPointOnLineSegment(A, B, P);
    const float d = Vec2::Distance(P, c);
    // Only points on the outer side of the chord count. (Stepping 0.01 outwards and asking
    // whether that leads away from the chord misreads material within 0.005 of it as outer.)
    if (d > g && Vec2::Dot(P - c, n) < 0) g = d;
  }
  const Vec2 a = A - n * g, b = B - n * g;
  const float s = force * fixedDeltaTime;
  std::vector<Vec2> band{a, a + n * s, b + n * s, b};
  // On a slanted chord the band's sides lean out past the paper. The run only holds the
  // profile near the paper, so a band reaching beyond it would miss crossings there and
  // bridge air; keep it within the paper's box.
  Vec2 lo = toolPoints.front(), hi = lo;
  for (Vec2 p : toolPoints) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  for (Vec2& p : band) p = {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
  return CuttingByTool::GeneratePointsModifiedByTool(profilePoints, band);
}

}  // namespace qh
