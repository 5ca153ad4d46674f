/*
 * Derives a widget's rectangle from its parent's rectangle, its anchors and sizeDelta, and writes
 * the resulting pivot position into the object's Transform. Sizes are recomputed by rect()
 * climbing the parents on each call, while positions are written down the tree by SyncFromParent.
 * Refresh runs that layout from the topmost ancestor to this object, and the screen queries that
 * are not marked as laid out call it first.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace qh {

RectTransform* RectTransform::Of(SceneObject* obj) {
  if (!obj) return nullptr;
  if (auto* r = obj->GetComponent<RectTransform>()) return r;
  return obj->AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
  Transform* p = transform().parent();
  if (!p) return {};
  RectTransform* pr = p->sceneObject()->GetComponent<RectTransform>();
  return pr ? pr->rect() : Rect{};
}

Rect RectTransform::rect() const {
  Vec2 ps = ParentRect().size();
  // With a parent 800 wide, anchors 0 to 1 and a sizeDelta of -20 give 780. When both anchors
  // coincide the parent's size drops out and sizeDelta is the size.
  Vec2 s = Vec2::Scale(ps, anchorMax - anchorMin) + sizeDelta;
  // The pivot is the local origin, so width 200 with pivot 0.5 starts at x = -100.
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(Vec2 s) {
  Vec2 ps = ParentRect().size();
  sizeDelta = s - Vec2::Scale(ps, anchorMax - anchorMin);
}

Vec2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  // Anchors 0.2 and 0.6 with pivot 0.5 blend to 0.4; in a parent 100 wide whose xMin is -50 the
  // reference is at x = -10.
  Vec2 blend = anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot);
  return pr.min() + Vec2::Scale(pr.size(), blend);
}

void RectTransform::Place(Vec2 ref) {
  Vec3 lp = transform().localPosition();
  Vec2 p = ref + anchoredPosition;
  transform().SetLocalPosition({p.x, p.y, lp.z});
  // Keeps exactly what went into the Transform, because SyncFromParent compares for equality to
  // detect a move made elsewhere.
  lastWritten_ = p;
  written_ = true;
}

// Goes through anchoredPosition rather than the Transform: a rectangle never laid out has
// no last layout to tell a Transform write from, and would drop the write.
void RectTransform::SetLocalPosition(Vec2 p) {
  Vec2 ref = AnchorReference();
  anchoredPosition = p - ref;
  Place(ref);
}

void RectTransform::SyncFromParent() {
  Vec2 ref = AnchorReference();
  Vec3 lp = transform().localPosition();
  // The outside move must be read before Place, which overwrites the Transform's x and y.
  if (written_ && lp.xy() != lastWritten_) anchoredPosition = lp.xy() - ref;  // moved through the Transform
  Place(ref);
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk does not stop at the first canvas, so the topmost one wins when canvases are nested.
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->sceneObject()->GetComponent<Canvas>()) found = c;
  return found;
}

void RectTransform::Refresh() {
  std::vector<Transform*> chain;
  for (Transform* t = &transform(); t; t = t->parent()) chain.push_back(t);
  // Ancestors come first, since each object's placement reads its parent's rectangle.
  std::reverse(chain.begin(), chain.end());
  for (Transform* t : chain) {
    SceneObject* o = t->sceneObject();
    auto* c = o->GetComponent<Canvas>();
    if (c && c->isRootCanvas()) c->UpdateLayout();
    else if (auto* r = o->GetComponent<RectTransform>()) r->SyncFromParent();
    // A layout group places its children before they are read.
    if (t != &transform())
      if (auto* g = o->GetComponent<LayoutGroup>(); g && g->enabled) g->Arrange();
  }
}

std::array<Vec2, 4> RectTransform::ScreenCorners() {
  Refresh();
  Rect r = rect();
  Mat4 m = transform().localToWorldMatrix();
  auto at = [&](float x, float y) { return m.MultiplyPoint3x4({x, y, 0}).xy(); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Rect RectTransform::ScreenRect() {
  auto c = ScreenCorners();
  Vec2 lo = c[0], hi = c[0];
  for (Vec2 p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::ScreenCenter() {
  auto c = ScreenCorners();
  // The midpoint of two opposite corners is the centre even when the widget is rotated.
  return (c[0] + c[2]) * 0.5f;
}

Vec2 RectTransform::ScreenSize() {
  Refresh();
  Vec3 s = transform().lossyScale();
  Vec2 r = size();
  // A mirrored widget has a negative scale, but its size stays positive.
  return {r.x * std::abs(s.x), r.y * std::abs(s.y)};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) {
  Refresh();
  return ContainsScreenPointAsLaidOut(p);
}

bool RectTransform::ContainsScreenPointAsLaidOut(Vec2 p) const {
  // The point is taken into local space, so a rotated widget is tested against its real shape and
  // not its bounding box. Points on the edge count as inside.
  Vec3 l = transform().InverseTransformPoint({p.x, p.y, 0});
  Rect r = rect();
  return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

}  // namespace qh
