/*
 * Builds canvases, widgets and labels as new scene objects. CreateStretched and CreateLabel go
 * through CreateWidget, which sets the layout fields and places the widget from its parent's
 * present rectangle, so a parent that is built and sized first gives its children their positions
 * at once.
 */
#include "engine/ui/UiBuild.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qh {

Canvas* CreateCanvas(Scene& scene, std::string name, Vec2 ref, float match, int order) {
  SceneObject* o = scene.CreateObject(std::move(name));
  RectTransform::Of(o);
  auto* c = o->AddComponent<Canvas>();
  c->referenceResolution = ref;
  c->matchWidthOrHeight = match;
  c->sortingOrder = order;
  // Runs once the fields above are set and before widgets are added, since their first placement
  // reads this object's rectangle.
  c->UpdateLayout();
  return c;
}

RectTransform* CreateWidget(Scene& scene, std::string name, SceneObject* parent, Vec2 amin, Vec2 amax, Vec2 pos,
                            Vec2 size, Vec2 pivot) {
  SceneObject* o = scene.CreateObject(std::move(name), parent ? &parent->transform : nullptr);
  RectTransform* r = RectTransform::Of(o);
  r->anchorMin = amin;
  r->anchorMax = amax;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  r->pivot = pivot;
  // Comes last because the placement depends on the anchors, pivot and offset set above.
  r->SyncFromParent();
  return r;
}

RectTransform* CreateStretched(Scene& scene, std::string name, SceneObject* parent) {
  return CreateWidget(scene, std::move(name), parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Text* CreateLabel(Scene& scene, std::string name, SceneObject* parent, const std::string& text, float fontSize,
                  Rgba color, TextAnchor alignment, Vec2 inset) {
  // The inset is taken off twice, once per side: in a parent 200 wide an inset of 10 leaves 180,
  // centred by the default pivot.
  RectTransform* r = CreateWidget(scene, std::move(name), parent, {0, 0}, {1, 1}, {0, 0}, {-2 * inset.x, -2 * inset.y});
  auto* t = r->sceneObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->raycastTarget = false;
  return t;
}

}  // namespace qh
