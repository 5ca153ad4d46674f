#pragma once
// Mesh data (drawing is the backend's). Triangles wind clockwise seen from the front.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"

namespace qh {

class Mesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;    // first channel
  std::vector<Vec2> uv2;   // second channel (detail map, paint layer)
  std::vector<Rgba> colors;
  std::string_view name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int n) { subMeshes_.resize(static_cast<size_t>(n < 0 ? 0 : n)); Touch(); }
  void SetTriangles(std::vector<int> tris, int subMesh = 0);
  // Exchanges a sub-mesh's indices with `tris`: a mesh rewritten often hands its buffers back
  // and forth instead of allocating new ones.
  void SwapTriangles(std::vector<int>& tris, int subMesh = 0);
  const std::vector<int>& GetTriangles(int subMesh = 0) const;
  // All sub-meshes' indices in order.
  std::vector<int> triangles() const;

  void SetVertices(std::vector<Vec3> v) { vertices = std::move(v); Touch(); }
  void SetUVs(std::vector<Vec2> v) { uv = std::move(v); Touch(); }
  void SetUV2s(std::vector<Vec2> v) { uv2 = std::move(v); Touch(); }
  // Empties the arrays (keeping their memory) and leaves one empty sub-mesh.
  void Clear();
  // Each vertex's normal is the normalised sum of the face normals of its triangles.
  void RecalculateNormals();
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }
  // Whether the triangles enclose solids (every edge shared by two faces, wound oppositely),
  // as the mesh's maker says. Then from any direction the faces turned away lie behind faces
  // turned towards it, and a shadow pass may skip them. Clear() forgets it.
  bool closed() const { return closed_; }
  // A sheet seen from both sides: drawn without culling, a lit shader turning the normal to
  // the viewer, so its back need not be a second set of triangles. Clear() keeps it.
  bool twoSided() const { return twoSided_; }
  void SetTwoSided(bool t) {
    if (t != twoSided_) Touch();
    twoSided_ = t;
  }
  void SetClosed(bool c) {
    if (c != closed_) Touch();
    closed_ = c;
  }

  // Bumped on every change so that a backend knows when to upload.
  uint64_t version() const { return version_; }
  void Touch() { ++version_; }

 private:
  std::string name_;
  std::vector<std::vector<int>> subMeshes_{1};
  bool dynamic_ = false;
  bool closed_ = false;
  bool twoSided_ = false;
  uint64_t version_ = 1;
};

}  // namespace qh
