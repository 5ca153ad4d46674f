// JPEG encoding of a project picture (1556 x 1080): libjpeg-turbo, which the game uses,
// beside stb_image_write, the obvious alternative. Same picture, quality and row order.
#include <benchmark/benchmark.h>

#include <stb_image_write.h>

#include <vector>

#include "content/wood/WoodPictures.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Jpeg.h"

namespace {

// A wood picture stretched to the picture size: real grain, not noise or a flat colour.
const qh::Texture& Picture() {
  static qh::TexturePtr pic = [] {
    qh::TexturePtr t = qh::GenerateWoodPicture(3, 1024);
    t->ResizeBilinear(1556, 1080);
    return t;
  }();
  return *pic;
}

void BM_JpegEncode_Turbo(benchmark::State& state) {
  const qh::Texture& pic = Picture();
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> jpg = qh::Jpeg::Encode(pic.rawBytes(), pic.width(), pic.height(), qh::Jpeg::kDefaultQuality);
    bytes = jpg.size();
    benchmark::DoNotOptimize(jpg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * pic.width() * pic.height());
}
BENCHMARK(BM_JpegEncode_Turbo)->Unit(benchmark::kMillisecond);

void BM_JpegEncode_Stb(benchmark::State& state) {
  const qh::Texture& pic = Picture();
  // Engine rows run from the bottom, as for the turbo encoder's bottom-up flag.
  stbi_flip_vertically_on_write(1);
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> jpg;
    jpg.reserve(1 << 20);
    auto sink = [](void* ctx, void* data, int size) {
      auto* v = static_cast<std::vector<uint8_t>*>(ctx);
      v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_jpg_to_func(sink, &jpg, pic.width(), pic.height(), 4, pic.rawBytes(), qh::Jpeg::kDefaultQuality);
    bytes = jpg.size();
    benchmark::DoNotOptimize(jpg.data());
  }
  stbi_flip_vertically_on_write(0);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * pic.width() * pic.height());
}
BENCHMARK(BM_JpegEncode_Stb)->Unit(benchmark::kMillisecond);

}  // namespace
