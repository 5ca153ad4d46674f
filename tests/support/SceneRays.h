#pragma once
// Rays through a scene's models as the renderer would draw them: the active models with a mesh,
// in world space, and the distance at which a ray first meets one.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <string>

#include "engine/core/Ray.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qh::testing {

// A model in world space, for tracing rays through a scene's picture.
struct WorldModel {
  SceneObject* object = nullptr;
  bool casts = false;
  std::vector<Vec3> v;  // three corners per triangle
  Vec3 lo, hi;
};

inline std::vector<WorldModel> ModelsOf(Scene& scene) {
  std::vector<WorldModel> out;
  for (auto& o : scene.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    auto* f = o->GetComponent<MeshFilter>();
    auto* r = o->GetComponent<MeshRenderer>();
    if (!f || !r || !f->mesh) continue;
    WorldModel m;
    m.object = o.get();
    m.casts = r->castShadows;
    const float inf = std::numeric_limits<float>::infinity();
    m.lo = {inf, inf, inf};
    m.hi = {-inf, -inf, -inf};
    for (int i : f->mesh->triangles()) {
      const Vec3 p = o->transform.TransformPoint(f->mesh->vertices[static_cast<size_t>(i)]);
      m.v.push_back(p);
      m.lo = {std::min(m.lo.x, p.x), std::min(m.lo.y, p.y), std::min(m.lo.z, p.z)};
      m.hi = {std::max(m.hi.x, p.x), std::max(m.hi.y, p.y), std::max(m.hi.z, p.z)};
    }
    out.push_back(std::move(m));
  }
  return out;
}

inline bool RayMeetsBox(const Ray& r, Vec3 lo, Vec3 hi) {
  float t0 = 0, t1 = std::numeric_limits<float>::infinity();
  const float o[3] = {r.origin.x, r.origin.y, r.origin.z}, d[3] = {r.direction.x, r.direction.y, r.direction.z};
  const float a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z};
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(d[k]) < 1e-9f) {
      if (o[k] < a[k] - 1e-4f || o[k] > b[k] + 1e-4f) return false;
      continue;
    }
    float n = (a[k] - 1e-4f - o[k]) / d[k], f = (b[k] + 1e-4f - o[k]) / d[k];
    if (n > f) std::swap(n, f);
    t0 = std::max(t0, n);
    t1 = std::min(t1, f);
    if (t0 > t1) return false;
  }
  return true;
}

// The nearest distance along r at which it meets the model (infinity if never).
inline float Trace(const Ray& r, const WorldModel& m) {
  float best = std::numeric_limits<float>::infinity();
  if (!RayMeetsBox(r, m.lo, m.hi)) return best;
  for (size_t i = 0; i + 2 < m.v.size(); i += 3) {
    const Vec3 e1 = m.v[i + 1] - m.v[i], e2 = m.v[i + 2] - m.v[i];
    const Vec3 p = Vec3::Cross(r.direction, e2);
    const float det = Vec3::Dot(e1, p);
    if (std::fabs(det) < 1e-9f) continue;
    const Vec3 s = r.origin - m.v[i];
    const float u = Vec3::Dot(s, p) / det;
    if (u < 0 || u > 1) continue;
    const Vec3 q = Vec3::Cross(s, e1);
    const float w = Vec3::Dot(r.direction, q) / det;
    if (w < 0 || u + w > 1) continue;
    const float t = Vec3::Dot(e2, q) / det;
    if (t > 1e-3f && t < best) best = t;
  }
  return best;
}

// The floor as the camera sees it on a grid of 48 x 27 points: how many are floor, how many of
// those lie in the key light's shadow, and how many of these take it from a point further than
// `margin` (a share of the screen's size) beyond the picture's edge, with the first of them.
struct FloorShadows {
  int seen = 0, shaded = 0, offside = 0;
  std::string offender;
};
inline FloorShadows ShadowsOnTheFloor(Scene& scene, const Camera& cam, Vec3 toKey, const std::string& floorName,
                                      float margin = 0.125f) {
  const float w = static_cast<float>(cam.pixelWidth()), h = static_cast<float>(cam.pixelHeight());
  const std::vector<WorldModel> models = ModelsOf(scene);
  const WorldModel* floor = nullptr;
  for (const auto& m : models)
    if (m.object->name == floorName) floor = &m;
  FloorShadows out;
  if (!floor) return out;
  auto nearTheScreen = [&](Vec3 p) {
    const Vec3 s = cam.WorldToScreenPoint(p);
    return s.z > 0 && s.x >= -w * margin && s.y >= -h * margin && s.x <= w * (1 + margin) && s.y <= h * (1 + margin);
  };
  constexpr int kX = 48, kY = 27;
  for (int iy = 0; iy < kY; ++iy)
    for (int ix = 0; ix < kX; ++ix) {
      const Ray view = cam.ScreenPointToRay({(ix + 0.5f) * w / kX, (iy + 0.5f) * h / kY});
      float nearest = std::numeric_limits<float>::infinity();
      const WorldModel* first = nullptr;
      for (const auto& m : models) {
        const float t = Trace(view, m);
        if (t < nearest) nearest = t, first = &m;
      }
      if (first != floor) continue;
      ++out.seen;
      const Ray toLight{view.GetPoint(nearest), toKey};
      for (const auto& m : models) {
        if (!m.casts || &m == floor) continue;
        const float t = Trace(toLight, m);
        if (t == std::numeric_limits<float>::infinity()) continue;
        ++out.shaded;
        const Vec3 from = cam.WorldToScreenPoint(toLight.GetPoint(t));
        if (!nearTheScreen(toLight.GetPoint(t)) && out.offside++ == 0)
          out.offender = m.object->name + " shades the floor at pixel " + std::to_string(static_cast<int>(ix * w / kX)) + "," +
                         std::to_string(static_cast<int>(iy * h / kY)) + " from " + std::to_string(from.x) + "," +
                         std::to_string(from.y);
        break;
      }
    }
  return out;
}

}  // namespace qh::testing
