#pragma once
// A loaded scene with one screen canvas authored at the screen's own size (1 unit = 1 pixel).
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"

namespace qh::testing {

class UiFixture : public CanvasFixture {
 protected:
  SceneObject* canvasObj() const { return canvas->sceneObject(); }
  // An image widget with its anchors at the canvas's bottom-left: pos is the pixel centre.
  Image* AddImage(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    RectTransform* r = CreateWidget(*scene, name, parent ? parent : canvasObj(), {0, 0}, pos, size);
    return r->sceneObject()->AddComponent<Image>();
  }
  void Frame(float dt = 0.02f) { engine.Frame(dt); }
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 1e-3f) {
  EXPECT_NEAR(r.x, x, eps);
  EXPECT_NEAR(r.y, y, eps);
  EXPECT_NEAR(r.width, w, eps);
  EXPECT_NEAR(r.height, h, eps);
}

}  // namespace qh::testing
