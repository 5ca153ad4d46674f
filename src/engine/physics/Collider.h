#pragma once
// Colliders answer ray casts. A MeshCollider uses the triangles of a mesh: its own sharedMesh,
// or else the mesh its object's MeshFilter holds at the moment of the query (so that a mesh
// rebuilt in place is hit as it is now).
#include <limits>
#include <memory>

#include "engine/core/Ray.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"

namespace qh {

class Collider;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;                 // of the hit triangle, in world space, facing the ray
  float distance = 0;          // world units along the ray
  Collider* collider = nullptr;
  int triangleIndex = -1;
  Vec3 barycentricCoordinate;  // weights of the triangle's three corners
  Vec2 textureCoord;           // first uv channel, interpolated (zero when the mesh has none)
  Vec2 textureCoord2;          // second uv channel, interpolated
};

class Collider : public Component {
 public:
  // Nearest hit of this collider within maxDistance along the (unit) world ray.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

class MeshCollider : public Collider {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  // Triangles facing away from the ray are not hit, as they are not drawn.
  bool hitBackfaces = false;

  const Mesh* mesh() const;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace qh
