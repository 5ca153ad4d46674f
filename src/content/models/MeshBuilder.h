#pragma once
// Small procedural modelling kit for the workshop props: boxes, turned (revolved) parts and
// free quads. Every face is wound so that its recalculated normal points the way the caller
// says is outside, whatever order the corners were given in.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/gfx/Mesh.h"

namespace qh::models {

class MeshBuilder {
 public:
  // Corners in order around the face; outward is any vector on the outer side.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
  // Axis-aligned box between two corners.
  void AddBox(Vec3 min, Vec3 max);
  // Box centred on a point.
  void AddBoxCentered(Vec3 center, Vec3 size) { AddBox(center - size * 0.5f, center + size * 0.5f); }
  // Turns a profile about an axis through origin. Profile points are (distance along the axis,
  // radius) and run from one end to the other with the solid on the axis side; a radius of 0
  // closes an end. Axis 0 = x, 1 = y, 2 = z. Rings are split per segment so that shoulders
  // stay crisp while the round stays smooth.
  void AddRevolved(const std::vector<Vec2>& profile, int segments, Vec3 origin, int axis = 0);

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  std::shared_ptr<Mesh> Build(const std::string& name) const;

 private:
  int AddVertex(Vec3 p, Vec2 uv);
  void Face(const std::vector<Vec3>& corners, Vec3 outward);
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uvs_;
  std::vector<int> triangles_;
};

}  // namespace qh::models
