/*
 * Looks a widget up by name, has it brought into view, then reports its screen rectangle or queues
 * a press at its centre. Reveal has to run before the geometry is read, since it may move the
 * control.
 */
#include "engine/ui/Controls.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qh {

SceneObject* FindControl(const Engine& engine, std::string_view name) {
  for (auto& s : engine.scenes.scenes())
    for (auto& o : s->objects()) {
      if (o->name != name || o->destroyed() || !o->activeInHierarchy()) continue;
      auto* r = o->GetComponent<RectTransform>();
      if (!r) continue;
      Canvas* c = r->rootCanvas();
      // A match without an enabled root canvas does not end the search, so a later object of the
      // same name can be found.
      if (c && c->enabled) return o.get();
    }
  return nullptr;
}

namespace {
void Reveal(SceneObject& control) {
  for (Transform* t = &control.transform; t; t = t->parent())
    for (auto& c : t->sceneObject()->components())
      if (auto* r = dynamic_cast<RevealsControls*>(c.get())) r->Reveal(control);
}
}  // namespace

bool ControlScreenRect(const Engine& engine, std::string_view name, Rect& out) {
  SceneObject* o = FindControl(engine, name);
  if (!o) return false;
  Reveal(*o);
  out = o->GetComponent<RectTransform>()->ScreenRect();
  return true;
}

bool QueuePressControl(Engine& engine, std::string_view name) {
  SceneObject* o = FindControl(engine, name);
  if (!o) return false;
  Reveal(*o);
  engine.input.QueuePress(o->GetComponent<RectTransform>()->ScreenCenter());
  return true;
}

}  // namespace qh
