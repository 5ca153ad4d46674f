/*
 * A left press that lands on the object starts a drag, and each later frame hands the pointer's
 * travel to Turn until the button is released. The hit test uses the widget rectangle if the
 * object has one; otherwise it casts a ray from the main camera at a box around each mesh in the
 * object and its children. The drag flag is the only state kept between frames.
 */
#include "ui/RotateByMouse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace qh {

namespace {

// Slab test of a ray against a box given by its centre, axes (unit) and half extents.
bool RayHitsBox(const Ray& r, Vec3 c, const Vec3 axes[3], Vec3 half) {
  // Starting tmin at 0 leaves out boxes behind the ray's origin, while an origin inside the box
  // counts as a hit.
  float tmin = 0, tmax = std::numeric_limits<float>::max();
  const float h[3] = {half.x, half.y, half.z};
  Vec3 d = c - r.origin;
  for (int i = 0; i < 3; ++i) {
    float e = Vec3::Dot(axes[i], d), f = Vec3::Dot(axes[i], r.direction);
    // A ray parallel to a slab never crosses its faces, so it misses unless its origin lies
    // between them: with e = 3 and h = 1, -3 + 1 < 0 is a miss.
    if (std::fabs(f) > 1e-9f) {
      float t1 = (e + h[i]) / f, t2 = (e - h[i]) / f;
      if (t1 > t2) std::swap(t1, t2);
      tmin = std::max(tmin, t1);
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return false;
    } else if (-e - h[i] > 0 || -e + h[i] < 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool RotateByMouse::HitsObject(Vec2 p) const {
  if (auto* r = GetComponent<RectTransform>()) return r->ContainsScreenPoint(p);
  Camera* cam = Camera::main(engine());
  if (!cam) return false;
  Ray ray = cam->ScreenPointToRay(p);
  for (MeshFilter* mf : sceneObject()->GetComponentsInChildren<MeshFilter>()) {
    if (!mf->mesh || mf->mesh->vertices.empty()) continue;
    Vec3 lo = mf->mesh->vertices[0], hi = lo;
    for (Vec3 v : mf->mesh->vertices) {
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // The mesh box in the world: its local axes scaled by the object's transform.
    const Transform& t = mf->transform();
    Mat4 m = t.localToWorldMatrix();
    // The centre is a point and takes the translation; the axes below are directions and must not.
    Vec3 c = m.MultiplyPoint3x4((lo + hi) * 0.5f);
    Vec3 ax[3] = {m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0}), m.MultiplyVector({0, 0, 1})};
    Vec3 ext = (hi - lo) * 0.5f;
    float len[3];
    for (int i = 0; i < 3; ++i) {
      len[i] = ax[i].magnitude();
      // An axis scaled to nothing has length 0 and must not be divided by.
      ax[i] = len[i] > 0 ? ax[i] / len[i] : Vec3{};
    }
    if (RayHitsBox(ray, c, ax, {ext.x * len[0], ext.y * len[1], ext.z * len[2]})) return true;
  }
  return false;
}

void RotateByMouse::Turn(float dx, float dy, float w, float h) {
  // The screen size is a divisor below.
  if (w <= 0 || h <= 0) return;
  Transform& t = transform();
  // Turning about an axis through the pivot leaves the position where it is.
  if (RotateSpeedAroundAxis.x != 0)
    t.SetRotation(Quat::AngleAxis(dx / w * 180 * RotateSpeedAroundAxis.x, Vec3::up()) * t.rotation());
  if (RotateSpeedAroundAxis.y != 0)
    t.SetRotation(Quat::AngleAxis(dy / h * 180 * RotateSpeedAroundAxis.y, Vec3::right()) * t.rotation());
  // Multiplying on the right turns about the object's own axis, on the left, as above, about the
  // world's. With speed 10, a drag of 192 pixels on a 1920 pixel screen gives dx = 19.2 and a turn
  // of 19.2 / 1920 * 180 * 10 = 18 degrees.
  if (RotateSpeedLocal.x != 0)
    t.SetLocalRotation(t.localRotation() * Quat::AngleAxis(dx / w * 180 * RotateSpeedLocal.x, Vec3::right()));
  if (RotateSpeedLocal.y != 0)
    t.SetLocalRotation(t.localRotation() * Quat::AngleAxis(dy / h * 180 * RotateSpeedLocal.y, Vec3::up()));
}

void RotateByMouse::Update() {
  const Input& in = input();
  if (in.GetMouseButtonDown(0)) {
    // The press itself does not turn: its pointer jump is no drag.
    dragging_ = HitsObject(in.mousePosition());
    return;
  }
  // The frame of the release is let through so that its last movement still turns the object; the
  // drag ends after Turn.
  if (!in.GetMouseButton(0) && !in.GetMouseButtonUp(0)) dragging_ = false;
  if (!dragging_) return;
  Vec2 d = in.mouseDelta() * kMouseAxisPerPixel;
  const Screen& s = engine().screen;
  Turn(d.x, d.y, static_cast<float>(s.width), static_cast<float>(s.height));
  if (in.GetMouseButtonUp(0)) dragging_ = false;
}

}  // namespace qh
