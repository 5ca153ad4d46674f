// The rebuild that follows every cut: segment data, orientation list and extremes, then the
// simplification of the changed profile.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "geometry/PointsReduction.h"
#include "profile/WoodProfile.h"

namespace {

void BM_ProfileRebuild(benchmark::State& state) {
  qh::WoodProfile profile;
  profile.Width = 5;
  profile.Height = 2;
  profile.Orientation = static_cast<qh::CuttingOrientation>(state.range(0));
  profile.ReplaceAllPoints(qhbench::SixtyPointProfile(5, 2));
  auto positions = std::make_shared<qh::Vec2List>();
  for (auto _ : state) {
    qh::WoodProfilePoint::SetData(*profile.Points);
    profile.SetOrientationPoints();
    positions->clear();
    for (const auto& pt : *profile.OrientatedPoints) positions->push_back(pt->position);
    auto reduced = qh::DouglasPeuckerPointsReduction::DouglasPeuckerReduction(positions, 0.001f);
    benchmark::DoNotOptimize(reduced);
    benchmark::DoNotOptimize(profile.MaxGlY);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(profile.Points->size()));
}
// 1 = Front (shared points), 0 = Left (mirrored copies).
BENCHMARK(BM_ProfileRebuild)->Arg(1)->Arg(0)->ArgName("orientation");

}  // namespace
