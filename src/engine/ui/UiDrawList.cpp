/*
 * Turns the active canvases of the loaded scenes into one flat list of screen quads.
 * BuildUiDrawList and WalkUi both go through WalkUiClipped, which sorts the root canvases, updates
 * the layout of each and hands it to the recursive Visit. Visit works from parent to child,
 * because rectangles and mask clips are inherited downwards and must be settled before a widget is
 * reported. BuildUiDrawList then lets each graphic append its quads and cuts just those to the
 * clip.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace qh {

namespace {

using ClippedVisit = std::function<void(Canvas&, Graphic&, const UiClip&)>;

// The clip is passed by value, so a mask narrows it for its own object and descendants while
// siblings keep the parent's. An inactive object ends the walk for its whole subtree.
void Visit(SceneObject* o, bool isCanvasRoot, Canvas& canvas, UiClip clip, const ClippedVisit& fn) {
  if (o->destroyed() || !o->activeSelf()) return;
  if (!isCanvasRoot)
    if (auto* r = o->GetComponent<RectTransform>()) r->SyncFromParent();
  if (auto* m = o->GetComponent<RectMask>(); m && m->enabled) {
    // A rotated mask clips to the upright bounding box of its corners, not to its slanted outline.
    const std::array<Vec2, 4> c = RectTransform::Of(o)->ScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Nested masks intersect: x from 50 to 200 inside x from 0 to 100 leaves 50 to 100.
    if (clip.active) {
      x0 = std::max(x0, clip.rect.xMin()), x1 = std::min(x1, clip.rect.xMax());
      y0 = std::max(y0, clip.rect.yMin()), y1 = std::min(y1, clip.rect.yMax());
    }
    // Masks that do not overlap would give a negative size, so it is held at zero and the clip
    // stays active.
    clip = {true, Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0))};
  }
  // Must come before the descent, where the children's rectangles are read.
  if (auto* g = o->GetComponent<LayoutGroup>(); g && g->enabled) g->Arrange();
  // Gathered first, so that no callback runs while components() is being iterated.
  std::vector<Graphic*> graphics;
  for (auto& c : o->components())
    if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled) graphics.push_back(gr);
  if (!graphics.empty()) RectTransform::Of(o);
  for (Graphic* gr : graphics) fn(canvas, *gr, clip);
  auto kids = o->transform.children();  // a visitor may not reparent, but copy to be safe
  for (Transform* t : kids) Visit(t->sceneObject(), false, canvas, clip, fn);
}

}  // namespace

void WalkUi(const Engine& engine, const std::function<void(Canvas&, Graphic&)>& visit) {
  WalkUiClipped(engine, [&](Canvas& c, Graphic& g, const UiClip&) { visit(c, g); });
}

// Compacts in place: keep never passes i, and quads before first stay untouched.
void ClipQuads(std::vector<UiQuad>& quads, size_t first, const UiClip& clip) {
  if (!clip.active) return;
  const Rect& r = clip.rect;
  size_t keep = first;
  for (size_t i = first; i < quads.size(); ++i) {
    UiQuad q = quads[i];
    auto& c = q.corners;
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (x1 <= r.xMin() || x0 >= r.xMax() || y1 <= r.yMin() || y0 >= r.yMax()) continue;  // outside
    // Requires the documented corner order with positive width and height, so uv below never
    // divides by zero. Rotated or mirrored quads fail the test and are kept whole.
    const bool aligned = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y &&
                         c[0].x < c[3].x && c[0].y < c[1].y;
    if (aligned) {
      const float nx0 = std::max(x0, r.xMin()), nx1 = std::min(x1, r.xMax());
      const float ny0 = std::max(y0, r.yMin()), ny1 = std::min(y1, r.yMax());
      // Texture coordinates of a point of the quad, bilinear over its corners.
      const auto uv = [&](float x, float y) {
        // A quad from x = 0 to 100 with u from 0 to 1, trimmed to start at 25, gets u = 0.25
        // there.
        const float tx = (x - x0) / (x1 - x0), ty = (y - y0) / (y1 - y0);
        const Vec2 bottom = q.uvs[0] + (q.uvs[3] - q.uvs[0]) * tx, top = q.uvs[1] + (q.uvs[2] - q.uvs[1]) * tx;
        return bottom + (top - bottom) * ty;
      };
      // uv reads q.uvs, so all four results are computed before the old ones are replaced.
      const std::array<Vec2, 4> uvs{uv(nx0, ny0), uv(nx0, ny1), uv(nx1, ny1), uv(nx1, ny0)};
      c = {Vec2{nx0, ny0}, Vec2{nx0, ny1}, Vec2{nx1, ny1}, Vec2{nx1, ny0}};
      q.uvs = uvs;
    }
    quads[keep++] = q;
  }
  quads.resize(keep);
}

void WalkUiClipped(const Engine& engine, const ClippedVisit& visit) {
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
  // Stable, so canvases of equal order keep the order in which they were collected.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (auto& e : canvases) {
    e.canvas->UpdateLayout();
    Visit(e.canvas->sceneObject(), true, *e.canvas, UiClip{}, visit);
  }
}

UiDrawList BuildUiDrawList(const Engine& engine) {
  UiDrawList list;
  list.screenWidth = engine.screen.width;
  list.screenHeight = engine.screen.height;
  WalkUiClipped(engine, [&](Canvas&, Graphic& g, const UiClip& clip) {
    RectTransform* r = g.rectTransform();
    // Stays white unless a Selectable on the same object targets this very graphic.
    Rgba tint{1, 1, 1, 1};
    for (Selectable* s : g.sceneObject()->GetComponents<Selectable>())
      if (s->graphic() == &g) tint = s->CurrentTint();
    const size_t first = list.quads.size();
    g.AddQuads(list, g.transform().localToWorldMatrix(), r->rect(), tint);
    ClipQuads(list.quads, first, clip);
  });
  return list;
}

}  // namespace qh
