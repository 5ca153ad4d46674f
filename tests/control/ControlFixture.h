#pragma once
// A loaded, empty scene with a front camera, for the control tests.
#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"

namespace qh::testing {

class ControlFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    camera = AddMainCamera({0, 0, -20});
  }
  Vec2 Pixel(Vec3 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Frame(float dt = 0.02f) { engine.Frame(dt); }

  Camera* camera = nullptr;
};

}  // namespace qh::testing
