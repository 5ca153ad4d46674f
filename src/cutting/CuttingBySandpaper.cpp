#include "cutting/CuttingBySandpaper.h"

#include <algorithm>

#include "geometry/MathPoints.h"

namespace qh {

std::vector<Vec2> CuttingBySandpaper::GeneratePointsModifiedByTool(const ProfilePointList& profilePoints,
                                                                   const std::vector<Vec2>& toolPoints) {
  CrossPointList L = GetCrossPoints(profilePoints, toolPoints);
  auto along = [&](const CrossPoint& c) {
    return Vec2::Distance(c.p2, profilePoints[static_cast<size_t>(c.p3)]->position);
  };
  std::stable_sort(L.begin(), L.end(), [&](const CrossPoint& x, const CrossPoint& y) {
    if (x.p3 != y.p3) return x.p3 < y.p3;
    return along(x) < along(y);
  });
  L = DeleteNotImportetCrossPoints(L, profilePoints, toolPoints);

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
    if (d > g && d < Vec2::Distance(P - n * 0.01f, c)) g = d;
  }
  const Vec2 a = A - n * g, b = B - n * g;
  const float s = force * fixedDeltaTime;
  const std::vector<Vec2> band{a, a + n * s, b + n * s, b};
  return CuttingByTool::GeneratePointsModifiedByTool(profilePoints, band);
}

}  // namespace qh
