// The autoplayer: planning the sweeps of one level from its silhouette, and a whole level
// played headless through the turning scene (what `quernhollow-cli autoplay` does per level).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "content/silhouettes/Silhouettes.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "scenes/AutoplayLevel.h"
#include "scenes/AutoplayPlan.h"

namespace {

// Level 25: a 4 x 2.5 blank roughed in two sweeps before the finishing one.
constexpr int kLevel = 25;

// Target outline and blank are built once before the loop, so the timing covers only the planning
// and the short waypoint count.
void BM_AutoplayPlan(benchmark::State& state) {
  qh::InstallSilhouettes();
  auto& global = qh::GlobalSceneController::Get();
  const qh::Level level = global.LevelCollection.Levels[kLevel];
  const std::vector<qh::Vec2> target =
      qh::FormCompare::ConvertSpriteToProfilePoints(*qh::SilhouetteSprite(level.SpriteNr), qh::FormCompare::defaultScale);
  qh::WoodProfile blank;
  blank.Width = level.Shape.width;
  blank.Height = level.Shape.height;
  // Width and Height must be set before this call, as the start points are made for the blank's
  // size.
  blank.GenerateStartPoints(5);
  std::vector<qh::Vec2> piece;
  // The planner takes bare positions, so they are copied out of the profile's point objects.
  for (auto& p : *blank.Points) piece.push_back(p->position);
  size_t waypoints = 0;
  for (auto _ : state) {
    qh::AutoplayPlan plan = qh::PlanAutoplay(target, piece, blank.Width, blank.Height);
    // Reset on each pass, so the counter reports the waypoints of one plan and not a sum over all
    // iterations.
    waypoints = 0;
    for (const auto& pass : plan.passes) waypoints += pass.waypoints.size();
    benchmark::DoNotOptimize(plan);
  }
  state.counters["waypoints"] = static_cast<double>(waypoints);
}
BENCHMARK(BM_AutoplayPlan)->Unit(benchmark::kMillisecond);

void BM_AutoplayLevel(benchmark::State& state) {
  qh::InstallSilhouettes();
  long frames = 0;
  for (auto _ : state) {
    qh::AutoplayLevelOptions o;
    // Each run gets its own backend and options, so their construction is part of the measured
    // time.
    o.backend = std::make_shared<qh::NullRenderBackend>();
    o.save = false;
    qh::AutoplayLevelResult r = qh::AutoplayLevel(kLevel, o);
    frames = r.frames;
    benchmark::DoNotOptimize(r);
  }
  state.counters["frames"] = static_cast<double>(frames);
  // Rate divides by the elapsed seconds and invert flips the result, giving seconds per frame: 3
  // runs of 1000 frames in 6 s make 3000 / 6 = 500, shown as 0.002. Multiplying the last run's
  // frames by the iterations relies on every run taking equally many.
  state.counters["time_per_frame"] = benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
