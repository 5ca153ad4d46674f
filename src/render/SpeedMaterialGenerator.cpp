#include "render/SpeedMaterialGenerator.h"

#include <algorithm>

namespace qh {

TexturePtr SpeedMaterialGenerator::Bake() {
  if (!BaseMaterial || !BaseMaterial->mainTexture || !TextureRings) return nullptr;
  const int w = std::max(MaterialSize.p1, 1), h = std::max(MaterialSize.p2, 1);
  auto tex = std::make_shared<Texture>(w, h, TextureFormat::RGBA32);
  auto& px = tex->pixels32();
  const float stepX = 1.0f / static_cast<float>(w), stepY = 1.0f / static_cast<float>(h);
  // Accumulated, as the original bake did: x and y drift slightly from c/w and (r+1)/h.
  float x = 0, y = 0;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t i = 0; i < count; ++i) {
    if (i % static_cast<size_t>(w) == 0) {
      x = 0;
      y += stepY;
    } else {
      x += stepX;
    }
    px[i] = Rgba32::From(GetColorForXY(x, y));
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
  for (float alpha = 0; alpha < 6.2831855f; alpha += 0.12566371f) {
    Vec2 uv = TextureRings->GetTextureUVs({x, y}, 1, 1, alpha);
    Rgba c = base.GetPixel(static_cast<int>(uv.x * bw), static_cast<int>(uv.y * bh));
    sum.r += c.r / 50.0f;
    sum.g += c.g / 50.0f;
    sum.b += c.b / 50.0f;
  }
  return sum;
}

}  // namespace qh
