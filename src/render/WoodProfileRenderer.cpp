#include "render/WoodProfileRenderer.h"

#include <cmath>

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
  RefreshMaterial();
}

void WoodProfileRenderer::OnDestroy() {
  // The profile outlives its renderer: both sit on the piece, and the renderer reads it every frame.
  if (profile && materialListener_) profile->MaterialChanged.RemoveListener(materialListener_);
  materialListener_ = 0;
}

void WoodProfileRenderer::Update() {
  float control = GetProfileControl();
  if (control != profilePointsControl) {
    RefreshMesh();
    profilePointsControl = control;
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
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Vec2> uv;
  GenerateFromProfile(vertices, triangles, uv);
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
  mesh.SetUVs(std::move(uv));
  mesh.RecalculateNormals();
  ++rebuildCount_;
}

void WoodProfileRenderer::GenerateFromProfile(std::vector<Vec3>& vertices, std::vector<int>& triangles,
                                              std::vector<Vec2>& uv) {
  vertices.clear();
  triangles.clear();
  uv.clear();
  if (!profile) return;
  const ProfilePointList& pts = *profile->OrientatedPoints;
  const int n = vertPerCircle;
  const float delta = 6.2831855f / static_cast<float>(n);
  const WoodMaterial* material = profile->WoodMaterial;
  if (n > 0) {
    const size_t reserve = pts.size() * static_cast<size_t>(n);
    vertices.reserve(reserve);
    uv.reserve(reserve);
    triangles.reserve(reserve * 6);
  }
  for (int p = 0; static_cast<size_t>(p) < pts.size(); ++p) {
    if (n <= 0) continue;
    const Vec2 pos = pts[static_cast<size_t>(p)]->position;
    const bool band = static_cast<size_t>(p) + 1 < pts.size();
    float theta = 0;
    for (int k = 0; k < n; ++k) {
      vertices.push_back({pos.x, pos.y * std::sin(theta), pos.y * std::cos(theta)});
      if (!material)
        uv.push_back({});
      else if (HighSpeed)
        uv.push_back(material->GetTextureHighSpeedUVs(*profile, theta, p));
      else
        uv.push_back(material->GetTextureUVs(*profile, theta, p));
      if (band) {
        const int a = p * n + k, b = p * n + (k + 1) % n, c = (p + 1) * n + k, d = (p + 1) * n + (k + 1) % n;
        triangles.insert(triangles.end(), {b, a, d, a, c, d});
      }
      theta += delta;
    }
  }
}

}  // namespace qh
