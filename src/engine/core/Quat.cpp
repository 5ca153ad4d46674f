/*
 * Builds rotations from an axis or Euler angles, applies them to vectors and reads angles back.
 * Rotating a vector and reading angles both assume unit length.
 */
#include "engine/core/Quat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace qh {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quat Quat::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to have a usable direction, so no rotation is returned.
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vec3 Quat::operator*(Vec3 v) const {
  // v' = q v q^-1, expanded.
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

float Quat::Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Near 1 acos magnifies rounding noise, so angles under about 0.16 degrees read as 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  // -0 and values that round up to 360 read back as 0.
  return a == 0.0f || a >= 360.0f ? 0.0f : a;
}

Vec3 Quat::eulerAngles() const {
  // Rotation matrix of R = Ry Rx Rz, entries in double for a stable read-back.
  double qx = x, qy = y, qz = z, qw = w;
  double m02 = 2 * (qx * qz + qw * qy);
  double m12 = 2 * (qy * qz - qw * qx);
  double m22 = 1 - 2 * (qx * qx + qy * qy);
  double m10 = 2 * (qx * qy + qw * qz);
  double m11 = 1 - 2 * (qx * qx + qz * qz);
  double m00 = 1 - 2 * (qy * qy + qz * qz);
  double m20 = 2 * (qx * qz - qw * qy);
  double sx = std::clamp(-m12, -1.0, 1.0);
  double ex, ey, ez;
  // Within about 0.06 degrees of straight up or down, the arguments of both atan2 calls shrink
  // towards 0 and lose their meaning.
  if (std::fabs(sx) < 0.9999995) {
    ex = std::asin(sx);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {  // gimbal lock: put the whole turn into y
    ex = sx > 0 ? Mathf::PIDouble / 2 : -Mathf::PIDouble / 2;
    // Here y and z turn about the same line, so just their combination is known: Euler (90, 30,
    // 10) reads back as (90, 20, 0).
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  constexpr double r2d = 180 / Mathf::PIDouble;
  return {Wrap360(static_cast<float>(ex * r2d)), Wrap360(static_cast<float>(ey * r2d)),
          Wrap360(static_cast<float>(ez * r2d))};
}

}  // namespace qh
