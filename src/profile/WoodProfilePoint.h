#pragma once
// One vertex of the profile polyline together with the line of the segment that starts at it.
// Points are shared: the Front/Right orientation list holds the very objects of Points.
#include <memory>
#include <vector>

#include "engine/core/Vec.h"
#include "profile/ProfilePointList.h"

namespace qh {

using ProfilePointListPtr = std::shared_ptr<ProfilePointList>;

class WoodProfilePoint {
 public:
  WoodProfilePoint() = default;
  explicit WoodProfilePoint(Vec2 p) : position(p) {}
  // The preceding point is accepted for symmetry with callers and not used.
  WoodProfilePoint(Vec2 p, const ProfilePointPtr& previous) : position(p) {}
  WoodProfilePoint(const WoodProfilePoint&) = default;
  WoodProfilePoint& operator=(const WoodProfilePoint&) = default;
  // Frees a chain of points held only through their links one after the other, not nested.
  ~WoodProfilePoint();

  Vec2 position;
  // Segment to the next point lies on y = a*x + b; both 0 when vertical.
  float a = 0;
  float b = 0;
  bool isVertical = false;
  // Set by SetData; a point that became the last of a list keeps its old one. Profiles run
  // left to right, so these links never form a cycle.
  ProfilePointPtr nextPoint;
  bool isVirtual = false;

  // Writes the segment data of every point but the last; fewer than two points: nothing.
  static void SetData(const ProfilePointList& points);
  // SetData, skipping points whose line it would write with the same bits: still linked to
  // the same next point, both positions and the line as SetData last left them.
  // A cut keeps most points and their neighbours, so most of a long profile is skipped.
  static void UpdateData(const ProfilePointList& points);
  // UpdateData over the points first .. last - 1 only (each with the point after it).
  static void UpdateData(const ProfilePointList& points, size_t first, size_t last);
  static ProfilePointListPtr GetPointsFromPositions(const std::vector<Vec2>& positions);
  // A new shared point. Cutting makes and drops some every frame; their blocks are recycled
  // rather than handed back to the heap each time.
  static ProfilePointPtr Make(Vec2 p);
  // Only a position, as a new point is: no line, no link, not auxiliary.
  bool IsBare() const;
  // Its line is what SetData gives it with next after it, and it links to next.
  bool HasLineTo(const WoodProfilePoint& next) const;
  // Snaps toward zero onto the grid (truncating remainder). Points of a profile's lists moved
  // so must be put back with ReplaceAllPoints, as a cut trusts its record of them.
  static void MagnetizeToGrid(const ProfilePointList& points, Vec2 grid);

 private:
  void SetLine(const ProfilePointPtr& next);
  // What SetData last worked the line out from and wrote (lineNext_ null: never).
  const WoodProfilePoint* lineNext_ = nullptr;
  Vec2 lineFrom_, lineTo_;
  float lineA_ = 0, lineB_ = 0;
  bool lineVertical_ = false;
};

}  // namespace qh
