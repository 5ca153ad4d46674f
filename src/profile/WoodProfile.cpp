#include "profile/WoodProfile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace qh {

namespace {

WoodProfile::MaterialLookup materialLookup = nullptr;

// A profile outside any scene (a record being prepared) still looks materials up in the
// running engine, if there is one.
SceneObject* FindActiveObject(const Component& c, const std::string& name) {
  if (c.sceneObject() && c.sceneObject()->scene()) return c.engine().Find(name);
  if (Engine* e = Engine::current()) return e->Find(name);
  return nullptr;
}

}  // namespace

void WoodProfile::Start() {
  if (Points->empty()) GenerateStartPoints(5);
  WoodProfilePoint::SetData(*Points);
  SetOrientationPoints();
}

void WoodProfile::ReplaceAllPoints(const std::vector<Vec2>& positions) {
  Points = WoodProfilePoint::GetPointsFromPositions(positions);
  WoodProfilePoint::SetData(*Points);
  SetOrientationPoints();
}

void WoodProfile::GenerateStartPoints(int32_t wallPoints) {
  const float W = Width, H = Height;
  const int32_t n = wallPoints;
  std::vector<Vec2> p;
  p.reserve(static_cast<size_t>(2 * (n > 0 ? n : 0) + 2));
  for (int32_t i = 0; i < n; ++i) p.push_back({0, -H * static_cast<float>(i) / static_cast<float>(n)});
  p.push_back({0, -H});
  p.push_back({W, -H});
  for (int32_t i = 1; i <= n; ++i) p.push_back({W, -H * static_cast<float>(n - i) / static_cast<float>(n)});
  ReplaceAllPoints(p);
}

std::vector<Vec2> WoodProfile::GetProfilePoints(bool world) const {
  std::vector<Vec2> out;
  out.reserve(OrientatedPoints->size());
  const bool toWorld = world && sceneObject();
  for (const ProfilePointPtr& p : *OrientatedPoints) {
    if (toWorld)
      out.push_back(transform().TransformPoint(Vec3{p->position.x, p->position.y, 0}).xy());
    else
      out.push_back(p->position);
  }
  return out;
}

void WoodProfile::CopyToWoodProfile(WoodProfile& other) const {
  other.Width = Width;
  other.Height = Height;
  other.Points = Points;
  other.WoodMaterial = WoodMaterial;
}

namespace {

// What the extremes are made of: the least y of all points, and the x span of those below the axis.
void SetExtremes(bool anyPoint, float minY, bool anyBelow, float minX, float maxX, float width, Vec3 origin,
                 float& minGlX, float& maxGlX, float& maxGlY) {
  // Nothing below the axis (an empty or fully parted profile): report the blank's span, so
  // that whatever follows the extremes stays over the piece and never divides by a zero range.
  if (!anyBelow) {
    minX = 0;
    maxX = width;
  }
  minGlX = origin.x + minX;
  maxGlX = origin.x + maxX;
  // No points at all: the axis.
  maxGlY = origin.y + (anyPoint ? minY : 0.0f);
}

template <class PositionAt>
void Extremes(size_t count, PositionAt at, float width, Vec3 origin, float& minGlX, float& maxGlX, float& maxGlY) {
  bool anyBelow = false;
  float minX = 0, maxX = 0;
  bool anyPoint = false;
  float minY = 0;
  for (size_t i = 0; i < count; ++i) {
    const Vec2 q = at(i);
    if (!anyPoint || q.y < minY) minY = q.y;
    anyPoint = true;
    if (q.y < 0) {
      if (!anyBelow || q.x < minX) minX = q.x;
      if (!anyBelow || q.x > maxX) maxX = q.x;
      anyBelow = true;
    }
  }
  SetExtremes(anyPoint, minY, anyBelow, minX, maxX, width, origin, minGlX, maxGlX, maxGlY);
}

// The first of the points with the least y, as Extremes finds it; -1 for none or a NaN.
int32_t Lowest(const std::vector<Vec2>& q) {
  int32_t low = -1;
  for (size_t i = 0; i < q.size(); ++i) {
    if (std::isnan(q[i].y)) return -1;
    if (low < 0 || q[i].y < q[static_cast<size_t>(low)].y) low = static_cast<int32_t>(i);
  }
  return low;
}

}  // namespace

