/*
 * Answers distance, crossing and side questions about points, segments and lines. The methods are
 * stateless; the polyline search builds on the segment projection, and the strict crossing test on
 * the signs of det_matrix. Several methods divide first and rely on later comparisons to reject
 * infinities and NaN, so rewriting a condition into its apparent opposite can change the result.
 */
#include "geometry/MathPoints.h"

#include <cmath>
#include <limits>

namespace qh {

Vec2 MathPoints::GetClosestPointOnLineSegment(Vec2 A, Vec2 B, Vec2 P) {
  Vec2 ap = P - A;
  Vec2 ab = B - A;
  // t is the projection of P as a share of AB: for A (0, 0), B (10, 0) and P (3, 4) it is 30 /
  // 100, giving (3, 0).
  float t = Vec2::Dot(ap, ab) / ab.sqrMagnitude();
  if (t < 0) return A;
  if (t > 1) return B;
  return A + ab * t;
}

int32_t MathPoints::GetNearestPointOfLinePoints(const std::vector<Vec2>& linePoints, Vec2 newPoint, bool isLoop) {
  Vec2 first = linePoints.at(0);
  float best = std::numeric_limits<float>::max();
  int32_t index = -1;
  const size_t n = linePoints.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 candidate;
    if (isLoop || i + 1 < n) {
      Vec2 next = i + 1 < n ? linePoints[i + 1] : linePoints[0];
      candidate = GetClosestPointOnLineSegment(linePoints[i], next, newPoint);
    } else {
      // The last point of an open line starts no segment and competes as a bare point.
      candidate = linePoints[i];
    }
    float d = Vec2::Distance(candidate, newPoint);
    // A NaN distance from two equal neighbouring points fails this test, so such a segment is
    // passed over.
    if (d <= best) {
      best = d;
      index = static_cast<int32_t>(i);
    }
  }
  return best < Vec2::Distance(first, newPoint) ? index : -1;
}

bool MathPoints::get_line_intersection(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2& P) {
  Vec2 s1 = p1 - p0;
  Vec2 s2 = p3 - p2;
  float den = s1.x * s2.y - s1.y * s2.x;
  float t = ((p0.y - p2.y) * s2.x - (p0.x - p2.x) * s2.y) / den;
  // Parallel segments make den zero and t infinite or NaN. The negated form rejects NaN too, which
  // t < 0 || t > 1 would let through.
  if (!(t >= 0 && t <= 1)) return false;
  float u = (s1.x * (p0.y - p2.y) - s1.y * (p0.x - p2.x)) / den;
  if (!(u >= 0 && u <= 1)) return false;
  P = p0 + s1 * t;
  return true;
}

bool MathPoints::IsVectorLookAtRight(Vec2 P1A, Vec2 P1B, Vec2 P2A, Vec2 P2B) {
  Vec2 u = P1B - P1A;
  Vec2 v = P2B - P2A;
  // With y up, u = (1, 0) and v = (0, -1) give -1, so true; parallel directions give 0 and false.
  return u.x * v.y - u.y * v.x < 0;
}

bool MathPoints::IsTheSamePoints(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < 0.001f; }

Vec2 MathPoints::GetPointOnLine(Vec2 PA, Vec2 PB, float x) {
  float slope = (PB.y - PA.y) / (PB.x - PA.x);
  return {x, PA.y + (x - PA.x) * slope};
}

Vec2 MathPoints::GetClosestPointOnCircle(Vec2 Center, float R, Vec2 Point) {
  float d = Vec2::Distance(Center, Point);
  // The centre has no direction to the rim, so it is returned itself.
  if (d == 0) return Center;
  return Center + (Point - Center) / d * R;
}

Rect MathPoints::GetRectForPointsGroup(const std::vector<Vec2>& points) {
  Vec2 p0 = points.at(0);
  // The initial 0.1 keeps the rectangle from having zero size for a single point or an upright or
  // level row.
  float xMin = p0.x, xMax = p0.x + 0.1f, yMin = p0.y, yMax = p0.y + 0.1f;
  for (Vec2 p : points) {
    if (p.x < xMin) xMin = p.x;
    if (p.x > xMax) xMax = p.x;
    if (p.y < yMin) yMin = p.y;
    if (p.y > yMax) yMax = p.y;
  }
  return {xMin, yMin, xMax - xMin, yMax - yMin};
}

std::array<int32_t, 2> MathPoints::FindClostestPointsPair(const std::vector<Vec2>& pointsA,
                                                          const std::vector<Vec2>& pointsB,
                                                          const std::vector<bool>& skipA,
                                                          const std::vector<bool>& skipB) {
  std::array<int32_t, 2> result{0, 0};
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < pointsA.size(); ++i) {
    if (i < skipA.size() && skipA[i]) continue;
    for (size_t j = 0; j < pointsB.size(); ++j) {
      // Skipping equal indices lets one list be passed as both arguments without pairing a point
      // with itself.
      if (j == i || (j < skipB.size() && skipB[j])) continue;
      float d = Vec2::Distance(pointsA[i], pointsB[j]);
      if (d < best) {
        best = d;
        result = {static_cast<int32_t>(i), static_cast<int32_t>(j)};
      }
    }
  }
  return result;
}

Vec2 MathPoints::GetCrossPointOfTwoVectors(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
  float m1 = (a2.y - a1.y) / (a2.x - a1.x);
  float m2 = (b2.y - b1.y) / (b2.x - b1.x);
  // The slope of a vertical line is infinite, so each of these branches uses only the other line's
  // slope.
  if (a1.x == a2.x) return {a1.x, b1.y + (a1.x - b1.x) * m2};
  if (b1.x == b2.x) return {b2.x, a2.y + m1 * (b2.x - a2.x)};
  if (m1 == m2) return Vec2::zero();
  // Lines (0, 0)-(2, 2) and (0, 4)-(4, 0) have slopes 1 and -1, so x = 4 / 2 = 2 and y = 2.
  float x = (b1.y + a1.x * m1 - b1.x * m2 - a1.y) / (m1 - m2);
  return {x, a1.y + m1 * (x - a1.x)};
}

float MathPoints::det_matrix(Vec2 x, Vec2 y, Vec2 z) {
  return x.x * y.y + y.x * z.y + x.y * z.x - y.y * z.x - x.x * z.y - x.y * y.x;
}

bool MathPoints::IsVectorsCrossing(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
  // Zero counts as neither side, so an end point lying on the other line means no crossing.
  auto opposite = [](float p, float q) { return (p > 0 && q < 0) || (p < 0 && q > 0); };
  return opposite(det_matrix(a1, b1, b2), det_matrix(a2, b1, b2)) &&
         opposite(det_matrix(a1, a2, b1), det_matrix(a1, a2, b2));
}

}  // namespace qh
