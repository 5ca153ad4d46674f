#pragma once
// A picture widget: a sprite (or a bare texture, or plain colour) stretched over the
// rectangle, optionally only partly filled.
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"

namespace qh {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic {
 public:
  SpritePtr sprite;    // wins over texture when both are set
  TexturePtr texture;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);  // clamped to 0 ... 1; not-a-number counts as 0

  // Texture and texture-coordinate rectangle drawn (from the sprite or the texture).
  TexturePtr drawnTexture() const;
  Rect uvRect() const;

  void AddQuads(UiDrawList& out, const Mat4& toScreen, const Rect& local, Rgba tint) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace qh
