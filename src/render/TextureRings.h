#pragma once
// Grain mappings: where on the board picture a vertex of the turned piece looks.
// (x, y) is the profile point, width/height the blank, alpha the vertex angle in radians.
#include <memory>

#include "engine/core/Vec.h"

namespace qh {

class TextureRings {
 public:
  virtual ~TextureRings() = default;
  virtual Vec2 GetTextureUVs(Vec2 point, float width, float height, float alpha) const = 0;
  // A whole ring at once: out[k] = GetTextureUVs(point, width, height, alphas[k]), given
  // sines[k] = std::sin(alphas[k]) taken beforehand. The mappings below override it to use
  // those sines instead of taking them again; the results are the same to the bit.
  virtual void GetRingUVs(Vec2 point, float width, float height, const float* alphas, const float* sines, int count,
                          Vec2* out) const;
};

// Planar projection of the log onto the board picture.
class TextureRingsStandard : public TextureRings {
 public:
  Vec2 GetTextureUVs(Vec2 point, float width, float height, float alpha) const override;
  void GetRingUVs(Vec2 point, float width, float height, const float* alphas, const float* sines, int count,
                  Vec2* out) const override;
};

// Wavy grain: the planar projection bent by the angle around the axis.
class TextureRingsSin : public TextureRings {
 public:
  float aParameter = 0.7f;
  Vec2 GetTextureUVs(Vec2 point, float width, float height, float alpha) const override;
  void GetRingUVs(Vec2 point, float width, float height, const float* alphas, const float* sines, int count,
                  Vec2* out) const override;
};

// Spinning piece: one texture row per radius, independent of the angle.
class TextureRingsSpeed : public TextureRings {
 public:
  Vec2 GetTextureUVs(Vec2 point, float width, float height, float alpha) const override;
  void GetRingUVs(Vec2 point, float width, float height, const float* alphas, const float* sines, int count,
                  Vec2* out) const override;
};

using TextureRingsPtr = std::shared_ptr<TextureRings>;

}  // namespace qh
