#pragma once
// The piece in the painting scene: the turned mesh plus a second texture channel that unrolls
// the surface flat (length along the profile by angle around the axis), optional centring
// along the axis, and a collider from the mesh so that touches can be cast onto the piece.
#include <vector>

#include "render/WoodProfileRenderer.h"

namespace qh {

class WoodProfileRenderer4Painting : public WoodProfileRenderer {
 public:
  // Shift the vertices so that the piece is centred on x = 0.
  bool centralize = false;

  void RefreshMesh() override;
  // u: length along the profile's Points from the first point over the total length;
  // v: k / vertPerCircle around the axis. One entry per vertex, ring by ring.
  virtual void GenerateFlatUV(std::vector<Vec2>& uv2);
  virtual std::vector<Vec3> CentralizeVectors(std::vector<Vec3> vertices);
  // Adds a mesh collider to the piece once; it reads the mesh as it is at each query.
  void CreateCollider();
};

}  // namespace qh
