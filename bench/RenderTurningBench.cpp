// One frame of the turning scene drawn by the GL renderer on an offscreen EGL context at
// 1280 x 720, the lathe running and the narrow chisel cutting, until the driver has finished
// it. range(0): 0 the quality the renderer chooses for the device (on a software renderer
// single-sampled at a lower scale), 1 full scale with 4x multisampling. range(1): 0 the piece
// as some turning leaves it (60 points), 1 as a long cut leaves it: the chisel first dragged
// along the piece for four seconds, leaving its staircase of points and a cloud of shavings,
// which is what makes the frames of a real cut dearer as it goes on.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "TurningBenchSupport.h"
#include "backend/egl/EglRenderBackend.h"
#include "backend/gl/GlRenderer.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiDrawList.h"
#include "lathe/CuttingSceneController.h"
#include "lathe/ScobsGenerator.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"
#include "scenes/TurningScenes.h"

namespace {

// CPU time of the whole process, the driver's rendering threads included: unlike the wall
// time it hardly changes when other programs share the cores.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void BM_RenderTurningFrame(benchmark::State& state) {
  std::string error;
  auto egl = qh::EglRenderBackend::Create(error);
  if (!egl) {
    state.SkipWithError(("no EGL device: " + error).c_str());
    return;
  }
  qh::gl::GlRenderer& gl = egl->renderer();
  if (state.range(0) == 1) {
    gl.quality.samples = 4;
    gl.quality.renderScale = 1;
    gl.quality.shadowSize = 2048;
    gl.quality.shadowTaps = 4;
  }
  qh::GlobalSceneController::ResetForTests();
  qh::Engine engine;
  engine.screen = {1280, 720, 96};
  qh::UseRenderBackend(engine, egl);
  qh::RegisterTurningScenes(engine.scenes);
  engine.scenes.LoadScene("Cutting");
  engine.scenes.ApplyPending();
  const float dt = 1.0f / 60.0f;
  engine.Frame(dt);
  qh::Scene* scene = engine.scenes.GetSceneByName("Cutting");
  auto* ctl = scene->FindObjectOfType<qh::CuttingSceneController>(true);
  qh::WoodProfile& profile = *ctl->WoodProfile;
  const std::vector<qh::Vec2> start = qhbench::TurnedProfile(60, profile.Width, profile.Height);
  profile.ReplaceAllPoints(start);
  ctl->StartStopLathe();
  ctl->Tool->ChangeTool("Narrow");
  // The spindle at full speed and the camera (and so the backdrop) settled on the piece.
  for (int i = 0; i < 150; ++i) engine.Frame(dt);

  auto* scobs = ctl->Tool->GetComponent<qh::ScobsGenerator>();
  const qh::Vec3 biting = qhbench::PullChiselIntoTheWood(engine, *ctl, dt);
  std::vector<qh::Vec2> cutStart = start;
  if (state.range(1) == 1) {
    // Along the piece and back with the button held, as the game's cutting script drags it
    // (screen fractions from the bottom left).
    const qh::Vec2 legs[] = {{0.45f, 0.55f}, {0.7f, 0.5f}, {0.4f, 0.52f}, {0.65f, 0.5f}};
    for (const qh::Vec2& to : legs) {
      engine.input.QueueMouseMove({to.x * 1280, to.y * 720});
      for (int i = 0; i < 60; ++i) engine.Frame(dt);
    }
    cutStart.clear();
    for (const auto& pt : *profile.Points) cutStart.push_back(pt->position);
    ctl->Tool->transform().SetPosition(biting);
    ctl->Tool->lastPosition = biting;
    engine.Frame(dt);
  }
  gl.Finish();

  long cuts = 0;
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    state.PauseTiming();
    profile.ReplaceAllPoints(cutStart);
    ctl->Tool->transform().SetPosition(biting);
    ctl->Tool->lastPosition = biting;
    state.ResumeTiming();
    engine.Frame(dt);
    gl.Finish();
    if (scobs->isCutting) ++cuts;
  }
  state.counters["cutting_frames"] = benchmark::Counter(static_cast<double>(cuts), benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms_all_threads"] =
      benchmark::Counter((ProcessCpuSeconds() - cpu0) * 1000, benchmark::Counter::kAvgIterations);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["scene_w"] = gl.sceneWidth();
  state.counters["profile_points"] = static_cast<double>(cutStart.size());
  state.counters["draws"] = gl.lastFrame().drawCalls;
  state.counters["triangles"] = static_cast<double>(gl.lastFrame().triangles);
  state.counters["shavings"] = scobs->ParticleGenerator ? scobs->ParticleGenerator->particleCount() : 0;
  state.counters["samples"] = gl.screenSamples();
  engine.scenes.UnloadScene("Cutting");
  qh::GlobalSceneController::ResetForTests();
}
BENCHMARK(BM_RenderTurningFrame)->Args({0, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The widgets of the turning scene alone (its control strip, labels and knobs, 1280 x 720)
// drawn over the frame until the driver has finished them. range(0): 1 widgets drawn at their
// picture's size or larger sampled without mips, 0 every picture with mips sampled with them.
void BM_RenderTurningWidgets(benchmark::State& state) {
  std::string error;
  auto egl = qh::EglRenderBackend::Create(error);
  if (!egl) {
    state.SkipWithError(("no EGL device: " + error).c_str());
    return;
  }
  qh::gl::GlRenderer& gl = egl->renderer();
  gl.widgetsFullLevelWithoutMips = state.range(0) == 1;
  qh::GlobalSceneController::ResetForTests();
  qh::Engine engine;
  engine.screen = {1280, 720, 96};
  qh::UseRenderBackend(engine, egl);
  qh::RegisterTurningScenes(engine.scenes);
  engine.scenes.LoadScene("Cutting");
  engine.scenes.ApplyPending();
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
  const qh::UiDrawList ui = qh::BuildUiDrawList(engine);
  gl.DrawQuads(ui.quads, 1280, 720);
  gl.Finish();
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    gl.DrawQuads(ui.quads, 1280, 720);
    gl.Finish();
  }
  state.counters["cpu_ms_all_threads"] =
      benchmark::Counter((ProcessCpuSeconds() - cpu0) * 1000, benchmark::Counter::kAvgIterations);
  state.counters["quads"] = static_cast<double>(ui.quads.size());
  engine.scenes.UnloadScene("Cutting");
  qh::GlobalSceneController::ResetForTests();
}
BENCHMARK(BM_RenderTurningWidgets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
