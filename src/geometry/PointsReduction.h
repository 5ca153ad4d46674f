#pragma once
// Profile simplification after a cut. Lists travel as shared pointers so that "the same
// list comes back" is observable: short lists (and short runs) are returned as the very
// object that was passed in, everything else is a new list.
#include <memory>
#include <vector>

#include "engine/core/Vec.h"

namespace qh {

using Vec2List = std::vector<Vec2>;
using Vec2ListPtr = std::shared_ptr<Vec2List>;

class PointsReduction {
 public:
  virtual ~PointsReduction() = default;

  float Tolerance = 1;

  // Keeps five points at each end untouched and simplifies the middle through GetReducePoints.
  // Fewer than 15 points: the same list object. A null list gives null.
  Vec2ListPtr ReducePoints(const Vec2ListPtr& points);
  // Convenience for callers holding plain vectors.
  Vec2List ReducePoints(const Vec2List& points) { return *ReducePoints(std::make_shared<Vec2List>(points)); }

  // The middle run; the base class keeps it as it is (the same object).
  virtual Vec2ListPtr GetReducePoints(const Vec2ListPtr& points);
};

class DouglasPeuckerPointsReduction : public PointsReduction {
 public:
  Vec2ListPtr GetReducePoints(const Vec2ListPtr& points) override;
  float GetTolerance() const { return Tolerance * 0.001f; }

  // Null for null; fewer than 3 points: the same list; otherwise a new list of the kept points.
  static Vec2ListPtr DouglasPeuckerReduction(const Vec2ListPtr& Points, float Tolerance);
  // Recursive step on [firstPoint, lastPoint]; appends kept indices.
  static void DouglasPeuckerReduction(const Vec2List& points, int firstPoint, int lastPoint, float tolerance,
                                      std::vector<int>& pointIndexsToKeep);
  // Index of the point of points[firstPoint .. lastPoint - 1] farthest from the chord between
  // the two (the first of equal ones; 0 when none lies off it), its distance in maxDistance.
  static int Farthest(const Vec2List& points, int firstPoint, int lastPoint, float& maxDistance);
  // The same over points[from .. to - 1] only, against the same chord.
  static int Farthest(const Vec2List& points, int firstPoint, int lastPoint, int from, int to, float& maxDistance);
  // Distance of Point from the line Point1-Point2 (area over base); inf/NaN when Point1 == Point2.
  static float PerpendicularDistance(Vec2 Point1, Vec2 Point2, Vec2 Point);
};

}  // namespace qh
