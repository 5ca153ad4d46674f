#pragma once
// An engine with an empty scene loaded and active, the ground most scene tests start from.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"

namespace qh::testing {

// A 1000 x 500 screen and an empty scene named "Test", loaded and active.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen = {1000, 500, 96};
    engine.scenes.Register("Test", [](Scene&) {});
    engine.scenes.LoadScene("Test");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
  }
  // The main camera, looking along +z from `position`.
  Camera* AddMainCamera(Vec3 position) {
    SceneObject* obj = scene->CreateObject("Main Camera");
    obj->transform.SetPosition(position);
    return obj->AddComponent<Camera>();
  }

  Engine engine;
  Scene* scene = nullptr;
};

// Plus one screen canvas authored at the screen's own size (1 unit = 1 pixel).
class CanvasFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    canvas = CreateCanvas(*scene, "Canvas", {1000, 500}, 1);
  }

  Canvas* canvas = nullptr;
};

}  // namespace qh::testing
