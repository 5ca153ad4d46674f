/*
 * Sweeps a profile into rings of vertices, joins neighbouring rings with two triangles per step,
 * and computes matching normals. Prepare has to fill the table first, since an empty one makes
 * both builders return without writing. The normals are read off the finished positions, so they
 * come after the rings and need the same table and seam flag. The output arrays belong to the
 * caller and must already have their full size.
 */
#include "render/TurnedSurface.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace qh {

void RingTable::Prepare(int n) {
  if (n <= 0 || angles.size() == static_cast<size_t>(n)) return;
  angles.resize(static_cast<size_t>(n));
  sines.resize(static_cast<size_t>(n));
  cosines.resize(static_cast<size_t>(n));
  const float delta = 2 * Mathf::PI / static_cast<float>(n);
  float theta = 0;
  for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
    angles[k] = theta;
    sines[k] = std::sin(theta);
    cosines[k] = std::cos(theta);
    theta += delta;
  }
}

void BuildTurnedRings(const Vec2* points, size_t count, const RingTable& ring, bool seam, Vec3* vertices,
                      int* triangles, int firstIndex) {
  const int n = ring.steps();
  if (n <= 0) return;
  const size_t per = static_cast<size_t>(n), columns = TurnedColumns(n, seam);
  const int stride = static_cast<int>(columns);
  const float* sines = ring.sines.data();
  const float* cosines = ring.cosines.data();
  for (size_t p = 0; p < count; ++p) {
    const Vec2 pos = points[p];
    Vec3* v = vertices + p * columns;
    for (size_t k = 0; k < per; ++k) v[k] = {pos.x, pos.y * sines[k], pos.y * cosines[k]};
    if (seam) v[per] = v[0];
    if (p + 1 < count) {
      int* t = triangles + p * per * 6;
      const int row = firstIndex + static_cast<int>(p) * stride;
      for (int k = 0; k < n; ++k, t += 6) {
        // Without a seam the last step joins column 0 again; with one it uses the repeated column.
        // For n = 4, k = 3 pairs with 0 or with 4.
        const int k1 = k + 1 == n && !seam ? 0 : k + 1;
        const int a = row + k, b = row + k1, c = row + stride + k, d = row + stride + k1;
        t[0] = b;
        t[1] = a;
        t[2] = d;
        t[3] = a;
        t[4] = c;
        t[5] = d;
      }
    }
  }
}

void TurnedRingNormals(const Vec3* v, size_t count, const RingTable& ring, bool seam, Vec3* out) {
  const int n = ring.steps();
  if (n <= 0) return;
  const size_t per = static_cast<size_t>(n), columns = TurnedColumns(n, seam);
  for (size_t p = 0; p < count; ++p) {
    // The triangles of vertex (p, 0) in the order the recalculation visits them; the step
    // before angle 0 is column per - 1 with or without a seam.
    Vec3 sum{};
    auto face = [&](size_t a, size_t b, size_t c) { sum += Vec3::Cross(v[b] - v[a], v[c] - v[a]).normalized(); };
    const size_t me = p * columns, last = per - 1;
    // An end ring touches one band and sums three faces, an inner ring two bands and six faces.
    if (p > 0) {
      const size_t lo = me - columns;
      face(lo, me, me + 1);
      face(lo, lo + last, me);
      face(lo + last, me + last, me);
    }
    if (p + 1 < count) {
      const size_t hi = me + columns;
      face(me + 1, me, hi + 1);
      face(me, hi, hi + 1);
      face(me, me + last, hi);
    }
    const Vec3 first = sum.normalized();
    for (size_t k = 0; k < per; ++k) {
      const float s = ring.sines[k], c = ring.cosines[k];
      // Turns the normal about x by the step's angle, as the positions were: (0, 0, 1) becomes (0,
      // s, c).
      out[me + k] = {first.x, first.y * c + first.z * s, first.z * c - first.y * s};
    }
    if (seam) out[me + per] = out[me];
  }
}

}  // namespace qh
