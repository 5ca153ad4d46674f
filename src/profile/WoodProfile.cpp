#include "profile/WoodProfile.h"

#include <cstdio>
#include <cstdlib>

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

void WoodProfile::UpdateMaxMinPoints() {
  Vec3 origin = sceneObject() ? transform().position() : Vec3::zero();
  bool anyBelow = false;
  float minX = 0, maxX = 0;
  bool anyPoint = false;
  float minY = 0;
  for (const ProfilePointPtr& p : *OrientatedPoints) {
    Vec2 q = p->position;
    if (!anyPoint || q.y < minY) minY = q.y;
    anyPoint = true;
    if (q.y < 0) {
      if (!anyBelow || q.x < minX) minX = q.x;
      if (!anyBelow || q.x > maxX) maxX = q.x;
      anyBelow = true;
    }
  }
  // Nothing below the axis (an empty or fully parted profile): report the blank's span, so
  // that whatever follows the extremes stays over the piece and never divides by a zero range.
  if (!anyBelow) {
    minX = 0;
    maxX = Width;
  }
  MinGlX = origin.x + minX;
  MaxGlX = origin.x + maxX;
  // No points at all: the axis.
  MaxGlY = origin.y + (anyPoint ? minY : 0.0f);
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
}

void WoodProfile::ChangeOrientation(CuttingOrientation orientation) {
  Orientation = orientation;
  SetOrientationPoints();
}

}  // namespace qh
