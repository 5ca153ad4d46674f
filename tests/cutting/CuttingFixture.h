#pragma once
// A loaded scene with a 5 x 2 blank at the origin and a tool under an unturned parent, so that
// in the Front orientation the tool's local position is its place in profile space.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cutting/CuttingBySandpaper.h"
#include "cutting/CuttingByTool.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"

namespace qh::testing {

// A tool whose outline (tool-local) is given by the test.
class OutlineTool : public Tool {
 public:
  std::vector<Vec2> outline;
  std::vector<Vec3> GetToolPoints(bool /*world*/, bool /*includeMove*/) override {
    lastPosition = transform().position();
    std::vector<Vec3> r;
    for (Vec2 p : outline) r.push_back(Vec3(p));
    return r;
  }
};

template <class ToolT = Tool>
class CuttingFixtureT : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes.Register("Test", [](Scene&) {});
    engine.scenes.LoadScene("Test");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
    profile = scene->CreateObject("Form")->AddComponent<WoodProfile>();
    toolParent = scene->CreateObject("Tools");
    SceneObject* toolObj = scene->CreateObject("Tool", &toolParent->transform);
    tool = toolObj->AddComponent<ToolT>();
    driverObj = scene->CreateObject("Cutting");
    driver = driverObj->AddComponent<ToolCuttingComponent>();
    driver->Tool = tool;
    driver->Profile = profile;
    tool->ToolCuttingComponent = driver;
    chisel.Tool = tool;
    chisel.Profile = profile;
    sandpaper.Tool = tool;
    sandpaper.Profile = profile;
    profile->Start();
  }

  void UseTool(ToolTypeEnum kind) {
    tool->ToolTypeSelect = kind;
    tool->GenerateToolPoints();
  }
  // Places the tool without a cutting move.
  void PlaceTool(Vec2 p) { tool->ChangeToolPosition({p.x, p.y, 0}, 0); }
  // Moves the tool; the next cut sweeps this move.
  void MoveTool(Vec2 d) {
    Vec3 l = tool->transform().localPosition();
    tool->transform().SetLocalPosition({l.x + d.x, l.y + d.y, l.z});
  }

  std::vector<Vec2> Positions(const ProfilePointList& list) const {
    std::vector<Vec2> r;
    for (const auto& p : list) r.push_back(p->position);
    return r;
  }
  std::vector<Vec2> Oriented() const { return Positions(*profile->OrientatedPoints); }
  std::vector<Vec2> Canonical() const { return Positions(*profile->Points); }

  Engine engine;
  Scene* scene = nullptr;
  WoodProfile* profile = nullptr;
  SceneObject* toolParent = nullptr;
  ToolT* tool = nullptr;
  SceneObject* driverObj = nullptr;
  ToolCuttingComponent* driver = nullptr;
  CuttingByTool chisel;
  CuttingBySandpaper sandpaper;
};

using CuttingFixture = CuttingFixtureT<Tool>;

inline void ExpectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected, float eps = 1e-5f) {
  ASSERT_EQ(actual.size(), expected.size()) << "point count";
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, eps) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, eps) << "point " << i;
  }
}

}  // namespace qh::testing