void WoodProfile::UpdateMaxMinPoints() {
  const ProfilePointList& pts = *OrientatedPoints;
  Extremes(
      pts.size(), [&pts](size_t i) { return pts[i]->position; }, Width,
      sceneObject() ? transform().position() : Vec3::zero(), MinGlX, MaxGlX, MaxGlY);
}

void WoodProfile::UpdateMaxMinPoints(const std::vector<Vec2>& orientedPositions) {
  Extremes(
      orientedPositions.size(), [&orientedPositions](size_t i) { return orientedPositions[i]; }, Width,
      sceneObject() ? transform().position() : Vec3::zero(), MinGlX, MaxGlX, MaxGlY);
}

void WoodProfile::UpdateMaxMinPointsTracked(size_t first, size_t oldEnd, size_t newEnd) {
  TrackedLists& t = Tracked;
  const std::vector<Vec2>& q = t.positions;
  const size_t n = q.size();
  // The least y stays where it was unless the changed stretch held it; a new point can only
  // undercut it (or tie it, ahead of it).
  int32_t low = t.lowest;
  if (low >= 0 && static_cast<size_t>(low) >= first)
    low = static_cast<size_t>(low) < oldEnd ? -1 : low + static_cast<int32_t>(newEnd) - static_cast<int32_t>(oldEnd);
  if (low >= 0 && static_cast<size_t>(low) >= n) low = -1;
  for (size_t i = first; low >= 0 && i < newEnd; ++i) {
    if (std::isnan(q[i].y))
      low = -1;
    else if (q[i].y < q[static_cast<size_t>(low)].y || (q[i].y == q[static_cast<size_t>(low)].y && i < static_cast<size_t>(low)))
      low = static_cast<int32_t>(i);
  }
  const Vec3 origin = sceneObject() ? transform().position() : Vec3::zero();
  if (low < 0 || !t.rising || !t.noNaN) {
    UpdateMaxMinPoints(q);
    t.lowest = Lowest(q);
    return;
  }
  t.lowest = low;
  // x never falls: the first point below the axis has the least x of those, and of the ones
  // with the greatest x the first (as a running maximum keeps it) lies just before the last.
  size_t f = 0;
  while (f < n && !(q[f].y < 0)) ++f;
  if (f == n) {
    SetExtremes(true, q[static_cast<size_t>(low)].y, false, 0, 0, Width, origin, MinGlX, MaxGlX, MaxGlY);
    return;
  }
  size_t l = n - 1;
  while (!(q[l].y < 0)) --l;
  size_t m = l;
  for (size_t i = l; i-- > f && q[i].x == q[l].x;)
    if (q[i].y < 0) m = i;
  SetExtremes(true, q[static_cast<size_t>(low)].y, true, q[f].x, q[m].x, Width, origin, MinGlX, MaxGlX, MaxGlY);
}

