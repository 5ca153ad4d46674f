#include "profile/WoodProfilePoint.h"

#include <cmath>

namespace qh {

WoodProfilePoint::~WoodProfilePoint() {
  // A point that only its predecessor holds would be freed from inside that one's destructor,
  // and so on down the chain: one stack frame per point (a list freed from its last point, as
  // some standard libraries do, or a run of dropped points). Take each link before letting go.
  ProfilePointPtr next = std::move(nextPoint);
  while (next && next.use_count() == 1) {
    ProfilePointPtr after = std::move(next->nextPoint);
    next = std::move(after);
  }
}

void WoodProfilePoint::SetData(const ProfilePointList& points) {
  if (points.size() < 2) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    WoodProfilePoint& P = *points[i];
    const ProfilePointPtr& N = points[i + 1];
    P.isVertical = P.position.x == N->position.x;
    if (P.isVertical) {
      P.a = 0;
      P.b = 0;
    } else {
      P.a = (N->position.y - P.position.y) / (N->position.x - P.position.x);
      P.b = P.position.y - P.position.x * P.a;
    }
    P.nextPoint = N;
  }
}

ProfilePointListPtr WoodProfilePoint::GetPointsFromPositions(const std::vector<Vec2>& positions) {
  auto list = std::make_shared<ProfilePointList>();
  list->reserve(positions.size());
  for (Vec2 p : positions) list->push_back(std::make_shared<WoodProfilePoint>(p));
  return list;
}

void WoodProfilePoint::MagnetizeToGrid(const ProfilePointList& points, Vec2 grid) {
  for (const ProfilePointPtr& p : points) {
    p->position.x -= std::fmod(p->position.x, grid.x);
    p->position.y -= std::fmod(p->position.y, grid.y);
  }
}

}  // namespace qh
