#include "content/models/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "render/TurnedSurface.h"

namespace qh::models {

namespace {
// Planar texture coordinates on the face's dominant plane, one unit per unit.
Vec2 PlanarUv(Vec3 p, Vec3 n) {
  float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax >= ay && ax >= az) return {p.z, p.y};
  if (ay >= ax && ay >= az) return {p.x, p.z};
  return {p.x, p.y};
}
// The turned surface is built about x; a rotation (no mirror, so winding survives) stands
// it along the wanted direction.
struct Frame {
  Vec3 a, b, c;
  Vec3 operator()(Vec3 v) const { return a * v.x + b * v.y + c * v.z; }
};
Frame FrameAlong(Vec3 direction) {
  const Vec3 a = direction.normalized();
  const Vec3 helper = std::fabs(a.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec3 b = Vec3::Cross(helper, a).normalized();
  return {a, b, Vec3::Cross(a, b)};
}
float Component(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
void SetComponent(Vec3& v, int i, float x) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = x; }
}  // namespace

int MeshBuilder::AddVertex(Vec3 p, Vec3 n, Vec2 uv, Vec2 uv2) {
  vertices_.push_back(p);
  normals_.push_back(n);
  uvs_.push_back(uv);
  uv2s_.push_back(uv2);
  colors_.push_back(color_);
  if (color_.r != 1 || color_.g != 1 || color_.b != 1 || color_.a != 1) coloured_ = true;
  return static_cast<int>(vertices_.size()) - 1;
}

void MeshBuilder::Triangle(int a, int b, int c, Vec3 outward) {
  const Vec3& pa = vertices_[static_cast<size_t>(a)];
  Vec3 n = Vec3::Cross(vertices_[static_cast<size_t>(b)] - pa, vertices_[static_cast<size_t>(c)] - pa);
  if (n.sqrMagnitude() == 0) return;  // collapsed (on an axis, or a rounded box's flat side of zero length)
  if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
  triangles_.insert(triangles_.end(), {a, b, c});
}

void MeshBuilder::Face(const std::vector<Vec3>& c, Vec3 outward) {
  if (c.size() < 3) return;
  Vec3 n = Vec3::Cross(c[1] - c[0], c[2] - c[0]);
  if (c.size() == 4 && n.sqrMagnitude() == 0) n = Vec3::Cross(c[2] - c[0], c[3] - c[0]);
  if (Vec3::Dot(n, outward) < 0) n = n * -1.0f;
  n = n.normalized();
  const int base = vertexCount();
  static const Vec2 kCorner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (size_t i = 0; i < c.size(); ++i) AddVertex(c[i], n, PlanarUv(c[i], outward), kCorner[i & 3]);
  Triangle(base, base + 1, base + 2, outward);
  if (c.size() == 4) Triangle(base, base + 2, base + 3, outward);
}

void MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  open_ = true;
  Face({a, b, c, d}, outward);
}

void MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
  open_ = true;
  Face({a, b, c}, outward);
}

void MeshBuilder::AddBox(Vec3 lo, Vec3 hi) {
  Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
               {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  Face({p[0], p[1], p[2], p[3]}, {0, 0, -1});
  Face({p[4], p[5], p[6], p[7]}, {0, 0, 1});
  Face({p[0], p[3], p[7], p[4]}, {-1, 0, 0});
  Face({p[1], p[2], p[6], p[5]}, {1, 0, 0});
  Face({p[0], p[1], p[5], p[4]}, {0, -1, 0});
  Face({p[3], p[2], p[6], p[7]}, {0, 1, 0});
}

void MeshBuilder::AddRoundedBox(Vec3 lo, Vec3 hi, float radius, int steps) {
  const Vec3 size = hi - lo;
  const float r = std::fmin(radius, 0.5f * std::fmin(size.x, std::fmin(size.y, size.z)));
  if (!(r > 0) || steps < 1) {
    AddBox(lo, hi);
    return;
  }
  const Vec3 innerLo = lo + Vec3::one() * r, innerHi = hi - Vec3::one() * r;
  // Grid lines along one side of a face: each face carries half of every rounded edge, its
  // facets at even steps of angle from 45 degrees to flat.
  struct Line {
    float at, uv;
  };
  auto lines = [&](int axis) {
    std::vector<Line> v;
    const float a = Component(lo, axis), b = Component(hi, axis);
    const float flat = b - a - 2 * r;
    // Grid lines of the rounded edge at each end, and where the edge band ends on the flat.
    const bool banded = edgeBands_ && flat > 2 * kEdgeBand;
    const float band = banded ? kEdgeBand : edgeBands_ ? 0.5f * flat : 0.0f;
    const float edgeUv = banded ? kEdgeUv : 0.5f;
    auto edge = [&](int i) { return r * (1 - std::tan(Mathf::PI / 4 * static_cast<float>(steps - i) / static_cast<float>(steps))); };
    auto uvOf = [&](float d) { return edgeUv * d / (r + band); };
    for (int i = 0; i <= steps; ++i) v.push_back({a + edge(i), uvOf(edge(i))});
    if (band > 0) v.push_back({a + r + band, edgeUv});
    if (banded) v.push_back({b - r - band, 1 - edgeUv});
    for (int i = steps; i >= 0; --i) v.push_back({b - edge(i), 1 - uvOf(edge(i))});
    return v;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      const std::vector<Line> us = lines(ua), vs = lines(va);
      Vec3 outward{};
      SetComponent(outward, axis, side ? 1.0f : -1.0f);
      const int base = vertexCount();
      const int cols = static_cast<int>(us.size()), rows = static_cast<int>(vs.size());
      for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
          Vec3 p{};
          SetComponent(p, axis, Component(side ? hi : lo, axis));
          const Line& lu = us[static_cast<size_t>(i)];
          const Line& lv = vs[static_cast<size_t>(j)];
          SetComponent(p, ua, lu.at);
          SetComponent(p, va, lv.at);
          const Vec3 c{std::clamp(p.x, innerLo.x, innerHi.x), std::clamp(p.y, innerLo.y, innerHi.y),
                       std::clamp(p.z, innerLo.z, innerHi.z)};
          const Vec3 n = (p - c).normalized();
          const Vec3 q = c + n * r;
          AddVertex(q, n, PlanarUv(q, outward), {lu.uv, lv.uv});
        }
      for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < cols; ++i) {
          const int a = base + j * cols + i, b = a + 1, c = a + cols + 1, d = a + cols;
          const Vec3 out = normals_[static_cast<size_t>(a)] + normals_[static_cast<size_t>(c)];
          Triangle(a, b, c, out);
          Triangle(a, c, d, out);
        }
    }
}

