/*
 * Turns mouse and touch state into press, drag, release and click calls on widget handlers.
 * Process runs once per frame and feeds Down, Move and Up, which share presses_, the list of held
 * pointers. Down picks a handler through HandlerAt and Raycast, and later events of that pointer
 * go to the same handler wherever it moves. Handlers may destroy objects, so Alive is asked before
 * a stored one is called.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalk.h"

namespace qh {

UiEventSystem& UiEventSystem::For(Engine& e) {
  if (auto* s = e.GetService<UiEventSystem>()) return *s;
  auto s = std::make_shared<UiEventSystem>(e);
  e.SetService<UiEventSystem>(s);
  return *s;
}

Graphic* UiEventSystem::Raycast(Vec2 p) const {
  // Later in drawing order is on top: keep the last hit.
  Graphic* hit = nullptr;
  WalkUiClipped(*engine_, [&](Canvas& c, Graphic& g, const UiClip& clip) {
    // Returning here keeps the earlier hit, so a target that is clipped away or on a non-blocking
    // canvas lets the widget beneath take the pointer.
    if (!c.blocksRaycasts || !g.raycastTarget || !clip.Contains(p)) return;
    if (g.rectTransform()->ContainsScreenPointAsLaidOut(p)) hit = &g;
  });
  return hit;
}

Component* UiEventSystem::HandlerAt(Vec2 p) const {
  Graphic* g = Raycast(p);
  for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent()) {
    // A disabled handler is passed over, and the search goes on to the object's other components
    // and then its ancestors.
    for (auto& c : t->sceneObject()->components())
      if (c->enabled && dynamic_cast<PointerHandler*>(c.get())) return c.get();
  }
  return nullptr;
}

// The stored pointers may dangle, so they are only compared by address; o is dereferenced once a
// scene is found to own it.
bool UiEventSystem::Alive(SceneObject* o, Component* c) const {
  for (auto& s : engine_->scenes.scenes())
    for (auto& obj : s->objects())
      if (obj.get() == o) {
        if (o->destroyed()) return false;
        for (auto& comp : o->components())
          if (comp.get() == c) return true;
        return false;
      }
  return false;
}

Component* UiEventSystem::PressedBy(int id) const {
  for (auto& p : presses_)
    if (p.pointerId == id && Alive(p.object, p.handler)) return p.handler;
  return nullptr;
}

bool UiEventSystem::IsPointerOverUi() const {
  const Input& in = engine_->input;
  if (in.touchCount() > 0) {
    for (const Touch& t : in.touches())
      if (PressedBy(t.fingerId) || Raycast(t.position)) return true;
    return false;
  }
  return PressedBy(-1) || Raycast(in.mousePosition());
}

void UiEventSystem::Down(int id, Vec2 p) {
  Up(id, p, false);  // a lost release must not leave a stale press
  Component* h = HandlerAt(p);
  if (!h) return;
  // Recorded before OnPointerDown runs, so PressedBy already reports the handler during that call.
  presses_.push_back({id, h->sceneObject(), h, p, p});
  PointerEventData e{id, p, p, {}};
  dynamic_cast<PointerHandler*>(h)->OnPointerDown(e);
}

void UiEventSystem::Move(int id, Vec2 p) {
  for (auto& pr : presses_) {
    if (pr.pointerId != id || pr.last == p) continue;
    if (!Alive(pr.object, pr.handler)) continue;
    // Built before last is overwritten, since the delta is measured from it: x positions 10, 14
    // and 20 give deltas of 4 and 6.
    PointerEventData e{id, p, pr.pressPosition, p - pr.last};
    pr.last = p;
    dynamic_cast<PointerHandler*>(pr.handler)->OnDrag(e);
  }
}

void UiEventSystem::Up(int id, Vec2 p, bool click) {
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& x) { return x.pointerId == id; });
  if (it == presses_.end()) return;
  // Copied and erased first, so the press is gone when the callbacks run and also when the handler
  // turns out to be dead.
  Press pr = *it;
  presses_.erase(it);
  if (!Alive(pr.object, pr.handler)) return;
  auto* h = dynamic_cast<PointerHandler*>(pr.handler);
  PointerEventData e{id, p, pr.pressPosition, p - pr.last};
  h->OnPointerUp(e);
  // A click needs the release over the pressed handler (or a widget inside it).
  if (click && Alive(pr.object, pr.handler) && HandlerAt(p) == pr.handler) h->OnPointerClick(e);
}

void UiEventSystem::Process() {
  if (lastFrame_ == engine_->time.frameCount) return;
  lastFrame_ = engine_->time.frameCount;
  const Input& in = engine_->input;
  if (in.touchCount() > 0) {
    auto touches = in.touches();  // handlers may not change input, but stay safe
    for (const Touch& t : touches) {
      switch (t.phase) {
        case TouchPhase::Began: Down(t.fingerId, t.position); break;
        case TouchPhase::Moved: Move(t.fingerId, t.position); break;
        case TouchPhase::Stationary: break;
        // Move comes first, so a finger that travelled in its final frame still delivers that drag
        // before the release.
        case TouchPhase::Ended: Move(t.fingerId, t.position); Up(t.fingerId, t.position, true); break;
        case TouchPhase::Canceled: Up(t.fingerId, t.position, false); break;
      }
    }
    // The mouse a touch screen also reports is not a second pointer.
    Up(-1, in.mousePosition(), false);
    return;
  }
  Vec2 m = in.mousePosition();
  // The order Down, Move, Up lets a press and release within one frame still make a full click.
  if (in.GetMouseButtonDown(0)) Down(-1, m);
  if (in.GetMouseButton(0) || in.GetMouseButtonUp(0)) Move(-1, m);
  if (in.GetMouseButtonUp(0)) Up(-1, m, true);
  // A press whose release was never seen (focus lost) ends without a click.
  if (!in.GetMouseButton(0) && !in.GetMouseButtonUp(0)) Up(-1, m, false);
  // Touches that are gone without an Ended phase.
  for (size_t i = 0; i < presses_.size();) {
    // Reached only when there are no touches, so any id of 0 or more is stale. After an erase the
    // index stays, because the next press has moved into its place.
    if (presses_[i].pointerId >= 0) {
      Press pr = presses_[i];
      presses_.erase(presses_.begin() + static_cast<long>(i));
      if (Alive(pr.object, pr.handler)) dynamic_cast<PointerHandler*>(pr.handler)->OnPointerUp({pr.pointerId, pr.last, pr.pressPosition, {}});
    } else {
      ++i;
    }
  }
}

bool IsPointerOverUi(Engine& engine) { return UiEventSystem::For(engine).IsPointerOverUi(); }

}  // namespace qh
