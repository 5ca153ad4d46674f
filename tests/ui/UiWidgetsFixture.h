/*
 * Gives widget tests two shorthands: a named widget placed straight under the canvas, and one
 * engine frame that lasts 0.1 s unless told otherwise.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"

namespace qh::testing {

class UiWidgetsFixture : public CanvasFixture {
 protected:
  RectTransform* Widget(const std::string& name, Vec2 pos = {100, 100}, Vec2 size = {100, 100}) {
    return CreateWidget(*scene, name, canvas->sceneObject(), {0, 0}, pos, size);
  }
  void Frame(float dt = 0.1f) { engine.Frame(dt); }
};

}  // namespace qh::testing
