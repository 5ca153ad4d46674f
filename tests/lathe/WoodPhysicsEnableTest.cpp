/*
 * Checks that a wood piece gets a body and a collider, is held at first, falls once physics is
 * enabled and stops when it is disabled. Load builds the scene without running a frame, so a test
 * can act before the components start; Frames then advances time.
 */
#include "lathe/WoodPhysicsEnable.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

using namespace qh;

namespace {

class WoodPhysicsTest : public ::testing::Test {
 protected:
  SceneObject* Load(bool withBody) {
    SceneObject* piece = nullptr;
    // The builder refers to Load's local variables, so scene S must not be loaded again after Load
    // has returned.
    engine.scenes.Register("S", [&](Scene& s) {
      piece = s.CreateObject("Wood");
      piece->transform.SetPosition({0, 5, 0});
      if (withBody) existing = piece->AddComponent<RigidBody>();
      physics = piece->AddComponent<WoodPhysicsEnable>();
    });
    engine.scenes.LoadScene("S");
    engine.scenes.ApplyPending();
    return piece;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
  Engine engine;
  WoodPhysicsEnable* physics = nullptr;
  RigidBody* existing = nullptr;
};

TEST_F(WoodPhysicsTest, AddsAHeldBodyAndACollider) {
  SceneObject* piece = Load(false);
  physics->EnablePhysics();  // before the scene starts: no body yet, nothing happens
  Frames(1);
  ASSERT_NE(physics->rb, nullptr);
  ASSERT_NE(physics->mc, nullptr);
  EXPECT_EQ(piece->GetComponents<RigidBody>().size(), 1u);
  // The early EnablePhysics call is not remembered: the body still starts out held.
  EXPECT_TRUE(physics->rb->isKinematic);
  Frames(10);
  EXPECT_EQ(piece->transform.position().y, 5);  // held
}

TEST_F(WoodPhysicsTest, ReleasedThePieceFallsAndHeldItStops) {
  SceneObject* piece = Load(true);
  Frames(1);
  EXPECT_EQ(physics->rb, existing);  // the body on the object is used
  EXPECT_TRUE(existing->isKinematic);
  physics->EnablePhysics();
  Frames(10);
  float y = piece->transform.position().y;
  EXPECT_LT(y, 5);
  physics->DisablePhysics();
  Frames(10);
  // Exact equality, as a held piece must not drift on with the speed it had gained.
  EXPECT_EQ(piece->transform.position().y, y);
}

}  // namespace
