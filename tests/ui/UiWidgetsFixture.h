#pragma once
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace qh::testing {

class UiWidgetsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen = {1000, 500, 96};
    engine.scenes.Register("Test", [](Scene&) {});
    engine.scenes.LoadScene("Test");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
    canvas = CreateCanvas(*scene, "Canvas", {1000, 500}, 1);
  }
  RectTransform* Widget(const std::string& name, Vec2 pos = {100, 100}, Vec2 size = {100, 100}) {
    return CreateWidget(*scene, name, canvas->sceneObject(), {0, 0}, pos, size);
  }
  void Frame(float dt = 0.1f) { engine.Frame(dt); }

  Engine engine;
  Scene* scene = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace qh::testing
