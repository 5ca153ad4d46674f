#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Ray.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using namespace qh;

namespace {

class CameraRayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen = {1280, 720};
    camObj = scene.CreateObject("Main Camera");
    camObj->transform.SetPosition({-0.55f, -1.11f, -20});
    cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 25;
  }
  // Where the ray through a pixel meets the plane z = 0.
  Vec3 OnPlane(Vec2 pixel) const {
    Ray r = cam->ScreenPointToRay(pixel);
    float enter = 0;
    EXPECT_TRUE(Plane({0, 0, 1}, {0, 0, 0}).Raycast(r, enter));
    return r.GetPoint(enter);
  }
  Engine engine;
  Scene scene{&engine, "t"};
  SceneObject* camObj = nullptr;
  Camera* cam = nullptr;
};

TEST_F(CameraRayTest, RaysSpreadByTheVerticalFieldOfViewAndTheAspect) {
  // At distance 20 the screen's half height is 20 tan(12.5 deg); its half width 16/9 of that.
  const float half = 20 * std::tan(12.5f * Mathf::Deg2Rad);
  struct Case {
    Vec2 pixel;
    Vec2 expected;
  } cases[] = {{{640, 360}, {-0.55f, -1.11f}},
               {{640, 720}, {-0.55f, -1.11f + half}},
               {{640, 0}, {-0.55f, -1.11f - half}},
               {{0, 0}, {-0.55f - half * 16 / 9, -1.11f - half}},
               {{1280, 540}, {-0.55f + half * 16 / 9, -1.11f + half / 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pixel.x << "," << c.pixel.y);
    Vec3 p = OnPlane(c.pixel);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    // And back: the plane point lands on the same pixel.
    Vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(s.x, c.pixel.x, 1e-2);
    EXPECT_NEAR(s.y, c.pixel.y, 1e-2);
  }
  // A wider view sees more at the same pixel.
  cam->fieldOfView = 60;
  EXPECT_NEAR(OnPlane({640, 720}).y, -1.11f + 20 * std::tan(30 * Mathf::Deg2Rad), 1e-4);
}

TEST_F(CameraRayTest, RaysFollowTheScreenSizeAndTheCamerasRoll) {
  engine.screen = {500, 1000};  // portrait: narrower than tall
  const float half = 20 * std::tan(12.5f * Mathf::Deg2Rad);
  EXPECT_NEAR(OnPlane({500, 500}).x, -0.55f + half * 0.5f, 1e-4);
  // Rolled by 90 degrees (the side views): the screen's right is the world's +y and its top
  // the world's -x.
  engine.screen = {1280, 720};
  camObj->transform.SetEulerAngles({0, 0, 90});
  Vec3 right = OnPlane({1280, 360});
  EXPECT_NEAR(right.x, -0.55f, 1e-4);
  EXPECT_NEAR(right.y, -1.11f + half * 16 / 9, 1e-4);
  Vec3 top = OnPlane({640, 720});
  EXPECT_NEAR(top.x, -0.55f - half, 1e-4);
  EXPECT_NEAR(top.y, -1.11f, 1e-4);
}

}  // namespace
