/*
 * Pins down the signs, orders and axes that the rotation, transform and camera code must agree on,
 * using inputs whose results can be worked out by hand. Rotations are judged mainly by where they
 * send a vector, since different angles can describe the same turn. The later tests carry the same
 * quarter turn about z through parented transforms and the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Quat.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "support/ExpectNear.h"

using namespace qh;

using qh::testing::ExpectNear;

TEST(Conventions, RotationAboutZTurnsYToMinusX) {
  Quat q = Quat::Euler(0, 0, 90);
  ExpectNear(q * Vec3{0, 1, 0}, {-1, 0, 0});
  ExpectNear(q * Vec3{1, 0, 0}, {0, 1, 0});
}

TEST(Conventions, EulerOrderIsZThenXThenY) {
  Vec3 e{30, 40, 50};
  Quat q = Quat::Euler(e);
  // The rightmost factor acts first. Three different angles make any swap of the axes show.
  Quat manual = Quat::AngleAxis(40, {0, 1, 0}) * Quat::AngleAxis(30, {1, 0, 0}) * Quat::AngleAxis(50, {0, 0, 1});
  Vec3 v{0.3f, -1.2f, 2.0f};
  ExpectNear(q * v, manual * v);
}

TEST(Conventions, EulerRoundTripsIntoZeroTo360) {
  const Vec3 cases[] = {{0, 0, 90}, {10, 20, 30}, {-10, -20, -30}, {80, 200, 350}, {0, 0, 0}, {45, 0, 0}};
  for (Vec3 e : cases) {
    Vec3 r = Quat::Euler(e).eulerAngles();
    for (float a : {r.x, r.y, r.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // The angles read back may differ from e, so both are compared by what they do to a vector
    // with no zero component.
    Vec3 v{1, 2, 3};
    ExpectNear(Quat::Euler(r) * v, Quat::Euler(e) * v, 1e-3f);
  }
  ExpectNear(Quat::Euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST(Conventions, ChildOfRotatedParent) {
  Engine engine;
  Scene scene(&engine, "t");
  SceneObject* parent = scene.CreateObject("parent");
  parent->transform.SetPosition({1, 2, 3});
  parent->transform.SetLocalEulerAngles({0, 0, 90});
  SceneObject* child = scene.CreateObject("child", &parent->transform);
  child->transform.SetLocalPosition({0, 1, 0});
  // The parent's turn sends (0, 1, 0) to (-1, 0, 0); adding its position (1, 2, 3) gives (0, 2,
  // 3).
  ExpectNear(child->transform.position(), {0, 2, 3});
  child->transform.SetPosition({5, 5, 5});
  // The reverse way: (5, 5, 5) less the parent's position is (4, 3, 2), and turning that back by
  // 90 degrees gives (3, -4, 2).
  ExpectNear(child->transform.localPosition(), {3, -4, 2});
}

TEST(Conventions, CameraLooksAlongPlusZAndRaysStartAtBottomLeft) {
  Engine engine;
  engine.screen = {800, 600};
  Scene scene(&engine, "t");
  SceneObject* camObj = scene.CreateObject("Main Camera");
  auto* cam = camObj->AddComponent<Camera>();
  camObj->transform.SetPosition({0, 0, -20});
  Ray center = cam->ScreenPointToRay({400, 300});
  ExpectNear(center.direction, {0, 0, 1});
  Ray bottomLeft = cam->ScreenPointToRay({0, 0});
  EXPECT_LT(bottomLeft.direction.x, 0);
  EXPECT_LT(bottomLeft.direction.y, 0);
  Vec3 s = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, 400, 1e-3);
  EXPECT_NEAR(s.y, 300, 1e-3);
  // The z of a screen point is the depth in front of the camera in world units, here from -20 to
  // 0.
  EXPECT_NEAR(s.z, 20, 1e-4);
  // A camera turned by (0, 0, 90) has its right along the world +y.
  camObj->transform.SetEulerAngles({0, 0, 90});
  Vec3 up = cam->WorldToScreenPoint({0, 5, 0});
  EXPECT_GT(up.x, 400);
  EXPECT_NEAR(up.y, 300, 1e-2);
}
