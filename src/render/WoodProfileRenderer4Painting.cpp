/*
 * Rebuilds the piece's mesh from the profile's points: RefreshMesh empties the mesh, fills local
 * arrays, moves them in and ends by making sure a collider exists. The vertices come from the base
 * class and the second texture coordinates from GenerateFlatUV, which walks the points ring by
 * ring, so both must keep the same order and count. Centring comes after both and changes x alone.
 */
#include "render/WoodProfileRenderer4Painting.h"

#include <algorithm>

#include "engine/gfx/MeshComponents.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"

namespace qh {

void WoodProfileRenderer4Painting::RefreshMesh() {
  if (!meshFilter) meshFilter = GetComponent<MeshFilter>();
  if (!meshFilter) return;
  if (!meshFilter->mesh) meshFilter->mesh = std::make_shared<Mesh>();
  Mesh& mesh = *meshFilter->mesh;
  mesh.MarkDynamic();
  mesh.Clear();
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Vec2> uv, uv2;
  GenerateFromProfile(vertices, triangles, uv);
  RememberBuiltPoints();
  GenerateFlatUV(uv2);
  if (centralize) vertices = CentralizeVectors(std::move(vertices));
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
  mesh.SetUVs(std::move(uv));
  mesh.SetUV2s(std::move(uv2));
  // Works from the vertices and triangles just stored, so it must follow the setters; a shift
  // along the axis does not disturb it.
  SetRingNormals(mesh);
  CreateCollider();
}

void WoodProfileRenderer4Painting::GenerateFlatUV(std::vector<Vec2>& uv2) {
  uv2.clear();
  if (!profile || vertPerCircle <= 0) return;
  const ProfilePointList& pts = *profile->Points;
  const int n = vertPerCircle;
  float total = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) total += Vec2::Distance(pts[i]->position, pts[i + 1]->position);
  uv2.reserve(pts.size() * static_cast<size_t>(n));
  float s = 0;
  for (size_t p = 0; p < pts.size(); ++p) {
    // A profile without length (a single point) unrolls to u = 0.
    const float u = total > 0 ? s / total : 0;
    // Points 1 and then 3 apart give u = 0, 0.25 and 1; with 10 vertices per circle, v runs from 0
    // to 0.9.
    for (int k = 0; k < n; ++k) uv2.push_back({u, static_cast<float>(k) / static_cast<float>(n)});
    if (p + 1 < pts.size()) s += Vec2::Distance(pts[p]->position, pts[p + 1]->position);
  }
}

std::vector<Vec3> WoodProfileRenderer4Painting::CentralizeVectors(std::vector<Vec3> vertices) {
  if (vertices.empty()) return vertices;
  float lo = vertices[0].x, hi = vertices[0].x;
  for (const Vec3& v : vertices) {
    lo = std::min(lo, v.x);
    hi = std::max(hi, v.x);
  }
  // For x from 1 to 4 the shift is -1.5 - 1 = -2.5, which gives -1.5 to 1.5.
  const float shift = -(hi - lo) / 2 - lo;
  for (Vec3& v : vertices) v.x += shift;
  return vertices;
}

void WoodProfileRenderer4Painting::CreateCollider() {
  // RefreshMesh comes here on every rebuild, so a collider already present ends the call.
  if (!sceneObject() || GetComponent<MeshCollider>()) return;
  sceneObject()->AddComponent<MeshCollider>();
}

}  // namespace qh
