/*
 * Runs a colour transition in two halves across a scene change. FadeToScene puts a cover over the
 * active scene, and Update raises its alpha to 1, stores colour and speed in a FadeCarry service
 * and asks for the load. The onSceneBuilt hook then reads that service and gives the new scene its
 * own cover at full alpha. Update takes its direction from whether target is empty.
 */
#include "engine/ui/SceneFade.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace qh {

namespace {

// Over every other canvas, taking the pointer so that nothing is pressed while it fades.
SceneFade* AddCover(Scene& scene, Rgba color, float speed, float alpha, std::string target) {
  Canvas* canvas = CreateCanvas(scene, "SceneFade", {1920, 1080}, 1, 10000);
  auto* cover = CreateStretched(scene, "Cover", canvas->sceneObject())->sceneObject()->AddComponent<Image>();
  cover->color = {color.r, color.g, color.b, alpha};
  auto* fade = canvas->sceneObject()->AddComponent<SceneFade>();
  fade->cover = cover;
  fade->color = color;
  // A speed of zero or less would never finish the fade, so it falls back to 1.
  fade->speed = speed > 0 ? speed : 1;
  fade->alpha = alpha;
  fade->target = std::move(target);
  return fade;
}

// The scene the fade is loading receives the cover at full colour.
struct FadeCarry {
  Rgba color;
  float speed;
  bool pending = false;
};

}  // namespace

bool FadeToScene(Engine& engine, const std::string& scene, Rgba color, float speed) {
  if (!engine.scenes.IsRegistered(scene)) {
    Log::Write("Scene '" + scene + "' is not registered; no fade into it.");
    return false;
  }
  Scene* current = engine.scenes.activeScene();
  // With no active scene there is nothing to cover, so the load happens directly and its result is
  // returned.
  if (!current) return engine.scenes.LoadScene(scene);
  // A second request while one is fading changes nothing.
  if (current->FindObjectOfType<SceneFade>()) return true;
  AddCover(*current, color, speed, 0, scene);
  return true;
}

void SceneFade::Update() {
  // At speed 2 a frame of 0.03 s gives 0.03 * 2 / 0.6 = 0.1, so ten such frames complete one half.
  const float step = time().deltaTime * speed / kSeconds;
  if (!target.empty()) {
    alpha = std::min(1.0f, alpha + step);
    if (alpha >= 1) {
      auto carry = engine().GetService<FadeCarry>();
      if (!carry) {
        engine().SetService(std::make_shared<FadeCarry>());
        carry = engine().GetService<FadeCarry>();
      }
      *carry = {color, speed, true};
      // The hook stays installed after the fade; the pending flag makes it do nothing for scenes
      // loaded without one.
      if (!engine().scenes.onSceneBuilt)
        engine().scenes.onSceneBuilt = [&e = engine()](Scene& s) {
          FadeCarry* c = e.GetService<FadeCarry>();
          if (!c || !c->pending) return;
          // One request covers one scene: later scenes find the flag down.
          c->pending = false;
          AddCover(s, c->color, c->speed, 1, "");
        };
      // Copied because target is cleared before LoadScene needs the name.
      const std::string name = target;
      target.clear();
      alpha = 1;
      // When the load fails the carry is reset, and since target is now empty the following
      // updates clear the cover from the present scene.
      if (!engine().scenes.LoadScene(name)) *carry = {};
      else enabled = false;  // the scene goes; its replacement fades in
    }
  } else {
    alpha = std::max(0.0f, alpha - step);
    if (alpha <= 0) {
      scene().Destroy(sceneObject());
      return;
    }
  }
  if (cover) cover->color = {color.r, color.g, color.b, alpha};
}

}  // namespace qh
