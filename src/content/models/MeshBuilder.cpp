#include "content/models/MeshBuilder.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace qh::models {

namespace {
// Planar texture coordinates on the face's dominant plane, one unit per unit.
Vec2 PlanarUv(Vec3 p, Vec3 n) {
  float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax >= ay && ax >= az) return {p.z, p.y};
  if (ay >= ax && ay >= az) return {p.x, p.z};
  return {p.x, p.y};
}
Vec3 Axis(int axis, float along, float radius, float angle) {
  float s = std::sin(angle) * radius, c = std::cos(angle) * radius;
  if (axis == 1) return {s, along, c};
  if (axis == 2) return {s, c, along};
  return {along, s, c};
}
Vec3 AxisDir(int axis) {
  if (axis == 1) return {0, 1, 0};
  if (axis == 2) return {0, 0, 1};
  return {1, 0, 0};
}
}  // namespace

int MeshBuilder::AddVertex(Vec3 p, Vec2 uv) {
  vertices_.push_back(p);
  uvs_.push_back(uv);
  return static_cast<int>(vertices_.size()) - 1;
}

void MeshBuilder::Face(const std::vector<Vec3>& c, Vec3 outward) {
  if (c.size() < 3) return;
  Vec3 n = Vec3::Cross(c[1] - c[0], c[2] - c[0]);
  if (c.size() == 4 && n.sqrMagnitude() == 0) n = Vec3::Cross(c[2] - c[0], c[3] - c[0]);
  bool flip = Vec3::Dot(n, outward) < 0;
  int base = vertexCount();
  for (Vec3 p : c) AddVertex(p, PlanarUv(p, outward));
  auto tri = [&](int a, int b, int d) {
    if (flip) std::swap(b, d);
    triangles_.push_back(base + a);
    triangles_.push_back(base + b);
    triangles_.push_back(base + d);
  };
  tri(0, 1, 2);
  if (c.size() == 4) tri(0, 2, 3);
}

void MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) { Face({a, b, c, d}, outward); }

void MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) { Face({a, b, c}, outward); }

void MeshBuilder::AddBox(Vec3 lo, Vec3 hi) {
  Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
               {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  AddQuad(p[0], p[1], p[2], p[3], {0, 0, -1});
  AddQuad(p[4], p[5], p[6], p[7], {0, 0, 1});
  AddQuad(p[0], p[3], p[7], p[4], {-1, 0, 0});
  AddQuad(p[1], p[2], p[6], p[5], {1, 0, 0});
  AddQuad(p[0], p[1], p[5], p[4], {0, -1, 0});
  AddQuad(p[3], p[2], p[6], p[7], {0, 1, 0});
}

void MeshBuilder::AddRevolved(const std::vector<Vec2>& profile, int segments, Vec3 origin, int axis) {
  if (profile.size() < 2 || segments < 3) return;
  const float step = 2 * Mathf::PI / static_cast<float>(segments);
  const Vec3 ax = AxisDir(axis);
  float total = 0;
  for (size_t i = 0; i + 1 < profile.size(); ++i) total += Vec2::Distance(profile[i], profile[i + 1]);
  if (total <= 0) return;
  float run = 0;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    Vec2 p = profile[i], q = profile[i + 1];
    float len = Vec2::Distance(p, q);
    if (len <= 0) continue;
    // Outward normal in the (along, radius) plane: the solid lies towards the axis.
    Vec2 d = q - p;
    Vec2 n2{-d.y, d.x};
    int base = vertexCount();
    for (int k = 0; k <= segments; ++k) {
      float a = step * static_cast<float>(k);
      float u = static_cast<float>(k) / static_cast<float>(segments);
      AddVertex(origin + Axis(axis, p.x, p.y, a), {u, run / total});
      AddVertex(origin + Axis(axis, q.x, q.y, a), {u, (run + len) / total});
    }
    for (int k = 0; k < segments; ++k) {
      int a0 = base + 2 * k, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
      float mid = step * (static_cast<float>(k) + 0.5f);
      Vec3 outward = ax * n2.x + (Axis(axis, 0, 1, mid)) * n2.y;
      auto tri = [&](int x, int y, int z) {
        Vec3 n = Vec3::Cross(vertices_[static_cast<size_t>(y)] - vertices_[static_cast<size_t>(x)],
                             vertices_[static_cast<size_t>(z)] - vertices_[static_cast<size_t>(x)]);
        if (n.sqrMagnitude() == 0) return;  // collapsed at the axis
        if (Vec3::Dot(n, outward) < 0) std::swap(y, z);
        triangles_.push_back(x);
        triangles_.push_back(y);
        triangles_.push_back(z);
      };
      tri(a0, b0, b1);
      tri(a0, b1, a1);
    }
    run += len;
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
  auto m = std::make_shared<Mesh>();
  m->SetName(name);
  m->SetVertices(vertices_);
  m->SetTriangles(triangles_);
  m->SetUVs(uvs_);
  m->RecalculateNormals();
  return m;
}

}  // namespace qh::models
