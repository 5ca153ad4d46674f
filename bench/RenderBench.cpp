// The turned-mesh rebuild that follows every cut while the lathe runs, the blur bake of a
// spinning texture, and the generation of one wood picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "content/wood/WoodPictures.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "render/SpeedMaterialGenerator.h"
#include "render/TextureRings.h"
#include "render/TurnedMeshStandIns.h"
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

// The lighter copies drawn in the full mesh's place, made once a rebuilt mesh is first drawn:
// the same 60 x 64 piece (argument 0) and one after a long chisel staircase of 272 rings (1).
void BM_TurnedStandIns(benchmark::State& state) {
  std::vector<qh::Vec2> points = qhbench::SixtyPointProfile(5, 2);
  if (state.range(0) == 1) {
    points = {{0, 0}, {0, -1.2f}};
    float x = 0.5f, y = 1.2f;
    for (int i = 0; i < 135; ++i, x += 0.003f, y -= 0.003f) {
      points.push_back({x, -y});
      points.push_back({x + 0.003f, -y});
    }
    points.push_back({5, -y});
    points.push_back({5, 0});
  }
  qh::Engine engine;
  qh::Scene scene(&engine, "bench");
  qh::SceneObject* piece = scene.CreateObject("Piece");
  auto* profile = piece->AddComponent<qh::WoodProfile>();
  auto* filter = piece->AddComponent<qh::MeshFilter>();
  auto* turned = piece->AddComponent<qh::WoodProfileRenderer>();
  profile->ReplaceAllPoints(points);
  turned->profile = profile;
  turned->meshFilter = filter;
  turned->vertPerCircle = 64;
  filter->mesh = std::make_shared<qh::Mesh>();
  turned->RefreshMesh();
  qh::MeshRenderer::StandIns out;
  for (auto _ : state) {
    qh::BuildTurnedStandIns(*filter->mesh, 64, out);
    benchmark::DoNotOptimize(out.draw.get());
  }
  state.counters["rings"] = static_cast<double>(filter->mesh->vertices.size() / 64);
  state.counters["rings_drawn"] = out.draw ? static_cast<double>(out.draw->vertices.size() / 64) : 0.0;
}
BENCHMARK(BM_TurnedStandIns)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor for the rebuild: the same four arrays of the same 60 x 64 piece filled with the
// least work that gives each entry a value of its kind (ring positions and turned normals
// from tables, a planar coordinate, the band indices), into arrays already sized.
void BM_TurnedMeshFillFloor(benchmark::State& state) {
  const std::vector<qh::Vec2> profile = qhbench::SixtyPointProfile(5, 2);
  const size_t rings = profile.size(), n = 64;
  std::vector<float> sines(n), cosines(n);
  float theta = 0;
  for (size_t k = 0; k < n; ++k, theta += 2 * qh::Mathf::PI / 64) {
    sines[k] = std::sin(theta);
    cosines[k] = std::cos(theta);
  }
  std::vector<qh::Vec3> vertices(rings * n), normals(rings * n);
  std::vector<qh::Vec2> uv(rings * n);
  std::vector<int> triangles(6 * n * (rings - 1));
  for (auto _ : state) {
    for (size_t p = 0; p < rings; ++p) {
      const qh::Vec2 pos = profile[p];
      qh::Vec3* v = vertices.data() + p * n;
      qh::Vec3* nv = normals.data() + p * n;
      qh::Vec2* t = uv.data() + p * n;
      for (size_t k = 0; k < n; ++k) {
        v[k] = {pos.x, pos.y * sines[k], pos.y * cosines[k]};
        nv[k] = {0.5f, sines[k], cosines[k]};
        t[k] = {pos.x * 0.2f, sines[k] * 0.5f + 0.5f};
      }
      if (p + 1 == rings) continue;
      int* tri = triangles.data() + p * n * 6;
      const int ring = static_cast<int>(p * n), count = static_cast<int>(n);
      for (int k = 0; k < count; ++k, tri += 6) {
        const int k1 = k + 1 == count ? 0 : k + 1;
        tri[0] = ring + k1;
        tri[1] = ring + k;
        tri[2] = ring + count + k1;
        tri[3] = ring + k;
        tri[4] = ring + count + k;
        tri[5] = ring + count + k1;
      }
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(normals.data());
    benchmark::DoNotOptimize(uv.data());
    benchmark::DoNotOptimize(triangles.data());
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = static_cast<double>(vertices.size());
  state.counters["indices"] = static_cast<double>(triangles.size());
}
BENCHMARK(BM_TurnedMeshFillFloor)->Unit(benchmark::kMicrosecond);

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

// The floor for the bake: the same blur with every table made beforehand (which picture row
// each sample of each output row reads, which column each output column reads, what a byte
// adds), leaving only the reads, the sums and the stores. It checks itself against the bake.
void BM_SpeedTextureBakeFloor(benchmark::State& state) {
  const qh::TexturePtr picture = qh::WoodPicture(1);
  const int size = 256, bw = picture->width(), bh = picture->height();
  qh::TextureRingsPtr rings = state.range(0) == 1 ? qh::TextureRingsPtr(std::make_shared<qh::TextureRingsSin>())
                                                  : qh::TextureRingsPtr(std::make_shared<qh::TextureRingsStandard>());
  std::vector<float> angles;
  for (float a = 0; a < 2 * qh::Mathf::PI; a += 0.12566371f) angles.push_back(a);
  std::vector<int> column(size);
  std::vector<int> rows(static_cast<size_t>(size) * angles.size());
  float x = 0, y = 0;
  for (int c = 0; c < size; ++c, x += 1.0f / size)
    column[static_cast<size_t>(c)] = std::clamp(static_cast<int>(x * static_cast<float>(bw)), 0, bw - 1);
  for (int r = 0; r < size; ++r) {
    y += 1.0f / size;
    for (size_t j = 0; j < angles.size(); ++j) {
      const float v = rings->GetTextureUVs({0, y}, 1, 1, angles[j]).y;
      rows[static_cast<size_t>(r) * angles.size() + j] = std::clamp(static_cast<int>(v * static_cast<float>(bh)), 0, bh - 1);
    }
  }
  std::array<float, 256> share;
  for (int b = 0; b < 256; ++b) share[static_cast<size_t>(b)] = b / 255.0f / 50.0f;
  const std::vector<qh::Rgba32>& texels = picture->pixels32();
  std::vector<qh::Rgba32> out(static_cast<size_t>(size) * size);
  std::vector<float> sum(static_cast<size_t>(size) * 3);
  for (auto _ : state) {
    for (int r = 0; r < size; ++r) {
      std::fill(sum.begin(), sum.end(), 0.0f);
      for (size_t j = 0; j < angles.size(); ++j) {
        const qh::Rgba32* src = texels.data() + static_cast<size_t>(rows[static_cast<size_t>(r) * angles.size() + j]) * bw;
        for (int c = 0; c < size; ++c) {
          const qh::Rgba32 t = src[column[static_cast<size_t>(c)]];
          sum[static_cast<size_t>(c) * 3] += share[t.r];
          sum[static_cast<size_t>(c) * 3 + 1] += share[t.g];
          sum[static_cast<size_t>(c) * 3 + 2] += share[t.b];
        }
      }
      for (int c = 0; c < size; ++c)
        out[static_cast<size_t>(r) * size + static_cast<size_t>(c)] =
            qh::Rgba32::From({sum[static_cast<size_t>(c) * 3], sum[static_cast<size_t>(c) * 3 + 1], sum[static_cast<size_t>(c) * 3 + 2], 1});
    }
    benchmark::DoNotOptimize(out.data());
  }
  qh::SpeedMaterialGenerator gen;
  gen.BaseMaterial = std::make_shared<qh::Material>();
  gen.BaseMaterial->mainTexture = picture;
  gen.TextureRings = rings;
  gen.MaterialSize = {size, size};
  const std::vector<qh::Rgba32> baked = gen.Bake()->pixels32();
  long differing = 0;
  for (size_t i = 0; i < out.size(); ++i) differing += out[i] == baked[i] ? 0 : 1;
  state.counters["differing_pixels"] = static_cast<double>(differing);
}
BENCHMARK(BM_SpeedTextureBakeFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One 1024 x 1024 wood picture (a wood with knots, a resin, a metal).
void BM_WoodPictureGenerate(benchmark::State& state) {
  for (auto _ : state) {
    qh::TexturePtr t = qh::GenerateWoodPicture(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(t->pixels32().data());
  }
}
BENCHMARK(BM_WoodPictureGenerate)->Arg(1)->Arg(9)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace
