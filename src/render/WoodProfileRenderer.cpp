#include "render/WoodProfileRenderer.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "render/TurnedMeshStandIns.h"
#include "render/WoodMaterial.h"

namespace qh {

void WoodProfileRenderer::Start() {
  if (!profile) profile = GetComponent<WoodProfile>();
  meshFilter = GetComponent<MeshFilter>();
  if (meshFilter) meshFilter->mesh = std::make_shared<Mesh>();
  meshRenderer = GetComponent<MeshRenderer>();
  if (profile && profile->Points->empty()) profile->GenerateStartPoints(5);
  if (profile) materialListener_ = profile->MaterialChanged.AddListener([this] { RefreshMaterial(); });
  RefreshMesh();
  if (profile) builtOrientation_ = static_cast<int>(profile->Orientation);
  RefreshMaterial();
}

void WoodProfileRenderer::OnDestroy() {
  // The profile outlives its renderer: both sit on the piece, and the renderer reads it every frame.
  if (profile && materialListener_) profile->MaterialChanged.RemoveListener(materialListener_);
  materialListener_ = 0;
}

void WoodProfileRenderer::Update() {
  float control = GetProfileControl();
  const int orientation = profile ? static_cast<int>(profile->Orientation) : -1;
  if (control != profilePointsControl || orientation != builtOrientation_ || !BuiltFromProfile()) {
    RefreshMesh();
    profilePointsControl = control;
    builtOrientation_ = orientation;
  }
}

// The y-sum misses a stroke that moves an end or a wall along the axis, or whose changes
// cancel out in the sum: the mesh would show the piece a stroke behind. So the positions the
// mesh was built from are kept and compared as well.
bool WoodProfileRenderer::BuiltFromProfile() const {
  if (!profile || !profile->OrientatedPoints) return true;
  const ProfilePointList& pts = *profile->OrientatedPoints;
  if (pts.size() != builtPoints_.size()) return false;
  bool same = true;
  for (size_t i = 0; i < pts.size(); ++i) same &= pts[i]->position == builtPoints_[i];
  return same;
}

void WoodProfileRenderer::RememberBuiltPoints() {
  builtPoints_.clear();
  if (!profile || !profile->OrientatedPoints) return;
  for (const auto& p : *profile->OrientatedPoints) builtPoints_.push_back(p->position);
}

float WoodProfileRenderer::GetProfileControl() const {
  float sum = 0;
  if (!profile) return sum;
  for (const auto& p : *profile->OrientatedPoints) sum += p->position.y;
  return sum;
}

void WoodProfileRenderer::ChangeHightSpeed(bool highSpeed) {
  if (highSpeed == HighSpeed) return;
  HighSpeed = highSpeed;
  RefreshMaterial();
  RefreshMesh();
}

void WoodProfileRenderer::RefreshMaterial() {
  if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
  if (!profile || !profile->WoodMaterial) return;
  profile->WoodMaterial->SetMeshRenderer(meshRenderer, HighSpeed, Painting, Ready);
  // The ends read the picture by radius: the wood picture has the pith at v = 0.5 and a ring of
  // radius r at v = 0.5 + r / 2H, the spinning one a ring per row (v = r / H).
  if (MaterialPtr m = meshRenderer ? meshRenderer->drawnMaterial() : nullptr) {
    m->SetFloat(MaterialProperty::EndGrain, profile->Height > 0 ? 1 / profile->Height : 0);
    m->SetFloat(MaterialProperty::EndGrainRow0, HighSpeed ? 0.0f : 0.5f);
    m->SetFloat(MaterialProperty::EndGrainRowScale, HighSpeed ? 1.0f : 0.5f);
  }
}

void WoodProfileRenderer::RefreshMesh() {
  if (!meshFilter) meshFilter = GetComponent<MeshFilter>();
  if (!meshFilter) return;
  if (!meshFilter->mesh) meshFilter->mesh = std::make_shared<Mesh>();
  Mesh& mesh = *meshFilter->mesh;
  mesh.MarkDynamic();
  mesh.Clear();
  GenerateFromProfile(scratchVertices_, scratchTriangles_, scratchUv_);
  RememberBuiltPoints();
  // The mesh takes the new arrays and hands back its emptied ones for the next rebuild.
  mesh.vertices.swap(scratchVertices_);
  mesh.SwapTriangles(scratchTriangles_);
  mesh.uv.swap(scratchUv_);
  mesh.Touch();
  // A profile that starts and ends on the axis is turned into a closed solid.
  mesh.SetClosed(ringPoints_.size() >= 2 && ringPoints_.front().y == 0 && ringPoints_.back().y == 0);
  SetRingNormals(mesh);
  if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
  if (meshRenderer) {
    MeshRenderer::StandIns& s = meshRenderer->standIns;
    s.make = [n = vertPerCircle](const Mesh& m, MeshRenderer::StandIns& out) { BuildTurnedStandIns(m, n, out); };
    s.pending = &mesh;
    s.pendingVersion = mesh.version();
  }
  ++rebuildCount_;
}

void WoodProfileRenderer::GenerateFromProfile(std::vector<Vec3>& vertices, std::vector<int>& triangles,
                                              std::vector<Vec2>& uv) {
  vertices.clear();
  triangles.clear();
  uv.clear();
  const int n = vertPerCircle;
  if (!profile || n <= 0) return;
  ring_.Prepare(n);
  const ProfilePointList& pts = *profile->OrientatedPoints;
  const size_t rings = pts.size(), per = static_cast<size_t>(n);
  const WoodMaterial* material = profile->WoodMaterial;
  vertices.resize(rings * per);
  uv.resize(rings * per);
  triangles.resize(rings > 1 ? 6 * per * (rings - 1) : 0);
  ringPoints_.resize(rings);
  for (size_t p = 0; p < rings; ++p) ringPoints_[p] = pts[p]->position;
  BuildTurnedRings(ringPoints_.data(), rings, ring_, false, vertices.data(), triangles.data());
  if (material)
    for (size_t p = 0; p < rings; ++p)
      material->GetRingUVs(*profile, static_cast<int>(p), HighSpeed, ring_.angles.data(), ring_.sines.data(), n,
                           uv.data() + p * per);
}

void WoodProfileRenderer::SetRingNormals(Mesh& mesh) const {
  const int n = vertPerCircle;
  const std::vector<Vec3>& v = mesh.vertices;
  const std::vector<int>& tris = mesh.GetTriangles(0);
  const size_t per = n > 0 ? static_cast<size_t>(n) : 0;
  const size_t rings = per ? v.size() / per : 0;
  if (n < 3 || ring_.sines.size() != per || rings * per != v.size() || mesh.subMeshCount() != 1 ||
      tris.size() != (rings > 1 ? 6 * per * (rings - 1) : 0)) {
    mesh.RecalculateNormals();
    return;
  }
  mesh.normals.resize(v.size());
  TurnedRingNormals(v.data(), rings, ring_, false, mesh.normals.data());
  mesh.Touch();
}

}  // namespace qh
