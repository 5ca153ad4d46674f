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
      if (c && c->enabled) return o.get();
    }
  return nullptr;
}

bool ControlScreenRect(const Engine& engine, std::string_view name, Rect& out) {
  SceneObject* o = FindControl(engine, name);
  if (!o) return false;
  out = o->GetComponent<RectTransform>()->ScreenRect();
  return true;
}

bool QueuePressControl(Engine& engine, std::string_view name) {
  SceneObject* o = FindControl(engine, name);
  if (!o) return false;
  engine.input.QueuePress(o->GetComponent<RectTransform>()->ScreenCenter());
  return true;
}

}  // namespace qh
