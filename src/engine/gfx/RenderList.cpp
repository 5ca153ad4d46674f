#include "engine/gfx/RenderList.h"

#include <algorithm>
#include <map>

#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qh {

namespace {

// A sprite's quad depends only on its rectangle, pivot, scale and texture size: one mesh per
// such shape, shared by every renderer showing it.
std::shared_ptr<Mesh> SpriteQuad(const Sprite& s) {
  struct Key {
    float v[7];
    bool operator<(const Key& o) const { return std::lexicographical_compare(v, v + 7, o.v, o.v + 7); }
  };
  static std::map<Key, std::shared_ptr<Mesh>> cache;
  const float tw = s.texture ? static_cast<float>(s.texture->width()) : 1.0f;
  const float th = s.texture ? static_cast<float>(s.texture->height()) : 1.0f;
  Rect r = s.rect;
  // An empty rectangle means the whole texture.
  if (r.width <= 0 || r.height <= 0) r = {0, 0, tw, th};
  Key k{{r.x, r.y, r.width, r.height, s.pivot.x * 1000 + s.pivot.y, s.pixelsPerUnit, tw * 100000 + th}};
  auto it = cache.find(k);
  if (it != cache.end()) return it->second;
  // Bounds the cache. Quads still in use live on through their shared pointers and are simply made
  // anew when next asked for.
  if (cache.size() > 512) cache.clear();
  const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f;
  const float w = r.width / ppu, h = r.height / ppu;
  // Puts the pivot at the local origin: 200 x 100 pixels at 100 per unit with a centred pivot span
  // -1 to 1 and -0.5 to 0.5.
  const float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h;
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}});
  const float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;
  m->SetUVs({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
  m->SetTriangles({0, 1, 2, 2, 3, 0});
  m->RecalculateNormals();
  cache[k] = m;
  return m;
}

}  // namespace

std::vector<Camera*> CamerasByDepth(const Engine& engine) {
  std::vector<Camera*> cams;
  for (Camera* c : engine.CachedObjectsOfType<Camera>())
    if (c->enabled || c->renderRequests > 0) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

// A disabled camera leaves CamerasByDepth() once its count is back at 0, so this must follow each
// draw or it keeps being drawn.
void RenderRequestServed(Camera& camera) {
  if (camera.renderRequests > 0) --camera.renderRequests;
}

std::vector<DrawItem> CollectDrawItems(const Engine& engine, const Camera& camera) {
  std::vector<DrawItem> items;
  const Vec3 eye = camera.transform().position();
  const Vec3 fwd = camera.transform().forward();
  for (MeshRenderer* r : engine.CachedObjectsOfType<MeshRenderer>()) {
    if (!r->enabled) continue;
    SceneObject* o = r->sceneObject();
    // The range test comes first because shifting by a negative amount or by 32 and more is
    // undefined. Layer 5 tests mask bit 32.
    if (o->layer < 0 || o->layer > 31 || !(camera.cullingMask & (1u << o->layer))) continue;
    auto* f = o->GetComponent<MeshFilter>();
    if (!f || !f->mesh || f->mesh->vertices.empty()) continue;
    MaterialPtr m = r->drawnMaterial();
    if (!m) continue;
    DrawItem it;
    it.renderer = r;
    it.mesh = f->mesh;
    MeshRenderer::StandIns& lod = r->standIns;
    lod.Update(*f->mesh);
    // Both the mesh and its version must match; otherwise the full mesh is drawn and shadowMesh
    // stays null.
    if (lod.of == f->mesh.get() && lod.ofVersion == f->mesh->version()) {
      if (lod.draw && !lod.draw->vertices.empty()) it.mesh = lod.draw;
      if (lod.shadow && !lod.shadow->vertices.empty()) it.shadowMesh = lod.shadow;
    }
    it.material = m;
    it.localToWorld = o->transform.localToWorldMatrix();
    Vec3 centre = it.localToWorld.MultiplyPoint3x4(Vec3{});
    // Depth of the object's origin along the view direction, not the straight distance; it is
    // negative behind the camera.
    it.distance = Vec3::Dot(centre - eye, fwd);
    it.transparent = IsTransparentShader(m->shader);
    items.push_back(std::move(it));
  }
  for (SpriteRenderer* sr : engine.CachedObjectsOfType<SpriteRenderer>()) {
    SceneObject* o = sr->sceneObject();
    if (!sr->enabled || !sr->sprite) continue;
    if (o->layer < 0 || o->layer > 31 || !(camera.cullingMask & (1u << o->layer))) continue;
    DrawItem it;
    it.mesh = SpriteQuad(*sr->sprite);
    // A new material for each sprite item, since each carries its own texture and colour. The
    // item's renderer stays null, as it does for particles.
    auto m = std::make_shared<Material>(ShaderKind::Sprite);
    m->mainTexture = sr->sprite->texture;
    m->color = sr->color;
    it.material = std::move(m);
    it.localToWorld = o->transform.localToWorldMatrix();
    it.distance = Vec3::Dot(it.localToWorld.MultiplyPoint3x4(Vec3{}) - eye, fwd);
    it.transparent = true;
    items.push_back(std::move(it));
  }
  for (ParticleEmitter* e : engine.CachedObjectsOfType<ParticleEmitter>()) {
    SceneObject* o = e->sceneObject();
    // Testing the count first spares emitters without particles a mesh rebuild.
    if (!e->enabled || e->particleCount() == 0) continue;
    if (o->layer < 0 || o->layer > 31 || !(camera.cullingMask & (1u << o->layer))) continue;
    static const MaterialPtr kWhite = std::make_shared<Material>(ShaderKind::Standard);
    DrawItem it;
    it.mesh = e->renderMesh();
    if (!it.mesh || it.mesh->vertices.empty()) continue;
    it.material = e->material ? e->material : kWhite;
    it.localToWorld = Mat4::identity();  // the particles' mesh is in world space
    // The emitter's position stands for all its particles, which are sorted as one item.
    it.distance = Vec3::Dot(e->transform().position() - eye, fwd);
    it.transparent = IsTransparentShader(it.material->shader);
    items.push_back(std::move(it));
  }
  // Near opaque items first let the depth test reject hidden pixels; blended ones need what lies
  // behind them drawn already. Opaque depths 5 and 2 with blended 3 and 8 come out as 2, 5, 8, 3.
  // Ties keep their collecting order.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    return a.transparent ? a.distance > b.distance : a.distance < b.distance;
  });
  return items;
}

}  // namespace qh