void WoodProfile::TrackLists() {
  TrackedLists& t = Tracked;
  t.positions.clear();
  t.points.reset();
  t.oriented.reset();
  t.noNaN = false;
  t.lowest = -1;
  if (!Points || !OrientatedPoints || Points == OrientatedPoints || Points->size() != OrientatedPoints->size())
    return;
  const bool left = Orientation == CuttingOrientation::Left;
  const ProfilePointList &p = *Points, &o = *OrientatedPoints;
  const size_t n = o.size();
  t.positions.resize(n);
  auto sameBits = [](Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (size_t i = 0; i < n; ++i) {
    bool as = !o[i]->isVirtual;
    if (left) {
      const WoodProfilePoint& m = *p[n - 1 - i];
      const Vec2 q = o[i]->position, mirror{Width - q.x, q.y};
      as = as && m.IsBare() && sameBits(m.position, mirror) && sameBits(Vec2{Width - mirror.x, mirror.y}, q);
    } else {
      as = as && p[i] == o[i];
    }
    if (!as) {
      t.positions.clear();
      return;
    }
    t.positions[i] = o[i]->position;
  }
  t.rising = true;
  for (size_t i = 0; i + 1 < n; ++i) t.rising &= t.positions[i].x <= t.positions[i + 1].x;
  t.belowAxis = true;
  t.noNaN = true;
  for (Vec2 q : t.positions) {
    t.belowAxis &= q.y <= 0;
    t.noNaN &= !std::isnan(q.x) && !std::isnan(q.y);
  }
  t.lowest = Lowest(t.positions);
  t.view = Orientation;
  t.points = Points;
  t.oriented = OrientatedPoints;
  TrackedListsWritten();
}

void WoodProfile::TrackedListsWritten() {
  Tracked.pointsRevision = Points->revision();
  Tracked.orientedRevision = OrientatedPoints->revision();
}

bool WoodProfile::TrackedListsHold() const {
  const TrackedLists& t = Tracked;
  // Same owner: the very list objects recorded (the weak references keep their storage, so no
  // new list can take their place), and neither written since. The points themselves are
  // not visited: a point keeps its position once it is in the lists.
  auto same = [](const std::weak_ptr<ProfilePointList>& w, const ProfilePointListPtr& p) {
    return p && !w.owner_before(p) && !p.owner_before(w);
  };
  if (Orientation != t.view || !same(t.points, Points) || !same(t.oriented, OrientatedPoints) ||
      Points.use_count() != 1 || OrientatedPoints.use_count() != 1)
    return false;
  const size_t n = t.positions.size();
  return n > 0 && Points->size() == n && OrientatedPoints->size() == n && Points->revision() == t.pointsRevision &&
         OrientatedPoints->revision() == t.orientedRevision;
}

std::string WoodProfile::MaterialName(int32_t nr) {
  char buf[24];
  long long v = nr;
  if (v < 0)
    std::snprintf(buf, sizeof buf, "-%02lld", -v);
  else
    std::snprintf(buf, sizeof buf, "%02lld", v);
  return std::string("WoodMaterial") + buf;
}

bool WoodProfile::HasMaterialNr(int32_t nr) const { return FindActiveObject(*this, MaterialName(nr)) != nullptr; }

bool WoodProfile::SetMaterialByNr(int32_t nr) {
  const std::string name = MaterialName(nr);
  SceneObject* obj = FindActiveObject(*this, name);
  if (!obj) return false;
  qh::WoodMaterial* material = materialLookup ? materialLookup(*obj) : nullptr;
  if (!material) {
    // A material object without its material would leave the piece undrawable; keep the old one.
    Log::Write("'" + name + "' carries no WoodMaterial; the material stays " + MaterialName(WoodMaterialNr) + ".");
    return false;
  }
  WoodMaterial = material;
  WoodMaterialNr = nr;
  MaterialChanged.Invoke();
  return true;
}

void WoodProfile::SetMaterialLookup(MaterialLookup lookup) { materialLookup = lookup; }

void WoodProfile::ApplyWoodShape(const WoodShape& shape) {
  Width = shape.width;
  Height = shape.height;
  GenerateStartPoints(5);
  SetMaterialByNr(shape.materialNumber);
}

void WoodProfile::SetOrientationPoints() {
  if (Orientation == CuttingOrientation::Left) {
    ProfilePointList mirrored;
    mirrored.reserve(Points->size());
    for (auto it = Points->rbegin(); it != Points->rend(); ++it) {
      auto p = WoodProfilePoint::Make({Width - (*it)->position.x, (*it)->position.y});
      p->isVertical = (*it)->isVertical;
      mirrored.push_back(std::move(p));
    }
    // Refill the list in place (as a clear and append would), unless it is Points itself.
    if (!OrientatedPoints || OrientatedPoints == Points)
      OrientatedPoints = std::make_shared<ProfilePointList>(std::move(mirrored));
    else
      *OrientatedPoints = std::move(mirrored);
  } else {
    OrientatedPoints = std::make_shared<ProfilePointList>(*Points);
  }
  WoodProfilePoint::UpdateData(*OrientatedPoints);
  UpdateMaxMinPoints();
  TrackLists();
}

void WoodProfile::ChangeOrientation(CuttingOrientation orientation) {
  Orientation = orientation;
  SetOrientationPoints();
}

}  // namespace qh
