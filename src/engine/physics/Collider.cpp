#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"

namespace qh {

const Mesh* MeshCollider::mesh() const {
  if (sharedMesh) return sharedMesh.get();
  if (auto* filter = GetComponent<MeshFilter>()) return filter->mesh.get();
  return nullptr;
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Mesh* m = mesh();
  if (!m || !sceneObject() || !(maxDistance >= 0)) return false;
  const Transform& t = sceneObject()->transform;
  const Mat4 toWorld = t.localToWorldMatrix();
  const Mat4 toLocal = toWorld.inverse();
  // In the mesh's own space the triangles need no transforming; the direction keeps the world
  // length scale, so the parameter along it stays a world distance.
  const Vec3 o = toLocal.MultiplyPoint3x4(ray.origin);
  const Vec3 d = toLocal.MultiplyPoint3x4(ray.origin + ray.direction) - o;

  const std::vector<int> tris = m->triangles();
  const auto& v = m->vertices;
  const size_t nv = v.size();
  bool found = false;
  float best = maxDistance;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const size_t ia = static_cast<size_t>(tris[i]), ib = static_cast<size_t>(tris[i + 1]),
                 ic = static_cast<size_t>(tris[i + 2]);
    if (ia >= nv || ib >= nv || ic >= nv) continue;
    const Vec3 e1 = v[ib] - v[ia], e2 = v[ic] - v[ia];
    // The front is the side of the face normal Cross(e1, e2) (clockwise winding as seen). Its
    // sign against the local direction equals that of the world normal (inverse transpose)
    // against the world ray, mirrored transforms included.
    const Vec3 n = Vec3::Cross(e1, e2);
    const float facing = Vec3::Dot(n, d);
    if (!hitBackfaces && !(facing < 0)) continue;
    // Moller-Trumbore.
    const Vec3 p = Vec3::Cross(d, e2);
    const float det = Vec3::Dot(e1, p);
    if (std::fabs(det) < 1e-12f) continue;
    const float inv = 1.0f / det;
    const Vec3 s = o - v[ia];
    const float bu = Vec3::Dot(s, p) * inv;
    if (bu < 0 || bu > 1) continue;
    const Vec3 q = Vec3::Cross(s, e1);
    const float bv = Vec3::Dot(d, q) * inv;
    if (bv < 0 || bu + bv > 1) continue;
    const float dist = Vec3::Dot(e2, q) * inv;
    if (!(dist >= 0) || !(dist <= best)) continue;
    if (found && dist == best) continue;  // the earlier triangle wins a tie
    found = true;
    best = dist;
    hit.distance = dist;
    hit.triangleIndex = static_cast<int>(i / 3);
    hit.barycentricCoordinate = {1 - bu - bv, bu, bv};
    const Vec3 w = hit.barycentricCoordinate;
    auto lerp3 = [&](const std::vector<Vec2>& ch) {
      if (ch.size() < nv) return Vec2{};
      return ch[ia] * w.x + ch[ib] * w.y + ch[ic] * w.z;
    };
    hit.textureCoord = lerp3(m->uv);
    hit.textureCoord2 = lerp3(m->uv2);
    Vec3 worldN = toLocal.transpose().MultiplyVector(n).normalized();
    if (Vec3::Dot(worldN, ray.direction) > 0) worldN = -worldN;
    hit.normal = worldN;
  }
  if (!found) return false;
  hit.point = ray.GetPoint(hit.distance);
  hit.collider = const_cast<MeshCollider*>(this);
  return true;
}

}  // namespace qh
