// One frame of the tool motion's material step: the probes of the chisel's edge cast along the
// motion against every segment of the profile (brute force, nothing cached between frames).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"

namespace {

// A turned blank of 60 points: the two end faces and a wavy mantle between them.
std::vector<qh::Vec2> SixtyPointProfile(float width, float height) {
  std::vector<qh::Vec2> p;
  for (int i = 0; i < 5; ++i) p.push_back({0, -height * static_cast<float>(i) / 5});
  const int mantle = 50;
  for (int i = 0; i < mantle; ++i) {
    float x = width * static_cast<float>(i) / static_cast<float>(mantle - 1);
    p.push_back({x, -height + 0.4f * std::sin(x * 2.1f) * std::sin(x * 0.7f)});
  }
  for (int i = 1; i <= 5; ++i) p.push_back({width, -height * static_cast<float>(5 - i) / 5});
  return p;
}

// range(0): tool kind (3 Round, 0 Narrow). The edge starts 0.3 below the surface and is pushed
// 1 up and 0.2 across, so every probe is cast and most of them meet the wood.
void BM_ToolMotionStep(benchmark::State& state) {
  qh::Engine engine;
  engine.scenes.Register("Bench", [](qh::Scene&) {});
  engine.scenes.LoadScene("Bench");
  engine.scenes.ApplyPending();
  qh::Scene& scene = *engine.scenes.activeScene();
  auto* profile = scene.CreateObject("Wood")->AddComponent<qh::WoodProfile>();
  profile->Width = 5;
  profile->Height = 2;
  profile->ReplaceAllPoints(SixtyPointProfile(5, 2));
  auto* cutting = scene.CreateObject("Cutting")->AddComponent<qh::ToolCuttingComponent>();
  cutting->Profile = profile;
  qh::SceneObject* parent = scene.CreateObject("ToolParent");
  qh::SceneObject* toolObj = scene.CreateObject("Tool", &parent->transform);
  auto* tool = toolObj->AddComponent<qh::Tool>();
  tool->ToolTypeSelect = static_cast<qh::ToolTypeEnum>(state.range(0));
  tool->ToolCuttingComponent = cutting;
  tool->GenerateToolPoints();
  cutting->Tool = tool;
  auto* motion = toolObj->AddComponent<qh::MoveToolByMouse>();
  motion->Tool = tool;
  engine.time.deltaTime = 0.02f;

  const float x = 2.2f;
  const qh::Vec3 start{x, -2 + 0.4f * std::sin(x * 2.1f) * std::sin(x * 0.7f) - 0.3f - tool->height, 0};
  size_t contacts = 0;
  for (auto _ : state) {
    toolObj->transform.SetPosition(start);
    motion->goToPosition = start + qh::Vec3{0.2f, 1, 0};
    motion->GoToPosition();
    contacts = motion->cuttingPoints.size();
    benchmark::DoNotOptimize(toolObj->transform.position());
  }
  state.counters["probes_in_contact"] = static_cast<double>(contacts);
  state.counters["profile_points"] = static_cast<double>(profile->OrientatedPoints->size());
}
BENCHMARK(BM_ToolMotionStep)->Arg(3)->Arg(0);

}  // namespace
