#include "lathe/ScobsGenerator.h"

#include <gtest/gtest.h>

#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "lathe/ToolsSounds.h"
#include "profile/WoodProfile.h"

using namespace qh;

namespace {

TEST(ScobsCount, ShavingsPerFrame) {
  struct Case {
    float move, span, dt;
    int expected;
  };
  const Case cases[] = {
      {0.01f, 0.3f, 1.0f / 60, 3},  // trunc(0.11 * 0.4 * 10000 / 60 * 0.5) = trunc(3.67)
      {0.05f, 0, 1.0f / 60, 1},     // a single contact point: span 0 still counts 0.1
      {0, 0, 1.0f / 60, 0},
      {0.5f, 2, 1.0f / 30, 20},     // a very fast, wide stroke hits the cap
      {0.01f, 0.3f, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ScobsGenerator::EmitCount(c.move, c.span, c.dt, 0.5f, 20), c.expected) << c.move;
  EXPECT_EQ(ScobsGenerator::EmitCount(0.5f, 2, 1.0f / 30, 0.5f, 500), 210);  // a higher cap lets them all out
}

// A tool with its emitter child cutting a profile whose origin is (-3, 0); the tool's motion
// component is switched off so that the test sets its displacement and contacts.
class ScobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes.Register("S", [this](Scene& s) {
      SceneObject* wood = s.CreateObject("Wood");
      wood->transform.SetPosition({-3, 0, 0});
      profile = wood->AddComponent<WoodProfile>();
      tools = s.CreateObject("Tools");
      tools->transform.SetPosition({-3, 0, 0});
      SceneObject* t = s.CreateObject("Tool", &tools->transform);
      tool = t->AddComponent<Tool>();
      auto* cutting = t->AddComponent<ToolCuttingComponent>();
      cutting->Profile = profile;
      cutting->enabled = false;
      tool->ToolCuttingComponent = cutting;
      motion = t->AddComponent<MoveToolByMouse>();
      motion->Tool = tool;
      motion->enabled = false;
      emitter = s.CreateObject("Scobs", &t->transform)->AddComponent<ParticleEmitter>();
      scobs = t->AddComponent<ScobsGenerator>();
      scobs->ParticleGenerator = emitter;
      scobs->toolMoveComp = motion;
      source = t->AddComponent<AudioSource>();
      sounds = t->AddComponent<ToolsSounds>();
      sounds->cuttingClip = std::make_shared<AudioClip>("cut", std::vector<float>(100, 0.1f), 1, 1000);
    });
    engine.scenes.LoadScene("S");
    engine.scenes.ApplyPending();
    engine.Frame(1.0f / 60);
    tool->transform().SetPosition({-1.5f, -3, 0});
  }
  void Frame() { engine.Frame(1.0f / 60); }

  Engine engine;
  WoodProfile* profile = nullptr;
  SceneObject* tools = nullptr;
  Tool* tool = nullptr;
  MoveToolByMouse* motion = nullptr;
  ParticleEmitter* emitter = nullptr;
  ScobsGenerator* scobs = nullptr;
  AudioSource* source = nullptr;
  ToolsSounds* sounds = nullptr;
};

TEST_F(ScobsTest, NoMotionOrNoContactThrowsNothing) {
  motion->Diff = {0.01f, 0, 0};
  motion->cuttingPoints.clear();  // moving through air
  Frame();
  EXPECT_FALSE(scobs->isCutting);
  EXPECT_EQ(emitter->particleCount(), 0);
  EXPECT_FALSE(source->isPlaying());
  motion->Diff = {0, 0, 0};  // held still in the wood
  motion->cuttingPoints = {{1.5f, -1}};
  Frame();
  EXPECT_FALSE(scobs->isCutting);
  EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(ScobsTest, EmitterSpansTheContactInTheToolsFrame) {
  motion->Diff = {0, 0.01f, 0};
  // Profile space; of equal x the earlier point is kept.
  motion->cuttingPoints = {{1.6f, -1.0f}, {1.3f, -1.0f}, {1.3f, -1.2f}, {1.6f, -1.4f}, {1.45f, -0.9f}};
  Frame();
  EXPECT_TRUE(scobs->isCutting);
  // L = (1.3, -1.0), R = (1.6, -1.0): plus the profile origin (-3, 0), minus the tool (-1.5, -3).
  Vec3 local = emitter->transform().localPosition();
  EXPECT_NEAR(local.x, 0.1f, 1e-5f);
  EXPECT_NEAR(local.y, 2.0f, 1e-5f);
  EXPECT_EQ(local.z, 0);
  EXPECT_NEAR(emitter->shape.position.x, -0.15f, 1e-5f);
  EXPECT_NEAR(emitter->shape.position.y, 0, 1e-5f);
  EXPECT_NEAR(emitter->shape.rotation.y, 90, 1e-4f);  // a horizontal span is 90 degrees from up
  EXPECT_NEAR(emitter->shape.scale.x, 0.3f, 1e-5f);
  EXPECT_EQ(emitter->particleCount(), 3);
  EXPECT_TRUE(source->isPlaying());
  // The next frame without contact stops the shavings and the sound.
  motion->cuttingPoints.clear();
  Frame();
  EXPECT_FALSE(scobs->isCutting);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(ScobsTest, SideViewsTurnTheSpanIntoTheToolsFrame) {
  tool->ToolOrientation = CuttingOrientation::Right;
  tool->transform().SetPosition({2.5f, -1, 0});
  motion->Diff = {-0.03f, 0, 0};
  motion->cuttingPoints = {{5, -0.5f}, {5, -0.8f}};
  emitter->shape.rotation = {7, 8, 9};
  Frame();
  // Of equal x, L stays the first point and R the last: R = (5, -0.8). World offset from the
  // tool (5 - 3 - 2.5, -0.8 + 1) = (-0.5, 0.2), turned by -90 degrees: (0.2, 0.5).
  Vec3 local = emitter->transform().localPosition();
  EXPECT_NEAR(local.x, 0.2f, 1e-5f);
  EXPECT_NEAR(local.y, 0.5f, 1e-5f);
  EXPECT_EQ(emitter->shape.rotation.x, 7);
  EXPECT_EQ(emitter->shape.rotation.y, 8);
  EXPECT_NEAR(emitter->shape.rotation.z, 180, 1e-4f);  // off the front view the angle goes to z
  EXPECT_NEAR(emitter->shape.scale.x, 0.3f, 1e-5f);
  EXPECT_EQ(emitter->particleCount(), 4);  // trunc(0.13 * 0.4 * 10000 / 60 * 0.5) = trunc(4.33)
}

}  // namespace
