#include "geometry/PointsReduction.h"

#include <algorithm>
#include <cmath>

namespace qh {

namespace {

constexpr size_t kProtected = 5;  // points at each end that are never simplified

// The six products are taken in double precision: in single precision their sum cancels down
// to its rounding errors on short chords away from the origin (a point 0.0016 from a chord
// 0.005 long at x = 4.8 read as 0.001), and the simplification would move the outline farther
// than its limit. Products of floats are exact in double.
float TriangleArea(Vec2 Point1, Vec2 Point2, Vec2 Point) {
  const double x1 = Point1.x, y1 = Point1.y, x2 = Point2.x, y2 = Point2.y, x = Point.x, y = Point.y;
  return static_cast<float>(std::fabs(0.5 * (x1 * y2 + x2 * y + x * y1 - x2 * y1 - x * y2 - x1 * y)));
}

float ChordLength(Vec2 Point1, Vec2 Point2) {
  return std::sqrt((Point1.x - Point2.x) * (Point1.x - Point2.x) + (Point1.y - Point2.y) * (Point1.y - Point2.y));
}

}  // namespace

Vec2ListPtr PointsReduction::ReducePoints(const Vec2ListPtr& points) {
  if (!points || points->size() < 15) return points;
  const Vec2List& p = *points;
  auto middle = std::make_shared<Vec2List>(p.begin() + kProtected, p.end() - kProtected);
  Vec2ListPtr reduced = GetReducePoints(middle);
  auto out = std::make_shared<Vec2List>();
  out->reserve(2 * kProtected + (reduced ? reduced->size() : 0));
  out->insert(out->end(), p.begin(), p.begin() + kProtected);
  if (reduced) out->insert(out->end(), reduced->begin(), reduced->end());
  out->insert(out->end(), p.end() - kProtected, p.end());
  return out;
}

Vec2ListPtr PointsReduction::GetReducePoints(const Vec2ListPtr& points) { return points; }

Vec2ListPtr DouglasPeuckerPointsReduction::GetReducePoints(const Vec2ListPtr& points) {
  return DouglasPeuckerReduction(points, GetTolerance());
}

Vec2ListPtr DouglasPeuckerPointsReduction::DouglasPeuckerReduction(const Vec2ListPtr& Points, float Tolerance) {
  if (!Points) return nullptr;
  const Vec2List& p = *Points;
  if (p.size() < 3) return Points;

  const int count = static_cast<int>(p.size());
  std::vector<int> keep;
  keep.reserve(p.size());
  keep.push_back(0);
  keep.push_back(count - 1);
  // The chord must end on a point other than the first; a tail repeating the first point
  // is left out of the search (its last index is kept all the same).
  int last = count - 1;
  while (last > 0 && p[0] == p[last]) --last;
  // The shortened chord's end is a real vertex of the run: keep it as well.
  if (last > 0 && last < count - 1) keep.push_back(last);
  // last == 0: every point equals the first; the result is the first and the last point.
  if (last > 0) DouglasPeuckerReduction(p, 0, last, Tolerance, keep);

  std::sort(keep.begin(), keep.end());
  auto out = std::make_shared<Vec2List>();
  out->reserve(keep.size());
  for (int i : keep) out->push_back(p[static_cast<size_t>(i)]);
  return out;
}

int DouglasPeuckerPointsReduction::Farthest(const Vec2List& points, int firstPoint, int lastPoint,
                                            float& maxDistance) {
  return Farthest(points, firstPoint, lastPoint, firstPoint, lastPoint, maxDistance);
}

int DouglasPeuckerPointsReduction::Farthest(const Vec2List& points, int firstPoint, int lastPoint, int from, int to,
                                            float& maxDistance) {
  maxDistance = 0;
  int indexFarthest = 0;
  const Vec2 p1 = points[static_cast<size_t>(firstPoint)], p2 = points[static_cast<size_t>(lastPoint)];
  // PerpendicularDistance with the chord's length taken once: the same figures.
  const float bottom = ChordLength(p1, p2);
  // The distance grows with the area (rounding keeps the order), so an area no larger than the
  // farthest one's cannot beat it and needs no division.
  float maxArea = 0;
  for (int i = from; i < to; ++i) {
    const float area = TriangleArea(p1, p2, points[static_cast<size_t>(i)]);
    if (area <= maxArea) continue;
    float d = area / bottom * 2;
    if (d > maxDistance) {  // NaN never wins
      maxDistance = d;
      maxArea = area;
      indexFarthest = i;
    }
  }
  return indexFarthest;
}

void DouglasPeuckerPointsReduction::DouglasPeuckerReduction(const Vec2List& points, int firstPoint, int lastPoint,
                                                            float tolerance, std::vector<int>& pointIndexsToKeep) {
  float maxDistance = 0;
  const int indexFarthest = Farthest(points, firstPoint, lastPoint, maxDistance);
  // The chord's own start lies on the chord; on a very short chord rounding can still give it
  // a distance above the tolerance, and choosing it would repeat this very step for ever.
  if (maxDistance > tolerance && indexFarthest != 0 && indexFarthest != firstPoint) {
    pointIndexsToKeep.push_back(indexFarthest);
    DouglasPeuckerReduction(points, firstPoint, indexFarthest, tolerance, pointIndexsToKeep);
    DouglasPeuckerReduction(points, indexFarthest, lastPoint, tolerance, pointIndexsToKeep);
  }
}


float DouglasPeuckerPointsReduction::PerpendicularDistance(Vec2 Point1, Vec2 Point2, Vec2 Point) {
  return TriangleArea(Point1, Point2, Point) / ChordLength(Point1, Point2) * 2;
}

}  // namespace qh
