#pragma once
// A loaded, empty scene with a front camera, for the control tests.
#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace qh::testing {

class ControlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen = {1000, 500, 96};
    engine.scenes.Register("Test", [](Scene&) {});
    engine.scenes.LoadScene("Test");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
    SceneObject* camObj = scene->CreateObject("Main Camera");
    camObj->transform.SetPosition({0, 0, -20});
    camera = camObj->AddComponent<Camera>();
  }
  Vec2 Pixel(Vec3 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Frame(float dt = 0.02f) { engine.Frame(dt); }

  Engine engine;
  Scene* scene = nullptr;
  Camera* camera = nullptr;
};

inline void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace qh::testing
