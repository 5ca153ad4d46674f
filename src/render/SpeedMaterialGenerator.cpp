#include "render/SpeedMaterialGenerator.h"

#include <algorithm>
#include <array>
#include <typeinfo>
#include <vector>

#include "engine/core/Mathf.h"

namespace qh {

namespace {

constexpr float kFullTurn = 2 * Mathf::PI;
constexpr float kRingStep = 0.12566371f;  // 50 samples per ring

// The ring's angles, accumulated in single precision exactly as the per-pixel average walks them.
std::vector<float> RingAngles() {
  std::vector<float> a;
  for (float alpha = 0; alpha < kFullTurn; alpha += kRingStep) a.push_back(alpha);
  return a;
}

// The grain mappings whose u depends only on the point's x and whose v only on its y and
// the angle: for them a bake needs one column per output column and one row per output
// row and sample, so the mapping runs per row and column instead of per sample.
bool Separable(const qh::TextureRings& rings) {
  const std::type_info& t = typeid(rings);
  return t == typeid(TextureRingsStandard) || t == typeid(TextureRingsSin) || t == typeid(TextureRingsSpeed);
}

}  // namespace

TexturePtr SpeedMaterialGenerator::Bake() {
  if (!BaseMaterial || !BaseMaterial->mainTexture || !TextureRings) return nullptr;
  const int w = std::max(MaterialSize.p1, 1), h = std::max(MaterialSize.p2, 1);
  auto tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA32);
  auto& px = tex->pixels32();
  const float stepX = 1.0f / static_cast<float>(w), stepY = 1.0f / static_cast<float>(h);
  // Accumulated, as the original bake did: x and y drift slightly from c/w and (r+1)/h.
  std::vector<float> xs(static_cast<size_t>(w)), ys(static_cast<size_t>(h));
  for (int c = 1; c < w; ++c) xs[static_cast<size_t>(c)] = xs[static_cast<size_t>(c) - 1] + stepX;
  float y = 0;
  for (int r = 0; r < h; ++r) ys[static_cast<size_t>(r)] = y += stepY;

  // A subclass that averages its own way, or a mapping of unknown shape: pixel by pixel.
  if (typeid(*this) != typeid(SpeedMaterialGenerator) || !Separable(*TextureRings)) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        px[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)] =
            Rgba32::From(GetColorForXY(xs[static_cast<size_t>(c)], ys[static_cast<size_t>(r)]));
    tex->Apply();
    return tex;
  }

  const Texture& base = *BaseMaterial->mainTexture;
  const int bw = base.width(), bh = base.height();
  const std::vector<Rgba32> texels = base.GetPixels32();
  // A channel byte as the per-pixel average adds it: the colour's float, divided by the sample count.
  std::array<float, 256> share;
  for (int b = 0; b < 256; ++b) share[static_cast<size_t>(b)] = Rgba32{static_cast<uint8_t>(b), 0, 0, 0}.ToRgba().r / 50.0f;
  const std::vector<float> angles = RingAngles();
  const qh::TextureRings& rings = *TextureRings;

  std::vector<int> column(static_cast<size_t>(w));
  for (int c = 0; c < w; ++c) {
    const Vec2 uv = rings.GetTextureUVs({xs[static_cast<size_t>(c)], 0}, 1, 1, 0);
    column[static_cast<size_t>(c)] = std::clamp(static_cast<int>(uv.x * static_cast<float>(bw)), 0, bw - 1);
  }
  std::vector<const Rgba32*> sampleRows(angles.size());
  std::vector<float> sum(static_cast<size_t>(w) * 3);
  for (int r = 0; r < h; ++r) {
    for (size_t j = 0; j < angles.size(); ++j) {
      const Vec2 uv = rings.GetTextureUVs({0, ys[static_cast<size_t>(r)]}, 1, 1, angles[j]);
      const int row = std::clamp(static_cast<int>(uv.y * static_cast<float>(bh)), 0, bh - 1);
      sampleRows[j] = texels.data() + static_cast<size_t>(row) * static_cast<size_t>(bw);
    }
    // Samples in ring order for every pixel, so each pixel's sum adds up as it always did.
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (const Rgba32* src : sampleRows) {
      float* s = sum.data();
      for (int c = 0; c < w; ++c, s += 3) {
        const Rgba32 t = src[column[static_cast<size_t>(c)]];
        s[0] += share[t.r];
        s[1] += share[t.g];
        s[2] += share[t.b];
      }
    }
    Rgba32* out = px.data() + static_cast<size_t>(r) * static_cast<size_t>(w);
    for (int c = 0; c < w; ++c) {
      const float* s = sum.data() + static_cast<size_t>(c) * 3;
      out[c] = Rgba32::From({s[0], s[1], s[2], 1});
    }
  }
  tex->Apply();
  return tex;
}

void SpeedMaterialGenerator::GenerateSpeedMaterial(const MaterialPtr& toMaterial) {
  TexturePtr tex = Bake();
  if (tex && BaseMaterial && BaseMaterial->mainTexture) tex->name = BaseMaterial->mainTexture->name + "_speed";
  if (tex && toMaterial) toMaterial->mainTexture = tex;
}

Rgba SpeedMaterialGenerator::GetColorForXY(float x, float y) {
  Rgba sum{0, 0, 0, 1};
  if (!BaseMaterial || !BaseMaterial->mainTexture || !TextureRings) return sum;
  const Texture& base = *BaseMaterial->mainTexture;
  const float bw = static_cast<float>(base.width()), bh = static_cast<float>(base.height());
  for (float alpha = 0; alpha < kFullTurn; alpha += kRingStep) {
    Vec2 uv = TextureRings->GetTextureUVs({x, y}, 1, 1, alpha);
    Rgba c = base.GetPixel(static_cast<int>(uv.x * bw), static_cast<int>(uv.y * bh));
    sum.r += c.r / 50.0f;
    sum.g += c.g / 50.0f;
    sum.b += c.b / 50.0f;
  }
  return sum;
}

}  // namespace qh
