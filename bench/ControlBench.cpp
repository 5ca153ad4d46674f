// One frame of the tool motion's material step: the probes of the chisel's edge cast along the
// motion against the profile segments in each probe's x range (nothing cached between frames).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"

namespace {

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
  profile->ReplaceAllPoints(qhbench::SixtyPointProfile(5, 2));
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
  const qh::Vec3 start{x, qhbench::MantleY(x, 2) - 0.3f - tool->height, 0};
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
