/*
 * Turns a camera's settings into matrices and maps points between the screen and the world. The
 * size of the target texture, or of the screen without one, sets the aspect. The projection and
 * the point conversions share that size and the same pixel-rounded lens shift, so what is drawn
 * and what is picked line up. The matrices and conversions are computed from the current fields
 * and transform on each call.
 */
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
  // A height of 0 would divide by zero, so it counts as a square view.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

namespace {
Vec2 ShiftPixels(Vec2 shift, int width, int height) {
  // The view is 2 units wide in shift terms, hence the half: 0.25 on a width of 801 is 100.125,
  // rounded to 100 pixels.
  return {std::round(shift.x * 0.5f * static_cast<float>(width)), std::round(shift.y * 0.5f * static_cast<float>(height))};
}
}  // namespace

Vec2 Camera::viewShift() const {
  const int w = pixelWidth(), h = pixelHeight();
  const Vec2 px = ShiftPixels(lensShift, w, h);
  // Converts the whole pixels back to view units: 100 pixels of 801 give about 0.2497 instead of
  // the 0.25 asked for.
  return {w > 0 ? 2 * px.x / static_cast<float>(w) : 0, h > 0 ? 2 * px.y / static_cast<float>(h) : 0};
}

Mat4 Camera::projectionMatrix() const {
  Mat4 p;
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    p = Mat4::Ortho(-w, w, -h, h, nearClip, farClip);
  } else {
    p = Mat4::Perspective(fieldOfView, aspect(), nearClip, farClip);
  }
  const Vec2 s = viewShift();
  if (s.x == 0 && s.y == 0) return p;
  // Clip x and y move by the shift times w: after the divide the whole picture has moved.
  return Mat4::Translate({s.x, s.y, 0}) * p;
}

// With the object's scale included, a scaled parent would stretch the view and alter depths.
Mat4 Camera::worldToCameraMatrix() const {
  // Unscaled camera frame: position and rotation only.
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

Ray Camera::ScreenPointToRay(Vec2 p) const {
  // Whole pixels of shift: subtracted here and added in WorldToScreenPoint without rounding.
  p = p - ShiftPixels(lensShift, pixelWidth(), pixelHeight());
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // Pixels become -1..1 from edge to edge: on a view 800 wide, x = 600 gives 0.5.
  float nx = 2.0f * p.x / w - 1.0f, ny = 2.0f * p.y / h - 1.0f;
  Quat r = transform().rotation();
  if (orthographic) {
    float oh = orthographicSize, ow = oh * aspect();
    // Orthographic rays are parallel, so the pixel moves the origin and leaves the direction
    // alone.
    Vec3 origin = transform().position() + r * Vec3{nx * ow, ny * oh, 0};
    return {origin, (r * Vec3::forward()).normalized()};
  }
  // Half the view's height at distance 1, about 0.577 for 60 degrees; times the aspect it is half
  // the width.
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vec3 dir = r * Vec3{nx * t * aspect(), ny * t, 1.0f};
  return {transform().position(), dir.normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  const Vec2 px = ShiftPixels(lensShift, pixelWidth(), pixelHeight());
  if (orthographic) {
    float oh = orthographicSize, ow = oh * aspect();
    return {(c.x / ow + 1) * 0.5f * w + px.x, (c.y / oh + 1) * 0.5f * h + px.y, c.z};
  }
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // A point behind the camera has a negative c.z and comes out mirrored, and c.z = 0 gives no
  // finite result, so check the returned z before using x and y.
  float nx = c.x / (c.z * t * aspect()), ny = c.y / (c.z * t);
  return {(nx + 1) * 0.5f * w + px.x, (ny + 1) * 0.5f * h + px.y, c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Ray r = ScreenPointToRay({s.x, s.y});
  Vec3 fwd = transform().forward();
  float cosA = Vec3::Dot(r.direction, fwd);
  // z is measured along the camera's axis but the ray may be slanted, so it has to run further: 60
  // degrees off the axis, z = 5 needs 10 units of ray.
  return r.origin + r.direction * (cosA != 0 ? s.z / cosA : s.z);
}

Camera* Camera::main(const Engine& engine) {
  // The cameras of active objects in scene order, looked up once until objects come or go.
  const std::vector<Camera*>& cameras = engine.CachedObjectsOfType<Camera>();
  for (Camera* c : cameras) {
    SceneObject* o = c->sceneObject();
    // If the object carries several cameras, only the one GetComponent returns qualifies.
    if (c->enabled && o->name == "Main Camera" && o->GetComponent<Camera>() == c) return c;
  }
  // This fallback does not look at enabled, so the result may be a disabled camera; it is null
  // only when the list is empty.
  return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace qh
