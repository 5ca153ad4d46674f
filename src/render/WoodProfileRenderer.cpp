#include "render/WoodProfileRenderer.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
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
  if (control != profilePointsControl || orientation != builtOrientation_) {
    RefreshMesh();
    profilePointsControl = control;
    builtOrientation_ = orientation;
  }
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
}

void WoodProfileRenderer::RefreshMesh() {
  if (!meshFilter) meshFilter = GetComponent<MeshFilter>();
  if (!meshFilter) return;
  if (!meshFilter->mesh) meshFilter->mesh = std::make_shared<Mesh>();
  Mesh& mesh = *meshFilter->mesh;
  mesh.MarkDynamic();
  mesh.Clear();
  GenerateFromProfile(scratchVertices_, scratchTriangles_, scratchUv_);
  // The mesh takes the new arrays and hands back its emptied ones for the next rebuild.
  mesh.vertices.swap(scratchVertices_);
  mesh.SwapTriangles(scratchTriangles_);
  mesh.uv.swap(scratchUv_);
  mesh.Touch();
  SetRingNormals(mesh);
  ++rebuildCount_;
}

void WoodProfileRenderer::PrepareRing(int n) {
  if (n <= 0 || ringAngles_.size() == static_cast<size_t>(n)) return;
  ringAngles_.resize(static_cast<size_t>(n));
  ringSines_.resize(static_cast<size_t>(n));
  ringCosines_.resize(static_cast<size_t>(n));
  const float delta = 2 * Mathf::PI / static_cast<float>(n);
  float theta = 0;
  for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
    ringAngles_[k] = theta;
    ringSines_[k] = std::sin(theta);
    ringCosines_[k] = std::cos(theta);
    theta += delta;
  }
}

void WoodProfileRenderer::GenerateFromProfile(std::vector<Vec3>& vertices, std::vector<int>& triangles,
                                              std::vector<Vec2>& uv) {
  vertices.clear();
  triangles.clear();
  uv.clear();
  const int n = vertPerCircle;
  if (!profile || n <= 0) return;
  PrepareRing(n);
  const ProfilePointList& pts = *profile->OrientatedPoints;
  const size_t rings = pts.size(), per = static_cast<size_t>(n);
  const WoodMaterial* material = profile->WoodMaterial;
  vertices.resize(rings * per);
  uv.resize(rings * per);
  triangles.resize(rings > 1 ? 6 * per * (rings - 1) : 0);
  const float* sines = ringSines_.data();
  const float* cosines = ringCosines_.data();
  for (size_t p = 0; p < rings; ++p) {
    const Vec2 pos = pts[p]->position;
    Vec3* v = vertices.data() + p * per;
    for (size_t k = 0; k < per; ++k) v[k] = {pos.x, pos.y * sines[k], pos.y * cosines[k]};
    if (material)
      material->GetRingUVs(*profile, static_cast<int>(p), HighSpeed, ringAngles_.data(), sines, n, uv.data() + p * per);
    if (p + 1 < rings) {
      int* t = triangles.data() + p * per * 6;
      const int ring = static_cast<int>(p) * n;
      for (int k = 0; k < n; ++k, t += 6) {
        const int k1 = k + 1 == n ? 0 : k + 1;
        const int a = ring + k, b = ring + k1, c = ring + n + k, d = ring + n + k1;
        t[0] = b;
        t[1] = a;
        t[2] = d;
        t[3] = a;
        t[4] = c;
        t[5] = d;
      }
    }
  }
}

void WoodProfileRenderer::SetRingNormals(Mesh& mesh) const {
  const int n = vertPerCircle;
  const std::vector<Vec3>& v = mesh.vertices;
  const std::vector<int>& tris = mesh.GetTriangles(0);
  const size_t per = n > 0 ? static_cast<size_t>(n) : 0;
  const size_t rings = per ? v.size() / per : 0;
  if (n < 3 || ringSines_.size() != per || rings * per != v.size() || mesh.subMeshCount() != 1 ||
      tris.size() != (rings > 1 ? 6 * per * (rings - 1) : 0)) {
    mesh.RecalculateNormals();
    return;
  }
  mesh.normals.resize(v.size());
  Vec3* out = mesh.normals.data();
  for (size_t p = 0; p < rings; ++p) {
    // The triangles of vertex (p, 0) in the order the recalculation visits them.
    Vec3 sum{};
    auto face = [&](size_t a, size_t b, size_t c) { sum += Vec3::Cross(v[b] - v[a], v[c] - v[a]).normalized(); };
    const size_t me = p * per, last = per - 1;
    if (p > 0) {
      const size_t lo = me - per;
      face(lo, me, me + 1);
      face(lo, lo + last, me);
      face(lo + last, me + last, me);
    }
    if (p + 1 < rings) {
      const size_t hi = me + per;
      face(me + 1, me, hi + 1);
      face(me, hi, hi + 1);
      face(me, me + last, hi);
    }
    const Vec3 first = sum.normalized();
    for (size_t k = 0; k < per; ++k) {
      const float s = ringSines_[k], c = ringCosines_[k];
      out[me + k] = {first.x, first.y * c + first.z * s, first.z * c - first.y * s};
    }
  }
  mesh.Touch();
}

}  // namespace qh
