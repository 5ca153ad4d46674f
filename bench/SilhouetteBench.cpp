// The target silhouettes: all 76 made with their pictures (what the first level scene pays
// once), one picture alone, and one live score against the largest silhouette.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "content/silhouettes/Silhouettes.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelSprites.h"

namespace {

void BM_SilhouetteAllSprites(benchmark::State& state) {
  for (auto _ : state)
    for (int nr = 0; nr < qh::kSilhouetteCount; ++nr) benchmark::DoNotOptimize(qh::MakeSilhouetteSprite(nr, true));
}
BENCHMARK(BM_SilhouetteAllSprites)->Unit(benchmark::kMillisecond);

void BM_SilhouettePicture(benchmark::State& state) {
  const int nr = 51;  // the widest blank of the last range
  const std::vector<qh::Vec2> outline = qh::SilhouetteKeyOutline(nr);
  for (auto _ : state) {
    qh::Vec2 pivot;
    float ppu = 0;
    benchmark::DoNotOptimize(qh::RenderSilhouettePicture(outline, qh::SilhouetteBlankFor(nr), &pivot, &ppu));
  }
}
BENCHMARK(BM_SilhouettePicture)->Unit(benchmark::kMicrosecond);

// The live score of a level whose silhouette has the most points, against a profile turned
// to it: the cost the turning scene pays every half second.
void BM_SilhouetteLiveScore(benchmark::State& state) {
  qh::InstallSilhouettes();
  auto& global = qh::GlobalSceneController::Get();
  int level = 0;
  size_t most = 0;
  for (const qh::Level& l : global.LevelCollection.Levels) {
    const size_t n = qh::SilhouetteKeyOutline(l.SpriteNr).size();
    if (n > most) most = n, level = l.LevelNr;
  }
  global.GameState.LevelNr = level;
  qh::WoodProfile profile;
  profile.ReplaceAllPoints(qh::SilhouetteKeyOutline(global.GetCurrentLevel()->SpriteNr));
  qh::FormCompare compare;
  compare.profileToCompare = &profile;
  for (auto _ : state) {
    compare.SetComparePercent();
    benchmark::DoNotOptimize(compare.comparePercent);
  }
  state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(most) + " points");
  qh::SetLevelSpriteSource(nullptr);
}
BENCHMARK(BM_SilhouetteLiveScore)->Unit(benchmark::kMicrosecond);

}  // namespace
