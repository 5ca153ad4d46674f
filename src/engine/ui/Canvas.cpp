/*
 * Fits a root canvas to the screen and drives the pointer events of the UI. UpdateLayout asks
 * isRootCanvas which branch to take and scaleFactor for the scale. Start lays the canvas out once,
 * while Update handles only pointers and leaves the layout alone.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace qh {

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize || !sceneObject() || !sceneObject()->scene())
    return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const Screen& s = engine().screen;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.width <= 0 || s.height <= 0) return 1.0f;
  // Blend in log space so that halfway between width and height scales by their geometric mean.
  float lw = std::log2(static_cast<float>(s.width) / referenceResolution.x);
  float lh = std::log2(static_cast<float>(s.height) / referenceResolution.y);
  // With a 1920x1080 reference, a 960x1080 screen gives lw = -1 and lh = 0: Expand returns 0.5,
  // and a match of 0.5 returns about 0.71.
  if (screenMatch == CanvasScreenMatch::Expand) return std::exp2(std::min(lw, lh));
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(lw + (lh - lw) * m);
}

RectTransform* Canvas::rectTransform() { return RectTransform::Of(sceneObject()); }

bool Canvas::isRootCanvas() const {
  // Begins at the parent, because the canvas would otherwise find itself.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->sceneObject()->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::UpdateLayout() {
  RectTransform* r = rectTransform();
  if (!isRootCanvas()) {
    r->SyncFromParent();
    return;
  }
  const Screen& s = engine().screen;
  float k = scaleFactor();
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
  // Dividing by k cancels the local scale set below: 1280x720 at k = 2/3 becomes 1920x1080 canvas
  // units.
  r->sizeDelta = {w / k, h / k};
  r->anchoredPosition = {w * 0.5f, h * 0.5f};
  transform().SetLocalRotation(Quat::identity());
  transform().SetLocalScale({k, k, 1});
  r->SyncFromParent();
}

void Canvas::Start() { UpdateLayout(); }

void Canvas::Update() {
  // The first canvas to update in a frame runs the pointer events of all canvases.
  UiEventSystem::For(engine()).Process();
}

}  // namespace qh
