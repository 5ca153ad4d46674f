#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace qh {

namespace {

void Visit(SceneObject* o, bool isCanvasRoot, Canvas& canvas, const std::function<void(Canvas&, Graphic&)>& fn) {
  if (o->destroyed() || !o->activeSelf()) return;
  if (!isCanvasRoot)
    if (auto* r = o->GetComponent<RectTransform>()) r->SyncFromParent();
  if (auto* g = o->GetComponent<LayoutGroup>(); g && g->enabled) g->Arrange();
  std::vector<Graphic*> graphics;
  for (auto& c : o->components())
    if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled) graphics.push_back(gr);
  if (!graphics.empty()) RectTransform::Of(o);
  for (Graphic* gr : graphics) fn(canvas, *gr);
  auto kids = o->transform.children();  // a visitor may not reparent, but copy to be safe
  for (Transform* t : kids) Visit(t->sceneObject(), false, canvas, fn);
}

}  // namespace

void WalkUi(const Engine& engine, const std::function<void(Canvas&, Graphic&)>& visit) {
  struct Entry {
    int order;
    size_t seq;
    Canvas* canvas;
  };
  std::vector<Entry> canvases;
  size_t seq = 0;
  for (auto& s : engine.scenes.scenes())
    for (auto& o : s->objects()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      for (Canvas* c : o->GetComponents<Canvas>())
        if (c->enabled && c->isRootCanvas()) canvases.push_back({c->sortingOrder, seq++, c});
    }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (auto& e : canvases) {
    e.canvas->UpdateLayout();
    Visit(e.canvas->sceneObject(), true, *e.canvas, visit);
  }
}

UiDrawList BuildUiDrawList(const Engine& engine) {
  UiDrawList list;
  list.screenWidth = engine.screen.width;
  list.screenHeight = engine.screen.height;
  WalkUi(engine, [&](Canvas&, Graphic& g) {
    RectTransform* r = g.rectTransform();
    Rgba tint{1, 1, 1, 1};
    for (Selectable* s : g.sceneObject()->GetComponents<Selectable>())
      if (s->graphic() == &g) tint = s->CurrentTint();
    g.AddQuads(list, g.transform().localToWorldMatrix(), r->rect(), tint);
  });
  return list;
}

}  // namespace qh
