// The rebuild that follows every cut: segment data, orientation list and extremes, then the
// simplification of the changed profile.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/PointsReduction.h"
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

void BM_ProfileRebuild(benchmark::State& state) {
  qh::WoodProfile profile;
  profile.Width = 5;
  profile.Height = 2;
  profile.Orientation = static_cast<qh::CuttingOrientation>(state.range(0));
  profile.ReplaceAllPoints(SixtyPointProfile(5, 2));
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
