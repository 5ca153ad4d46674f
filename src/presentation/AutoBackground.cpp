#include "presentation/AutoBackground.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Mathf.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace qh {

namespace {
std::shared_ptr<Mesh> UnitQuad() {
  // Faces the camera that looks along +z: clockwise seen from −z.
  auto m = std::make_shared<Mesh>();
  m->SetName("AutoBackgroundQuad");
  m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  m->RecalculateNormals();
  return m;
}
}  // namespace

void AutoBackground::Start() {
  GenerateElements();
  EnableAutoBackground();
}

bool AutoBackground::FitTextureToScreen() {
  int w = std::max(engine().screen.width, 1), h = std::max(engine().screen.height, 1);
  if (renderTexture && renderTexture->width == w && renderTexture->height == h) return false;
  renderTexture = std::make_shared<RenderTexture>(w, h);
  // Drawn once per refresh, so it affords smooth edges on every device.
  renderTexture->antiAliasing = 4;
  if (backgroundCamera) backgroundCamera->targetTexture = renderTexture;
  return true;
}

void AutoBackground::GenerateElements() {
  FitTextureToScreen();
  renderMaterial = std::make_shared<Material>(ShaderKind::Unlit);
  renderMaterial->name = "AutoBackground";
  backgroundGO = AutoBackgroundGO ? AutoBackgroundGO(scene()) : scene().CreateObject("AutoBackground");
  if (!backgroundGO) return;
  if (Camera) {
    backgroundGO->transform.SetPosition(Camera->transform().position());
    backgroundGO->transform.SetRotation(Camera->transform().rotation());
    backgroundGO->transform.SetLocalScale(Camera->transform().localScale());
  }
  RefreshBackgroundCamera();
  backgroundImage = scene().CreateObject("AutoBackgroundImage", &backgroundGO->transform);
  backgroundImage->layer = backgroundGO->layer;
  backgroundImage->AddComponent<MeshFilter>()->mesh = UnitQuad();
  auto* mr = backgroundImage->AddComponent<MeshRenderer>();
  mr->castShadows = false;
  mr->SetSharedMaterial(renderMaterial);
  FitImage();
  RefreshImage();
}

void AutoBackground::FitImage() {
  if (!backgroundImage || !Camera) return;
  // Fill the view exactly at the chosen depth, so the backdrop lines up with the live scene.
  float d = Camera->farClip * kImageDepthShare;
  float hgt = 2.0f * d * std::tan(Camera->fieldOfView * Mathf::Deg2Rad * 0.5f);
  float aspect = Camera->aspect();
  // A shifted lens sees the view off its axis: the quad moves with it.
  const Vec2 shift = Camera->viewShift();
  backgroundImage->transform.SetLocalPosition({-shift.x * hgt * aspect * 0.5f, -shift.y * hgt * 0.5f, d});
  backgroundImage->transform.SetLocalRotation(Quat::identity());
  backgroundImage->transform.SetLocalScale({hgt * aspect, hgt, 1});
}

Camera* AutoBackground::CopyComponent(const qh::Camera& s, SceneObject& destination) {
  qh::Camera* d = destination.GetComponent<qh::Camera>();
  if (!d) d = destination.AddComponent<qh::Camera>();
  d->enabled = s.enabled;
  d->fieldOfView = s.fieldOfView;
  d->nearClip = s.nearClip;
  d->farClip = s.farClip;
  d->orthographic = s.orthographic;
  d->orthographicSize = s.orthographicSize;
  d->lensShift = s.lensShift;
  d->depth = s.depth;
  d->cullingMask = s.cullingMask;
  d->clearFlags = s.clearFlags;
  d->backgroundColor = s.backgroundColor;
  d->targetTexture = s.targetTexture;
  d->postProcessProfile = s.postProcessProfile;
  return d;
}

void AutoBackground::RefreshBackgroundCamera() {
  if (!backgroundGO || !Camera) return;
  backgroundCamera = CopyComponent(*Camera, *backgroundGO);
  backgroundGO->transform.SetPosition(Camera->transform().position());
  backgroundGO->transform.SetRotation(Camera->transform().rotation());
  backgroundCamera->cullingMask = BackgroundLayer;
  backgroundCamera->clearFlags = Camera->clearFlags;
  backgroundCamera->backgroundColor = Camera->backgroundColor;
  backgroundCamera->depth = Camera->depth + 1;
  backgroundCamera->targetTexture = renderTexture;
  backgroundCamera->fieldOfView = Camera->fieldOfView;
  // Never drawn every frame: a refresh asks the backend for one render.
  backgroundCamera->enabled = false;
  if (!PostEffects.empty() && backgroundPostPorcessing.empty()) backgroundPostPorcessing = PostEffects;
  backgroundCamera->postProcessProfile = backgroundPostPorcessing;
  FitImage();
}

void AutoBackground::RefreshBackgroundCameraBeh() {
  if (!backgroundGO) return;
  if (!PostEffects.empty()) backgroundPostPorcessing = PostEffects;
  if (backgroundCamera) backgroundCamera->postProcessProfile = backgroundPostPorcessing;
}

