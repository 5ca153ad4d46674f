#pragma once
// 4x4 float matrix, column-major (m[col*4 + row]); points are column vectors.
#include "engine/core/Quat.h"
#include "engine/core/Vec.h"

namespace qh {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 Translate(Vec3 t);
  static Mat4 Rotate(const Quat& q);
  static Mat4 Scale(Vec3 s);
  static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);
  // Left-handed perspective (camera looks along +z) into GL clip space (z in -1..1).
  static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;       // with perspective divide
  Vec3 MultiplyPoint3x4(Vec3 p) const;    // affine
  Vec3 MultiplyVector(Vec3 v) const;
  Vec4 operator*(Vec4 v) const;
  Mat4 inverse() const;
  Mat4 transpose() const;
};

}  // namespace qh
