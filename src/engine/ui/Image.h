#pragma once
// A picture widget: a sprite (or a bare texture, or plain colour) stretched over the
// rectangle, optionally only partly filled.
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Graphic.h"

namespace qh {

// Sliced: nine-slice; the corners keep their size, the edges stretch along themselves and the
// middle both ways, so a rounded panel stays crisp at any size.
enum class ImageType { Simple, Filled, Sliced };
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
  // Sliced: the texture's border in pixels (left, bottom, right, top) and how many texture
  // pixels make one unit of the rectangle (2 draws the corners at half their pixel size).
  Vec4 border{0, 0, 0, 0};
  float borderPixelsPerUnit = 1;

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
