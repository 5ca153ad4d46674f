#pragma once
// Plane geometry on Vec2 in 32-bit floats. Nothing here reports errors: degenerate input
// gives infinities or NaN, and callers rely on every comparison with NaN being false.
// The open/closed interval choices below decide tool entries and exits in cutting.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vec.h"

namespace qh {

class MathPoints {
 public:
  // Nearest point of the segment AB to P (NaN coordinates when A == B).
  static Vec2 GetClosestPointOnLineSegment(Vec2 A, Vec2 B, Vec2 P);
  // Index of the polyline segment nearest to newPoint; a later segment wins a tie.
  // -1 when the nearest place is (equally near as) the first point.
  // Throws std::out_of_range for an empty list.
  static int32_t GetNearestPointOfLinePoints(const std::vector<Vec2>& linePoints, Vec2 newPoint, bool isLoop);
  // Segments p0p1 and p2p3, end points included. P is written only when true.
  // Parallel or degenerate segments (collinear overlaps too) give false.
  static bool get_line_intersection(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2& P);
  // True when P2A->P2B points clockwise from P1A->P1B (strictly).
  static bool IsVectorLookAtRight(Vec2 P1A, Vec2 P1B, Vec2 P2A, Vec2 P2B);
  // Distance strictly below 0.001.
  static bool IsTheSamePoints(Vec2 a, Vec2 b);
  // Point of the infinite line PA-PB at abscissa x; infinite or NaN y for a vertical line.
  static Vec2 GetPointOnLine(Vec2 PA, Vec2 PB, float x);

  static Vec2 GetClosestPointOnCircle(Vec2 Center, float R, Vec2 Point);
  // Throws std::out_of_range for an empty list.
  static Rect GetRectForPointsGroup(const std::vector<Vec2>& points);
  // Closest pair (i of A, j of B, j != i), skipping flagged points; {0, 0} when none.
  // A skip list shorter than its point list skips nothing past its end.
  static std::array<int32_t, 2> FindClostestPointsPair(const std::vector<Vec2>& pointsA,
                                                       const std::vector<Vec2>& pointsB,
                                                       const std::vector<bool>& skipA = {},
                                                       const std::vector<bool>& skipB = {});
  // Crossing of the infinite lines a1a2 and b1b2 (zero vector for parallel lines).
  static Vec2 GetCrossPointOfTwoVectors(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2);
  // Twice the signed area of x, y, z; positive counter-clockwise.
  static float det_matrix(Vec2 x, Vec2 y, Vec2 z);
  // Proper crossing only: touching or collinear segments do not cross.
  static bool IsVectorsCrossing(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2);
  static float Abs(float a) { return a < 0 ? -a : a; }
};

}  // namespace qh
