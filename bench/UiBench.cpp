// Per-frame costs of the on-screen controls and of the shavings.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiDrawList.h"

namespace {

struct UiScene {
  qh::Engine engine;
  UiScene() {
    engine.scenes.Register("Bench", [](qh::Scene&) {});
    engine.scenes.LoadScene("Bench");
    engine.scenes.ApplyPending();
    qh::Scene& s = *engine.scenes.activeScene();
    qh::Canvas* c = qh::CreateCanvas(s, "Canvas", {1920, 1080}, 1);
    // A strip of 24 labelled buttons, as many as the turning scene shows.
    for (int i = 0; i < 24; ++i) {
      qh::RectTransform* b =
          qh::CreateWidget(s, "Button" + std::to_string(i), c->sceneObject(), {0, 1}, {100, -40.0f - 44 * i}, {180, 40});
      b->sceneObject()->AddComponent<qh::Image>();
      b->sceneObject()->AddComponent<qh::Button>();
      qh::RectTransform* l = qh::CreateStretched(s, "Label", b->sceneObject());
      auto* t = l->sceneObject()->AddComponent<qh::Text>();
      t->text = "Control " + std::to_string(i);
      t->fontSize = 24;
      t->alignment = qh::TextAnchor::MiddleCenter;
    }
  }
};

void BM_UiDrawList(benchmark::State& state) {
  UiScene ui;
  for (auto _ : state) {
    qh::UiDrawList l = qh::BuildUiDrawList(ui.engine);
    benchmark::DoNotOptimize(l.quads.data());
  }
}
BENCHMARK(BM_UiDrawList);

// The hit test a drag start makes to keep off the controls.
void BM_UiRaycast(benchmark::State& state) {
  UiScene ui;
  auto& es = qh::UiEventSystem::For(ui.engine);
  for (auto _ : state) benchmark::DoNotOptimize(es.Raycast({960, 540}));
}
BENCHMARK(BM_UiRaycast);

// One frame of shavings: simulate, top up, rebuild the chip mesh.
void BM_ParticleFrame(benchmark::State& state) {
  qh::ParticleEmitter em;
  em.maxParticles = static_cast<int>(state.range(0));
  em.startLifetime = {1e6f, 1e6f};
  em.Emit(em.maxParticles);
  for (auto _ : state) {
    em.Simulate(1.0f / 60);
    benchmark::DoNotOptimize(em.renderMesh()->vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000);

}  // namespace
