/*
 * Checks dragging an object across a plane with the pointer. Input is queued first and takes
 * effect when a frame runs, after which the tests read the mover's public state and the positions
 * in the scene. Pixel turns a world point into the screen point that hits it, so drags can be
 * written in world units. The cases cover the ray onto the plane, its fallbacks, where a press may
 * start a drag, and mouse and touch drags.
 */
#include <gtest/gtest.h>

#include "control/MoveObjectByMouse.h"
#include "control/ControlFixture.h"

using namespace qh;
using qh::testing::ExpectNear;

namespace {

class MoveObjectTest : public qh::testing::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    obj = scene->CreateObject("Dragged");
    obj->transform.SetPosition({1, -1, 0});
    mover = obj->AddComponent<MoveObjectByMouseClick>();
    mover->Camera = camera;
    mover->PlaneNormal = {0, 0, 1};
    companion = scene->CreateObject("Companion");
    // Off the drag plane on purpose: a companion must be shifted by the object's step, keeping its
    // own z of 5, not placed at the pointer.
    companion->transform.SetPosition({5, 5, 5});
    mover->MoveObjects.push_back(companion);
  }
  SceneObject* obj = nullptr;
  SceneObject* companion = nullptr;
  MoveObjectByMouseClick* mover = nullptr;
};

TEST_F(MoveObjectTest, PointerPointLiesOnThePlaneThroughTheObject) {
  // No button is pressed: newPosition follows the pointer even without a drag.
  engine.input.QueueMouseMove(Pixel({2.5f, 0.75f, 0}));
  Frame();
  ExpectNear(mover->newPosition, {2.5f, 0.75f, 0});
  ExpectNear(mover->GetPositionByMouse(), {2.5f, 0.75f, 0});
  // The plane passes through (0, 0, z) of the object: moving the object in depth moves the plane.
  obj->transform.SetPosition({1, -1, 20});
  Vec3 p = mover->GetPositionByMouse();
  EXPECT_NEAR(p.z, 20, 1e-4);
  EXPECT_NEAR(p.x, 5.0f, 1e-3);  // twice as far from the camera: twice the offset
}

TEST_F(MoveObjectTest, RayThatMissesThePlaneGivesTheObjectsPosition) {
  // Parallel: a horizontal plane seen along the view axis.
  mover->PlaneNormal = {0, 1, 0};
  obj->transform.SetPosition({1, 0, 0});
  engine.input.QueueMouseMove({500, 250});
  Frame();
  ExpectNear(mover->newPosition, {1, 0, 0});
  // Behind the camera.
  mover->PlaneNormal = {0, 0, 1};
  // The camera stands at z = -20, so a plane at z = -30 can't be met by a forward ray.
  obj->transform.SetPosition({1, -1, -30});
  ExpectNear(mover->GetPositionByMouse(), {1, -1, -30});
  // No camera linked.
  mover->Camera = nullptr;
  obj->transform.SetPosition({1, -1, 0});
  ExpectNear(mover->GetPositionByMouse(), {1, -1, 0});
}

TEST_F(MoveObjectTest, PressInTheLeftStripNeverStartsADrag) {
  // The limit is exclusive: x = 190 still belongs to the strip, and 191 is the first tested x that
  // drags.
  const float strip = 190;  // trunc(1000 * 0.19)
  struct Case {
    float x;
    bool drags;
  } cases[] = {{0, false}, {strip - 1, false}, {strip, false}, {strip + 1, true}, {900, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    mover->objectMoving = false;
    engine.input.QueuePress({c.x, 250});
    Frame();
    EXPECT_EQ(mover->objectMoving, c.drags);
    engine.input.QueueRelease();
    Frame();
    EXPECT_FALSE(mover->objectMoving);
  }
}

TEST_F(MoveObjectTest, OffCentreGrabKeepsItsOffsetAndCarriesCompanions) {
  Vec3 grab{1.5f, -0.5f, 0};  // (0.5, 0.5) away from the object's centre
  engine.input.QueuePress(Pixel(grab));
  Frame();
  ASSERT_TRUE(mover->objectMoving);
  ExpectNear(mover->changePos, {0.5f, 0.5f, 0});
  ExpectNear(obj->transform.position(), {1, -1, 0});
  for (int i = 1; i <= 3; ++i) {
    engine.input.QueueMouseMove(Pixel(grab + Vec3{0.5f * static_cast<float>(i), -0.25f * static_cast<float>(i), 0}));
    Frame();
    ExpectNear(obj->transform.position(), Vec3{1, -1, 0} + Vec3{0.5f * static_cast<float>(i), -0.25f * static_cast<float>(i), 0});
    // Diff is the step of the last frame, not the whole drag, so it is the same in all three
    // rounds.
    ExpectNear(mover->Diff, {0.5f, -0.25f, 0});
  }
  // Three steps of (0.5, -0.25) add (1.5, -0.75) to (5, 5).
  ExpectNear(companion->transform.position(), {6.5f, 4.25f, 5});
  engine.input.QueueRelease();
  // Queued in the same frame as the release, this move must not carry the object along.
  engine.input.QueueMouseMove(Pixel({0, 0, 0}));
  Frame();
  EXPECT_FALSE(mover->objectMoving);
  EXPECT_EQ(mover->Diff, Vec3::zero());
  ExpectNear(obj->transform.position(), {2.5f, -1.75f, 0});
}

TEST_F(MoveObjectTest, TouchDragsLikeTheMouse) {
  engine.input.QueueTouch(0, TouchPhase::Began, Pixel({1, -1, 0}));
  Frame();
  ASSERT_TRUE(mover->objectMoving);
  engine.input.QueueTouch(0, TouchPhase::Moved, Pixel({2, -1, 0}));
  Frame();
  ExpectNear(obj->transform.position(), {2, -1, 0});
  engine.input.QueueTouch(0, TouchPhase::Ended, Pixel({2, -1, 0}));
  Frame();
  EXPECT_FALSE(mover->objectMoving);
}

}  // namespace
