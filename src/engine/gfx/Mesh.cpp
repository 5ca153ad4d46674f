/*
 * Edits a mesh's index lists, one per sub-mesh, and derives vertex normals from them. Each
 * completed edit calls Touch to raise the version; code that writes the public arrays directly has
 * to call Touch itself.
 */
#include "engine/gfx/Mesh.h"

namespace qh {

void Mesh::SetTriangles(std::vector<int> tris, int subMesh) {
  if (subMesh < 0) return;
  // Grows on demand: setting sub-mesh 2 on a mesh that has one leaves sub-mesh 1 empty.
  if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(tris);
  Touch();
}

void Mesh::SwapTriangles(std::vector<int>& tris, int subMesh) {
  if (subMesh < 0) return;
  if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  // The caller's vector now holds the old indices, so clear or overwrite it before refilling.
  subMeshes_[static_cast<size_t>(subMesh)].swap(tris);
  Touch();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  // A static list keeps the returned reference valid when the index is out of range.
  static const std::vector<int> empty;
  if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes_.size()) return empty;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  uv2.clear();
  colors.clear();
  subMeshes_.resize(1);
  subMeshes_[0].clear();
  closed_ = false;
  Touch();
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vec3{});
  const size_t nv = vertices.size();
  for (auto& s : subMeshes_)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      size_t a = static_cast<size_t>(s[i]), b = static_cast<size_t>(s[i + 1]), c = static_cast<size_t>(s[i + 2]);
      // A negative index becomes a huge size_t, so this one test rejects it too.
      if (a >= nv || b >= nv || c >= nv) continue;
      // Normalising first gives each triangle the same weight whatever its area, and one with no
      // area adds zero.
      Vec3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]).normalized();
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  // A vertex that no valid triangle uses keeps a zero normal.
  for (auto& n : normals) n = n.normalized();
  Touch();
}

}  // namespace qh
