#include "profile/WoodProfilePoint.h"

#include <cmath>
#include <cstring>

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

namespace {

bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void WoodProfilePoint::SetLine(const ProfilePointPtr& N) {
  isVertical = position.x == N->position.x;
  if (isVertical) {
    a = 0;
    b = 0;
  } else {
    a = (N->position.y - position.y) / (N->position.x - position.x);
    b = position.y - position.x * a;
  }
  nextPoint = N;
  lineNext_ = N.get();
  lineFrom_ = position;
  lineTo_ = N->position;
  lineA_ = a;
  lineB_ = b;
  lineVertical_ = isVertical;
}

void WoodProfilePoint::SetData(const ProfilePointList& points) {
  if (points.size() < 2) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) points[i]->SetLine(points[i + 1]);
}

void WoodProfilePoint::UpdateData(const ProfilePointList& points) {
  if (points.size() < 2) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    WoodProfilePoint& P = *points[i];
    const WoodProfilePoint* N = points[i + 1].get();
    if (P.lineNext_ != N || P.nextPoint.get() != N || !SameBits(P.lineFrom_, P.position) ||
        !SameBits(P.lineTo_, N->position) || !SameBits(P.lineA_, P.a) || !SameBits(P.lineB_, P.b) ||
        P.lineVertical_ != P.isVertical)
      P.SetLine(points[i + 1]);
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
