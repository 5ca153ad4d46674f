#include "render/TurnedMeshStandIns.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/gfx/Mesh.h"

namespace qh {

namespace {

// Longest run of rings one kept pair may span: bounds the work of a rebuild on long straight
// runs at a handful of extra rings.
constexpr size_t kMaxSpan = 32;

bool LaidOutInRings(const Mesh& m, int perRing) {
  if (perRing < 3 || m.subMeshCount() != 1) return false;
  const size_t per = static_cast<size_t>(perRing), n = m.vertices.size();
  if (n < 2 * per || n % per != 0) return false;
  return m.GetTriangles(0).size() == 6 * per * (n / per - 1);
}

template <class T>
bool Sized(const std::vector<T>& v, size_t n) {
  return v.size() == n;
}

float Off(Vec2 a, Vec2 b) { return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y)); }
float Off(Vec3 a, Vec3 b) { return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)}); }
float Off(const Rgba& a, const Rgba& b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
}

struct Checker {
  const Mesh& m;
  size_t per;
  const StandInTolerance& tol;
  bool attributes;

  // The profile point of a ring: its first vertex is (x, 0, radius).
  Vec2 Point(size_t ring) const {
    const Vec3& v = m.vertices[ring * per];
    return {v.x, v.z};
  }

  template <class T>
  bool Follows(const std::vector<T>& a, size_t ra, size_t rb, size_t ri, float t, float limit) const {
    if (!Sized(a, m.vertices.size())) return true;
    // A few angles around the ring: what varies around it varies smoothly.
    const size_t step = std::max<size_t>(1, per / 8);
    for (size_t k = 0; k < per; k += step) {
      const T& x = a[ra * per + k];
      const T& y = a[rb * per + k];
      const T want = x * (1 - t) + y * t;
      if (Off(a[ri * per + k], want) > limit) return false;
    }
    return true;
  }

  // Ring `i` lies on the straight run from ring `a` to ring `b` within the tolerance.
  bool OnRun(size_t a, size_t b, size_t i) const {
    const Vec2 pa = Point(a), pb = Point(b), p = Point(i);
    const Vec2 ab = pb - pa, ap = p - pa;
    const float len2 = Vec2::Dot(ab, ab);
    float t = 0;
    if (len2 > 1e-12f) {
      t = Vec2::Dot(ap, ab) / len2;
      // A run that doubles back (a step down and out again) is no straight run.
      if (t < -1e-3f || t > 1 + 1e-3f) return false;
      const float cross = ab.x * ap.y - ab.y * ap.x;
      if (cross * cross > tol.position * tol.position * len2) return false;
    } else if (ap.magnitude() > tol.position) {
      return false;
    }
    if (!attributes) return true;
    t = std::clamp(t, 0.0f, 1.0f);
    return Follows(m.uv, a, b, i, t, tol.uv) && Follows(m.uv2, a, b, i, t, tol.uv) &&
           Follows(m.normals, a, b, i, t, tol.normal) && Follows(m.colors, a, b, i, t, tol.colour);
  }
};

// Copies the kept rings of `full` into `out`, every `stride`-th vertex of each ring.
void Assemble(const Mesh& full, size_t per, const std::vector<size_t>& rings, size_t stride, Mesh& out) {
  const size_t n = full.vertices.size(), kPer = per / stride;
  out.Clear();
  out.MarkDynamic();
  auto copy = [&](const auto& from, auto& to) {
    to.clear();
    if (from.size() != n) return;
    to.reserve(rings.size() * kPer);
    for (size_t r : rings)
      for (size_t k = 0; k < per; k += stride) to.push_back(from[r * per + k]);
  };
  copy(full.vertices, out.vertices);
  copy(full.normals, out.normals);
  copy(full.uv, out.uv);
  copy(full.uv2, out.uv2);
  copy(full.colors, out.colors);
  std::vector<int> tris;
  tris.reserve(rings.size() > 1 ? 6 * kPer * (rings.size() - 1) : 0);
  const int np = static_cast<int>(kPer);
  for (size_t p = 0; p + 1 < rings.size(); ++p) {
    // The winding of WoodProfileRenderer's quads.
    const int ring = static_cast<int>(p) * np;
    for (int k = 0; k < np; ++k) {
      const int k1 = k + 1 == np ? 0 : k + 1;
      const int a = ring + k, b = ring + k1, c = ring + np + k, d = ring + np + k1;
      tris.insert(tris.end(), {b, a, d, a, c, d});
    }
  }
  out.SetTriangles(std::move(tris));
  out.Touch();
}

}  // namespace

std::vector<size_t> KeptRings(const Mesh& full, int perRing, const StandInTolerance& tol, bool attributes) {
  std::vector<size_t> kept;
  if (!LaidOutInRings(full, perRing)) return kept;
  const size_t per = static_cast<size_t>(perRing), rings = full.vertices.size() / per;
  const Checker c{full, per, tol, attributes};
  kept.push_back(0);
  size_t a = 0;
  while (a + 1 < rings) {
    // Extend the run from `a` as far as every ring in between stays on it.
    size_t b = a + 1;
    while (b + 1 < rings && b + 1 - a <= kMaxSpan) {
      bool fits = true;
      for (size_t i = a + 1; i <= b && fits; ++i) fits = c.OnRun(a, b + 1, i);
      if (!fits) break;
      ++b;
    }
    kept.push_back(b);
    a = b;
  }
  return kept;
}

void BuildTurnedStandIns(const Mesh& full, int perRing, MeshRenderer::StandIns& out) {
  out.of = nullptr;
  if (!LaidOutInRings(full, perRing)) {
    out.draw.reset();
    out.shadow.reset();
    return;
  }
  const size_t per = static_cast<size_t>(perRing);
  if (!out.draw) out.draw = std::make_shared<Mesh>();
  if (!out.shadow) out.shadow = std::make_shared<Mesh>();
  const StandInTolerance tol;
  Assemble(full, per, KeptRings(full, perRing, tol, true), 1, *out.draw);
  // The shadow map's texels are about a hundredth of a unit: a looser outline and half the
  // sides (still within a texel for a piece's radius) cast the same shadow.
  StandInTolerance loose = tol;
  loose.position = 3 * tol.position;
  const size_t stride = per % 2 == 0 && per >= 32 ? 2 : 1;
  Assemble(full, per, KeptRings(full, perRing, loose, false), stride, *out.shadow);
  // Both keep the end rings, so they close where the full mesh does.
  out.draw->SetClosed(full.closed());
  out.shadow->SetClosed(full.closed());
  out.of = &full;
  out.ofVersion = full.version();
}

}  // namespace qh
