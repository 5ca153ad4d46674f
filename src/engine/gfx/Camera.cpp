#include "engine/gfx/Camera.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace qh {

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width : engine().screen.width; }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height : engine().screen.height; }
float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return Mat4::Ortho(-w, w, -h, h, nearClip, farClip);
  }
  return Mat4::Perspective(fieldOfView, aspect(), nearClip, farClip);
}

Mat4 Camera::worldToCameraMatrix() const {
  // Unscaled camera frame: position and rotation only.
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  float nx = 2.0f * p.x / w - 1.0f, ny = 2.0f * p.y / h - 1.0f;
  Quat r = transform().rotation();
  if (orthographic) {
    float oh = orthographicSize, ow = oh * aspect();
    Vec3 origin = transform().position() + r * Vec3{nx * ow, ny * oh, 0};
    return {origin, (r * Vec3::forward()).normalized()};
  }
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vec3 dir = r * Vec3{nx * t * aspect(), ny * t, 1.0f};
  return {transform().position(), dir.normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  if (orthographic) {
    float oh = orthographicSize, ow = oh * aspect();
    return {(c.x / ow + 1) * 0.5f * w, (c.y / oh + 1) * 0.5f * h, c.z};
  }
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  float nx = c.x / (c.z * t * aspect()), ny = c.y / (c.z * t);
  return {(nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h, c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Ray r = ScreenPointToRay({s.x, s.y});
  Vec3 fwd = transform().forward();
  float cosA = Vec3::Dot(r.direction, fwd);
  return r.origin + r.direction * (cosA != 0 ? s.z / cosA : s.z);
}

Camera* Camera::main(const Engine& engine) {
  // The cameras of active objects in scene order, looked up once until objects come or go.
  const std::vector<Camera*>& cameras = engine.CachedObjectsOfType<Camera>();
  for (Camera* c : cameras) {
    SceneObject* o = c->sceneObject();
    if (c->enabled && o->name == "Main Camera" && o->GetComponent<Camera>() == c) return c;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace qh
