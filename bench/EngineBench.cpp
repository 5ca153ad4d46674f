// Engine services that run every frame or on the audio thread: the mixer filling one device
// buffer, and a touch ray cast against a piece-sized mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

// One 1024-frame stereo buffer at 44.1 kHz with n looping sources (the lathe, the cutting
// noise, clicks), the running loop resampled from 22.05 kHz to exercise interpolation.
void BM_MixBuffer(benchmark::State& state) {
  auto mixer = std::make_shared<qh::AudioMixer>(44100);
  std::vector<std::unique_ptr<qh::AudioSource>> sources;
  const qh::AudioClipPtr clips[] = {qh::sounds::SpindleRunning(22050), qh::sounds::CuttingLoop(),
                                    qh::sounds::ButtonClick()};
  for (int i = 0; i < state.range(0); ++i) {
    auto s = std::make_unique<qh::AudioSource>();
    s->SetMixer(mixer);
    s->clip = clips[i % 3];
    s->loop = true;
    s->pitch = 1.0f + 0.01f * static_cast<float>(i);
    s->Play();
    sources.push_back(std::move(s));
  }
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    mixer->Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8);

// A revolved piece of 60 profile points by 32 steps around the axis (about 3800 triangles),
// hit through its middle as the painting scene does on every held frame.
void BM_RaycastPiece(benchmark::State& state) {
  qh::Engine engine;
  engine.scenes.Register("b", [](qh::Scene&) {});
  engine.scenes.LoadScene("b");
  engine.scenes.ApplyPending();
  qh::SceneObject* piece = engine.scenes.activeScene()->CreateObject("piece");
  auto mesh = std::make_shared<qh::Mesh>();
  const int rings = 60, around = 32;
  std::vector<qh::Vec3> v;
  std::vector<qh::Vec2> uv;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j <= around; ++j) {
      const float x = 5.0f * static_cast<float>(i) / (rings - 1);
      const float r = 2.0f - 0.4f * std::sin(x * 1.3f);
      const float a = 2 * qh::Mathf::PI * static_cast<float>(j) / around;
      v.push_back({x, -r * std::sin(a), -r * std::cos(a)});
      uv.push_back({x / 5, static_cast<float>(j) / around});
    }
  std::vector<int> tris;
  for (int i = 0; i + 1 < rings; ++i)
    for (int j = 0; j < around; ++j) {
      const int a = i * (around + 1) + j, b = a + 1, c = a + around + 1, d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  mesh->SetVertices(v);
  mesh->SetTriangles(tris);
  mesh->SetUVs(uv);
  piece->AddComponent<qh::MeshFilter>()->mesh = mesh;
  auto* collider = piece->AddComponent<qh::MeshCollider>();
  collider->hitBackfaces = true;  // whichever way this synthetic mesh winds
  const qh::Ray ray{{2.5f, 0, -20}, {0, 0, 1}};
  qh::RaycastHit hit;
  if (!qh::Physics::Raycast(engine, ray, hit, 100)) state.SkipWithError("the ray misses the piece");
  for (auto _ : state) {
    bool ok = qh::Physics::Raycast(engine, ray, hit, 100);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(hit.textureCoord);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tris.size() / 3));
}
BENCHMARK(BM_RaycastPiece);

}  // namespace
