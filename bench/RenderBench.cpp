// The turned-mesh rebuild that follows every cut while the lathe runs, the blur bake of a
// spinning texture, and the generation of one wood picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "content/wood/WoodPictures.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "render/SpeedMaterialGenerator.h"
#include "render/TextureRings.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer.h"

namespace {

// Full RefreshMesh: positions, UVs through the wood material's grain mapping, triangles,
// normals. Argument: 0 standard mapping, 1 wavy mapping, 2 spinning mapping.
void BM_TurnedMeshRebuild(benchmark::State& state) {
  qh::Engine engine;
  qh::Scene scene(&engine, "bench");
  auto* wood = scene.CreateObject("WoodMaterial01")->AddComponent<qh::WoodMaterial>();
  wood->RingsType = state.range(0) == 1 ? qh::RingsType::Sin : qh::RingsType::Standard;
  qh::SceneObject* piece = scene.CreateObject("Piece");
  auto* profile = piece->AddComponent<qh::WoodProfile>();
  auto* filter = piece->AddComponent<qh::MeshFilter>();
  piece->AddComponent<qh::MeshRenderer>();
  auto* turned = piece->AddComponent<qh::WoodProfileRenderer>();
  profile->WoodMaterial = wood;
  profile->ReplaceAllPoints(qhbench::SixtyPointProfile(5, 2));
  turned->profile = profile;
  turned->meshFilter = filter;
  turned->vertPerCircle = 64;
  turned->HighSpeed = state.range(0) == 2;
  filter->mesh = std::make_shared<qh::Mesh>();
  for (auto _ : state) {
    turned->RefreshMesh();
    benchmark::DoNotOptimize(filter->mesh->normals.data());
  }
  state.counters["vertices"] = static_cast<double>(filter->mesh->vertices.size());
  state.counters["indices"] = static_cast<double>(filter->mesh->GetTriangles(0).size());
}
BENCHMARK(BM_TurnedMeshRebuild)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One 256 x 256 bake (50 samples per pixel) from the 1024 x 1024 picture of material 1.
void BM_SpeedTextureBake(benchmark::State& state) {
  qh::SpeedMaterialGenerator gen;
  gen.BaseMaterial = std::make_shared<qh::Material>();
  gen.BaseMaterial->mainTexture = qh::WoodPicture(1);
  gen.TextureRings = state.range(0) == 1 ? qh::TextureRingsPtr(std::make_shared<qh::TextureRingsSin>())
                                         : qh::TextureRingsPtr(std::make_shared<qh::TextureRingsStandard>());
  gen.MaterialSize = {256, 256};
  for (auto _ : state) {
    qh::TexturePtr t = gen.Bake();
    benchmark::DoNotOptimize(t->pixels32().data());
  }
}
BENCHMARK(BM_SpeedTextureBake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One 1024 x 1024 wood picture (a wood with knots, a resin, a metal).
void BM_WoodPictureGenerate(benchmark::State& state) {
  for (auto _ : state) {
    qh::TexturePtr t = qh::GenerateWoodPicture(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(t->pixels32().data());
  }
}
BENCHMARK(BM_WoodPictureGenerate)->Arg(1)->Arg(9)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace
