#pragma once
// Small procedural modelling kit for the workshop props: boxes (sharp or with rounded edges),
// turned parts and free quads. Every face is wound so that its normal points the way the
// caller says is outside, whatever order the corners were given in; normals are set here
// (flat on flat faces, exact on rounded edges, ring normals on turned parts).
//
// Second texture channel, for a detail map that darkens where faces meet: across a face of a
// rounded box it runs 0..kEdgeUv over the band of kEdgeBand units next to each edge and stays
// at kEdgeUv..1 - kEdgeUv over the flat between (so the band keeps its width on any size of
// face); on other faces and along each smooth run of a turned profile it runs 0..1.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Mesh.h"

namespace qh::models {

class MeshBuilder {
 public:
  static constexpr float kEdgeBand = 0.45f;
  static constexpr float kEdgeUv = 0.2f;

  // Vertex colour of what is added next (multiplies the material's colour and picture).
  void SetColor(Rgba c) { color_ = c; }
  // Whether rounded boxes get the grid lines of the edge band (only a detail map needs them).
  void SetEdgeBands(bool on) { edgeBands_ = on; }
  // Corners in order around the face; outward is any vector on the outer side.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
  // Axis-aligned box between two corners.
  void AddBox(Vec3 min, Vec3 max);
  // Box centred on a point.
  void AddBoxCentered(Vec3 center, Vec3 size) { AddBox(center - size * 0.5f, center + size * 0.5f); }
  // Box whose edges and corners are rounded with the radius (capped at half the smallest
  // side), `steps` facets to each half of a rounded edge.
  void AddRoundedBox(Vec3 min, Vec3 max, float radius, int steps = 2);
  // Turns a profile about an axis through origin with the piece's own surface of revolution.
  // Profile points are (distance along the axis, radius >= 0) and run from one end to the
  // other round the solid (either way); a radius of 0 closes an end. Axis 0 = x, 1 = y, 2 = z.
  // Where the profile bends by more than creaseDegrees the rings are split, so that shoulders
  // stay crisp while the round and gentle curves stay smooth.
  void AddRevolved(const std::vector<Vec2>& profile, int segments, Vec3 origin, int axis = 0,
                   float creaseDegrees = 30);
  // The same about any direction through origin.
  void AddRevolvedAlong(const std::vector<Vec2>& profile, int segments, Vec3 origin, Vec3 direction,
                        float creaseDegrees = 30);

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  // The mesh is marked closed when it holds only boxes and turned solids closed on the axis.
  std::shared_ptr<Mesh> Build(const std::string& name) const;

 private:
  int AddVertex(Vec3 p, Vec3 n, Vec2 uv, Vec2 uv2);
  // Adds the triangle unless it has no area, wound so that its face normal agrees with outward.
  void Triangle(int a, int b, int c, Vec3 outward);
  void Face(const std::vector<Vec3>& corners, Vec3 outward);
  std::vector<Vec3> vertices_, normals_;
  std::vector<Vec2> uvs_, uv2s_;
  std::vector<Rgba> colors_;
  std::vector<int> triangles_;
  Rgba color_{1, 1, 1, 1};
  bool coloured_ = false;
  bool edgeBands_ = true;
  bool open_ = false;  // a loose face or a turned profile with an end off the axis was added
};

}  // namespace qh::models
