/*
 * Turns a profile point and a vertex angle into a picture coordinate, for one angle or for a whole
 * ring. The base ring version loops over the single-angle call, while the mappings override it to
 * do the angle-free work once before the loop. The Standard and Sin formulas therefore stand
 * twice, and an edit to one copy has to be made in the other.
 */
#include "render/TextureRings.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace qh {

void TextureRings::GetRingUVs(Vec2 point, float width, float height, const float* alphas, const float*, int count,
                              Vec2* out) const {
  for (int k = 0; k < count; ++k) out[k] = GetTextureUVs(point, width, height, alphas[k]);
}

// The ring versions repeat the single-angle arithmetic step for step, with the sine given.
void TextureRingsStandard::GetRingUVs(Vec2 point, float width, float height, const float*, const float* sines,
                                      int count, Vec2* out) const {
  const float u = point.x / width;
  for (int k = 0; k < count; ++k) {
    float q = -point.y * sines[k];
    out[k] = {u, Mathf::Clamp((q / height + 1.0f) * 0.5f, 0.0f, 1.0f)};
  }
}

void TextureRingsSin::GetRingUVs(Vec2 point, float width, float height, const float*, const float* sines, int count,
                                 Vec2* out) const {
  const float u = Mathf::Clamp(point.x / width, 0.0f, 1.0f);
  const float bend = point.y * aParameter / height;
  for (int k = 0; k < count; ++k) {
    const float s_alpha = sines[k];
    float q = -point.y * s_alpha;
    float w = Mathf::Lerp(0.0f, 0.5f, (s_alpha + 1.0f) * 0.5f);
    // With aParameter 0.7, y = -1, height 1 and sine 1, q is 1 and w is 0.5, so s = 0 + 0.5 * 0.7
    // = 0.35.
    float s = (1.0f - q / height) * 0.5f - w * bend;
    // An s above 1 is reflected back into the picture: 1.1 reads 0.9.
    out[k] = {u, s <= 1.0f ? s : 2.0f - s};
  }
}

void TextureRingsSpeed::GetRingUVs(Vec2 point, float width, float height, const float*, const float*, int count,
                                   Vec2* out) const {
  const Vec2 uv = GetTextureUVs(point, width, height, 0);
  for (int k = 0; k < count; ++k) out[k] = uv;
}

Vec2 TextureRingsStandard::GetTextureUVs(Vec2 point, float width, float height, float alpha) const {
  float q = -point.y * std::sin(alpha);
  float u = point.x / width;
  // The axis lands on 0.5; y = -1, height 2 and sine 1 give (0.5 + 1) * 0.5 = 0.75.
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
  // The radius is taken from negative y: -0.5 at height 2 gives 0.25, while y >= 0 stays at 0.01.
  return {point.x / width, Mathf::Clamp(-point.y / height, 0.01f, 0.99f)};
}

}  // namespace qh