void MeshBuilder::AddRevolved(const std::vector<Vec2>& profile, int segments, Vec3 origin, int axis,
                              float creaseDegrees) {
  static const Vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  AddRevolvedAlong(profile, segments, origin, kAxes[axis == 1 || axis == 2 ? axis : 0], creaseDegrees);
}

void MeshBuilder::AddRevolvedAlong(const std::vector<Vec2>& profile, int segments, Vec3 origin, Vec3 direction,
                                   float creaseDegrees) {
  if (profile.size() < 2 || segments < 3 || direction.sqrMagnitude() == 0) return;
  const Frame frame = FrameAlong(direction);
  // The piece's convention: running towards +x with the radius negative (y < 0); the signed
  // area with the axis closing the outline tells which way round the caller went.
  // Points closer than a rounding error are one point: a sliver band between them would have
  // no direction to shade by.
  std::vector<Vec2> pts;
  for (Vec2 p : profile)
    if (pts.empty() || Vec2::Distance(pts.back(), {p.x, -p.y}) > 1e-5f) pts.push_back({p.x, -p.y});
  if (pts.size() < 2) return;
  if (pts.front().y != 0 || pts.back().y != 0) open_ = true;
  double area = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (area < 0) std::reverse(pts.begin(), pts.end());

  RingTable ring;
  ring.Prepare(segments);
  const float cosCrease = std::cos(creaseDegrees * Mathf::Deg2Rad);
  const size_t columns = TurnedColumns(segments, true);
  float along = 0;  // distance along the profile, for the turned texture's rings
  size_t start = 0;
  while (start + 1 < pts.size()) {
    // A smooth run: extend while the next segment bends by less than the crease angle.
    size_t end = start + 1;
    while (end + 1 < pts.size()) {
      const Vec2 d0 = (pts[end] - pts[end - 1]).normalized(), d1 = (pts[end + 1] - pts[end]).normalized();
      if (Vec2::Dot(d0, d1) < cosCrease) break;
      ++end;
    }
    const size_t count = end - start + 1;
    std::vector<Vec3> v(count * columns), n(count * columns);
    std::vector<int> t(6 * static_cast<size_t>(segments) * (count - 1));
    const int base = vertexCount();
    BuildTurnedRings(pts.data() + start, count, ring, true, v.data(), t.data(), base);
    TurnedRingNormals(v.data(), count, ring, true, n.data());
    float runLength = 0;
    for (size_t i = start; i < end; ++i) runLength += Vec2::Distance(pts[i], pts[i + 1]);
    float run = 0;
    for (size_t p = 0; p < count; ++p) {
      if (p > 0) run += Vec2::Distance(pts[start + p - 1], pts[start + p]);
      for (size_t k = 0; k < columns; ++k) {
        const size_t i = p * columns + k;
        const float u = static_cast<float>(k) / static_cast<float>(segments);
        AddVertex(origin + frame(v[i]), frame(n[i]), {u, along + run},
                  {u, runLength > 0 ? run / runLength : 0});
      }
    }
    // Each band's winding already faces out; the check only drops the collapsed triangles
    // at the axis.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      const int a = t[i], b = t[i + 1], c = t[i + 2];
      const Vec3& pa = vertices_[static_cast<size_t>(a)];
      if (Vec3::Cross(vertices_[static_cast<size_t>(b)] - pa, vertices_[static_cast<size_t>(c)] - pa).sqrMagnitude() == 0)
        continue;
      triangles_.insert(triangles_.end(), {a, b, c});
    }
    along += runLength;
    start = end;
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
  auto m = std::make_shared<Mesh>();
  m->SetName(name);
  m->SetVertices(vertices_);
  m->SetTriangles(triangles_);
  m->SetUVs(uvs_);
  m->SetUV2s(uv2s_);
  m->normals = normals_;
  if (coloured_) m->colors = colors_;
  m->SetClosed(!open_ && !triangles_.empty());
  return m;
}

}  // namespace qh::models