void AutoBackground::RefreshImage() {
  if (!backgroundCamera) return;
  FitTextureToScreen();
  RefreshBackgroundCamera();
  if (autoEnableLayerObjects) EnableAllObjectsOfLayerMask(true);
  NoteWatchedPlaces();
  if (backgroundCamera->renderRequests == 0) backgroundCamera->Render();
  if (!renderPending_) {
    renderPending_ = true;
    StartRoutine(FinishRender());
  }
}

Routine AutoBackground::FinishRender() {
  // The backend serves render requests between the routines and the end of the frame; the
  // layer objects must stay on until then.
  co_await WaitEndOfFrame{};
  // A request made after this frame's render (a picture taken at the end of the frame) is
  // drawn in the next one: keep the layer objects on for it, a frame or two at most.
  if (CurrentRenderBackend(engine()))
    for (int extra = 0; extra < 2 && backgroundCamera && backgroundCamera->renderRequests > 0; ++extra)
      co_await WaitEndOfFrame{};
  renderPending_ = false;
  ++renderCount_;
  if (renderTexture && renderMaterial) renderMaterial->mainTexture = renderTexture->readback;
  // Between renders the layer objects stay off unless the backdrop was hidden meanwhile.
  if (autoEnableLayerObjects && backgroundGO && backgroundGO->activeSelf()) EnableAllObjectsOfLayerMask(false);
}

void AutoBackground::LateUpdate() {
  // The window changed shape (a resize, full screen, a phone turned): a backdrop of the old
  // size would be drawn with the old aspect and stretched over the new view.
  if (backgroundCamera && FitTextureToScreen()) RefreshImage();
  // A backend may hand over a new readback picture after a resize or context loss.
  if (renderTexture && renderMaterial && renderTexture->readback && renderMaterial->mainTexture != renderTexture->readback &&
      !renderPending_)
    renderMaterial->mainTexture = renderTexture->readback;
  // One render at a time: a part that keeps moving is drawn where it is when the last one ends.
  // While the backdrop is hidden its layers are drawn live and need no render.
  if (!watched_.empty() && !renderPending_ && backgroundCamera && backgroundGO && backgroundGO->activeSelf()) {
    const std::vector<Watched> before = watched_;
    if (NoteWatchedPlaces()) {
      watched_ = before;  // RefreshImage notes them again for the render it asks for
      RefreshImage();
    }
  }
}

void AutoBackground::RedrawWhenMoved(SceneObject& object) {
  for (const Watched& w : watched_)
    if (w.object == &object) return;
  watched_.push_back({&object, object.transform.localToWorldMatrix(), object.activeInHierarchy()});
}

bool AutoBackground::NoteWatchedPlaces() {
  bool changed = false;
  for (Watched& w : watched_) {
    const Mat4 placed = w.object->transform.localToWorldMatrix();
    const bool shown = w.object->activeInHierarchy();
    // A hidden part may go anywhere: it is drawn from where it is when shown again.
    if (shown != w.shown || (shown && !std::equal(std::begin(placed.m), std::end(placed.m), std::begin(w.placed.m))))
      changed = true;
    w.placed = placed;
    w.shown = shown;
  }
  return changed;
}

void AutoBackground::EnableAutoBackground() {
  if (!backgroundGO) return;
  backgroundGO->SetActive(true);
  // The backdrop already carries the look: the main camera shows it plain.
  if (Camera && !PostEffects.empty()) Camera->postProcessProfile.clear();
  if (autoEnableLayerObjects && !renderPending_) EnableAllObjectsOfLayerMask(false);
}

void AutoBackground::DisableAutoBackground() {
  if (backgroundGO) backgroundGO->SetActive(false);
  // Drawn live, the layer objects take the look from the main camera.
  if (Camera && !PostEffects.empty()) Camera->postProcessProfile = PostEffects;
  if (autoEnableLayerObjects) EnableAllObjectsOfLayerMask(true);
}

void AutoBackground::EnableAllObjectsOfLayerMask(bool enable) {
  for (auto& s : engine().scenes.scenes())
    for (auto& o : s->objects()) {
      if (o->destroyed() || o->layer < 0 || o->layer >= 32) continue;
      if ((BackgroundLayer & (1u << static_cast<unsigned>(o->layer))) == 0) continue;
      for (MeshRenderer* r : o->GetComponents<MeshRenderer>()) r->enabled = enable;
      // Screen canvases are overlays: on the backdrop layer they are simply shown or hidden.
      for (Canvas* c : o->GetComponents<Canvas>()) c->enabled = enable;
    }
}

std::shared_ptr<Texture> AutoBackground::GetCurrentPicture() const {
  if (!renderTexture || !renderTexture->readback) return nullptr;
  const Texture& src = *renderTexture->readback;
  auto t = std::make_shared<Texture>(src.width(), src.height(), TextureFormat::RGBA32);
  t->SetPixels32(src.pixels32());
  t->Apply();
  return t;
}

}  // namespace qh
