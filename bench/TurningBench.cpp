// One whole engine frame of the turning scene as the game builds it, with the lathe running
// and the narrow chisel held in the wood: pointer and tool motion, the cut, the mesh rebuild,
// shavings, sounds, camera and widgets. The null backend keeps no screen, so the figure is
// the game's own. range(0) is the number of points of the profile at the start of each
// frame; every other frame starts from that piece again, the ones between go on cutting
// what the last one left, and both rebuild the mesh. Counters: heap allocations per frame,
// the share of frames that cut and that rebuilt the mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "TurningBenchSupport.h"
#include "backend/null/NullRenderBackend.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/Lathe.h"
#include "lathe/ScobsGenerator.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"
#include "render/WoodProfileRenderer.h"
#include "scenes/TurningScenes.h"

namespace {

// The blank's end faces and a gently waved mantle (enough to survive simplification).
std::vector<qh::Vec2> Profile(int points, float width, float radius) {
  std::vector<qh::Vec2> p{{0, 0}, {0, -radius}};
  const int mantle = points - 4;
  for (int i = 0; i < mantle; ++i) {
    float x = width * static_cast<float>(i + 1) / static_cast<float>(mantle + 1);
    p.push_back({x, -radius + 0.08f * std::sin(x * 7.0f)});
  }
  p.push_back({width, -radius});
  p.push_back({width, 0});
  return p;
}

void BM_TurningFrame(benchmark::State& state) {
  qh::GlobalSceneController::ResetForTests();
  qh::Engine engine;
  engine.screen = {1280, 720, 96};
  auto backend = std::make_shared<qh::NullRenderBackend>();
  backend->keepScreen = false;
  qh::UseRenderBackend(engine, backend);
  qh::RegisterTurningScenes(engine.scenes);
  engine.scenes.LoadScene("Cutting");
  engine.scenes.ApplyPending();
  const float dt = 1.0f / 60.0f;
  engine.Frame(dt);
  qh::Scene* scene = engine.scenes.GetSceneByName("Cutting");
  auto* ctl = scene->FindObjectOfType<qh::CuttingSceneController>(true);
  qh::WoodProfile& profile = *ctl->WoodProfile;
  const std::vector<qh::Vec2> start = Profile(static_cast<int>(state.range(0)), profile.Width, profile.Height);
  profile.ReplaceAllPoints(start);
  ctl->StartStopLathe();
  ctl->Tool->ChangeTool("Narrow");
  for (int i = 0; i < 20; ++i) engine.Frame(dt);  // the spindle at full speed

  // Grab the tool and pull the pointer far into the wood; run until the edge bites.
  auto* scobs = ctl->Tool->GetComponent<qh::ScobsGenerator>();
  const qh::Vec3 biting = qhbench::PullChiselIntoTheWood(engine, *ctl, dt);

  auto* turned = profile.sceneObject()->GetComponent<qh::WoodProfileRenderer>();
  long cuts = 0, frames = 0;
  const long rebuildsBefore = turned->rebuildCount();
  uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The edge goes back into the wood; every other frame also starts from the same piece.
    if (frames++ % 2 == 0) profile.ReplaceAllPoints(start);
    ctl->Tool->transform().SetPosition(biting);
    ctl->Tool->lastPosition = biting;
    const uint64_t allocationsBefore = qhbench::Allocations();
    state.ResumeTiming();
    engine.Frame(dt);
    state.PauseTiming();
    allocations += qhbench::Allocations() - allocationsBefore;
    state.ResumeTiming();
    if (scobs->isCutting) ++cuts;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["cutting_frames"] = benchmark::Counter(static_cast<double>(cuts), benchmark::Counter::kAvgIterations);
  state.counters["rebuild_frames"] =
      benchmark::Counter(static_cast<double>(turned->rebuildCount() - rebuildsBefore), benchmark::Counter::kAvgIterations);
  state.counters["points_after"] = static_cast<double>(profile.Points->size());
  qh::GlobalSceneController::ResetForTests();
}
BENCHMARK(BM_TurningFrame)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
