// The painting scene's piece rebuilt (second channel and collider included), and strokes into the 1024 x 1024 paint layer: one band mixed in (drawn every frame of a drag)
// beside a plain copy of the same bytes, and a pattern stamped up the whole height.
#include <benchmark/benchmark.h>

#include <cstring>

#include "BenchSupport.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/Texture.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer4Painting.h"
#include "painting/PaintingMaterialGenerator.h"
#include "painting/TexturePainting.h"

namespace {

qh::TexturePtr Layer() {
  auto t = std::make_shared<qh::Texture>(1024, 1024, qh::TextureFormat::ARGB32, false);
  t->Fill({150, 110, 70, 255});
  return t;
}

void BM_PaintBand(benchmark::State& state) {
  qh::PaintingMaterialGenerator gen;
  gen.DetailsAlbedoTexture = Layer();
  for (auto _ : state) {
    gen.DrawHorizontalLine(0.4f, 0.05f, {0.8f, 0.1f, 0.1f, 0.7f});
    benchmark::DoNotOptimize(gen.DetailsAlbedoTexture->GetRawData());
  }
}
BENCHMARK(BM_PaintBand)->Unit(benchmark::kMicrosecond);

// The floor a band cannot beat: the same 51 columns of every row copied from a ready band.
void BM_PaintBandCopyFloor(benchmark::State& state) {
  qh::TexturePtr layer = Layer();
  std::vector<uint32_t> band(51, 0xB2CC1A1Au);
  const int x0 = static_cast<int>(1024 * 0.4f);
  for (auto _ : state) {
    uint32_t* raw = layer->GetRawData();
    for (int y = 0; y < 1024; ++y) std::memcpy(raw + y * 1024 + x0, band.data(), band.size() * 4);
    layer->ApplyRegion(x0, 0, 51, 1024);
    benchmark::DoNotOptimize(raw);
  }
}
BENCHMARK(BM_PaintBandCopyFloor)->Unit(benchmark::kMicrosecond);

void BM_PatternStamp(benchmark::State& state) {
  qh::PaintingMaterialGenerator gen;
  gen.DetailsAlbedoTexture = Layer();
  qh::Texture pattern(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) pattern.SetPixel(x, y, {0.9f, 0.8f, 0.2f, ((x + y) % 3) ? 1.0f : 0.0f});
  for (auto _ : state) {
    gen.DrawBitmapRepeat(pattern, 0.3f);
    benchmark::DoNotOptimize(gen.DetailsAlbedoTexture->GetRawData());
  }
}
BENCHMARK(BM_PatternStamp)->Unit(benchmark::kMicrosecond);

// The painting piece's RefreshMesh for a 60-point profile at the scene's 64 vertices a ring:
// the turned mesh, the flat second channel, centring and the collider check.
void BM_PaintingMeshRebuild(benchmark::State& state) {
  qh::Engine engine;
  qh::Scene scene(&engine, "bench");
  auto* wood = scene.CreateObject("WoodMaterial01")->AddComponent<qh::WoodMaterial>();
  qh::SceneObject* piece = scene.CreateObject("Piece");
  auto* profile = piece->AddComponent<qh::WoodProfile>();
  auto* filter = piece->AddComponent<qh::MeshFilter>();
  piece->AddComponent<qh::MeshRenderer>();
  auto* painted = piece->AddComponent<qh::WoodProfileRenderer4Painting>();
  profile->WoodMaterial = wood;
  profile->ReplaceAllPoints(qhbench::SixtyPointProfile(5, 2));
  painted->profile = profile;
  painted->meshFilter = filter;
  painted->vertPerCircle = 64;
  painted->centralize = true;
  filter->mesh = std::make_shared<qh::Mesh>();
  for (auto _ : state) {
    painted->RefreshMesh();
    benchmark::DoNotOptimize(filter->mesh->uv2.data());
  }
  state.counters["vertices"] = static_cast<double>(filter->mesh->vertices.size());
}
BENCHMARK(BM_PaintingMeshRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
