// The room behind the lathe: seen in every view at the screen shapes the game meets, and
// static, so that it is drawn into the backdrop rather than every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/models/LatheModels.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"
#include "support/TurningSceneFixture.h"

using namespace qh;

namespace {

class WorkshopRoom : public qh::testing::TurningSceneFixture {
 protected:
  // Share of the object's vertices that land on the screen right of the control strip, in
  // front of the camera (a coarse "is it in the picture", occlusion aside).
  float ShareOnScreen(const char* name) {
    SceneObject* o = scene->Find(name);
    if (!o) return -1;
    const Mesh& m = *o->GetComponent<MeshFilter>()->mesh;
    const Camera& cam = *Camera::main(engine);
    const Mat4 toWorld = o->transform.localToWorldMatrix();
    int in = 0;
    for (Vec3 v : m.vertices) {
      Vec3 s = cam.WorldToScreenPoint(toWorld.MultiplyPoint3x4(v));
      if (s.z > 0 && s.x > 0.2f * static_cast<float>(engine.screen.width) && s.x < static_cast<float>(engine.screen.width) &&
          s.y > 0 && s.y < static_cast<float>(engine.screen.height))
        ++in;
    }
    return m.vertices.empty() ? 0.0f : static_cast<float>(in) / static_cast<float>(m.vertices.size());
  }
};

TEST_F(WorkshopRoom, WallToolBoardAndBenchShowInEveryViewAtEveryScreenShape) {
  const struct {
    int w, h;
  } screens[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}};
  for (auto s : screens) {
    engine.screen = {s.w, s.h, 96};
    for (const char* view : {"ChangeViewToFront", "ChangeViewToRight", "ChangeViewToLeft"}) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + view);
      Play(std::string("click ") + view + "\nwait 1.5\n");
      for (const char* part : {"WorkshopWall", "ToolBoard", "BoardSteel", "WorkshopBench"}) {
        SCOPED_TRACE(part);
        EXPECT_GT(ShareOnScreen(part), 0.0f);
      }
    }
  }
}

// Drawn once into the backdrop: in the live view every part of the room is switched off.
TEST_F(WorkshopRoom, EveryPartIsInTheBackdropNotTheLiveView) {
  Play("click ChangeViewToRight\nwait 1.5\nclick ChangeViewToFront\nwait 1.5\n");
  SceneObject* root = scene->Find("WorkshopRoom");
  ASSERT_NE(root, nullptr);
  int parts = 0;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
    SCOPED_TRACE(r->sceneObject()->name);
    EXPECT_EQ(r->sceneObject()->layer, models::kStaticPropsLayer);
    EXPECT_FALSE(r->enabled);
    ++parts;
  }
  EXPECT_GE(parts, 4);
}

}  // namespace
