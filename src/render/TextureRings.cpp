#include "render/TextureRings.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace qh {

Vec2 TextureRingsStandard::GetTextureUVs(Vec2 point, float width, float height, float alpha) const {
  float q = -point.y * std::sin(alpha);
  float u = point.x / width;
  float v = Mathf::Clamp((q / height + 1.0f) * 0.5f, 0.0f, 1.0f);
  return {u, v};
}

Vec2 TextureRingsSin::GetTextureUVs(Vec2 point, float width, float height, float alpha) const {
  float s_alpha = std::sin(alpha);
  float q = -point.y * s_alpha;
  float u = Mathf::Clamp(point.x / width, 0.0f, 1.0f);
  float w = Mathf::Lerp(0.0f, 0.5f, (s_alpha + 1.0f) * 0.5f);
  float s = (1.0f - q / height) * 0.5f - w * (point.y * aParameter / height);
  float v = s <= 1.0f ? s : 2.0f - s;
  return {u, v};
}

Vec2 TextureRingsSpeed::GetTextureUVs(Vec2 point, float width, float height, float) const {
  return {point.x / width, Mathf::Clamp(-point.y / height, 0.01f, 0.99f)};
}

}  // namespace qh
