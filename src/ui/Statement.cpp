/*
 * Showing a message activates the text's object and starts a coroutine that deactivates it after
 * the wait. That object may be another one than this component's and may vanish meanwhile, so the
 * coroutine looks it up in the scenes before touching it.
 */
#include "ui/Statement.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace qh {

namespace {
// Compares addresses only; o is not dereferenced until an object held by a scene matches it.
bool StillExists(const Engine& engine, const SceneObject* o) {
  for (auto& s : engine.scenes.scenes())
    for (auto& obj : s->objects())
      if (obj.get() == o) return !o->destroyed();
  return false;
}
}  // namespace

Text* Statement::Widget() {
  if (!textComponent) textComponent = GetComponent<Text>();
  return textComponent;
}

void Statement::Start() { Widget(); }

void Statement::SetText(const std::string& text) {
  if (Text* t = Widget()) t->text = text;
}

void Statement::ShowStatement(float time) {
  Text* t = Widget();
  if (!t) return;
  SceneObject* widget = t->sceneObject();
  widget->SetActive(true);
  StartRoutine(HideAfter(time, widget));
}

Routine Statement::HideAfter(float seconds, SceneObject* widget) {
  co_await WaitSeconds{seconds};
  if (StillExists(engine(), widget)) widget->SetActive(false);
}

}  // namespace qh
