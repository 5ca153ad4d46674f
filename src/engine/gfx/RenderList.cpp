#include "engine/gfx/RenderList.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qh {

std::vector<Camera*> CamerasByDepth(const Engine& engine) {
  std::vector<Camera*> cams;
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->enabled) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

std::vector<DrawItem> CollectDrawItems(const Engine& engine, const Camera& camera) {
  std::vector<DrawItem> items;
  const Vec3 eye = camera.transform().position();
  const Vec3 fwd = camera.transform().forward();
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled) continue;
    SceneObject* o = r->sceneObject();
    if (o->layer < 0 || o->layer > 31 || !(camera.cullingMask & (1u << o->layer))) continue;
    auto* f = o->GetComponent<MeshFilter>();
    if (!f || !f->mesh || f->mesh->vertices.empty()) continue;
    MaterialPtr m = r->drawnMaterial();
    if (!m) continue;
    DrawItem it;
    it.renderer = r;
    it.mesh = f->mesh;
    it.material = m;
    it.localToWorld = o->transform.localToWorldMatrix();
    Vec3 centre = it.localToWorld.MultiplyPoint3x4(Vec3{});
    it.distance = Vec3::Dot(centre - eye, fwd);
    it.transparent = IsTransparentShader(m->shader) || m->color.a < 1.0f;
    items.push_back(std::move(it));
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    return a.transparent ? a.distance > b.distance : a.distance < b.distance;
  });
  return items;
}

}  // namespace qh
