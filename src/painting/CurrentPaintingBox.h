#pragma once
// The box that shows the chosen colour; pressing it reopens the chosen tool's panel.
#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace qh {

class Image;
class PaintingToolPanel;

class CurrentPaintingBox : public Component {
 public:
  qh::PaintingToolPanel* PaintingToolPanel = nullptr;
  Image* MainImage = nullptr;
  Image* SecondImage = nullptr;
  SpritePtr ColorBorderSprite;
  SpritePtr ColorSprite;
  Vec2 Size{50, 50};  // the box's size once it shows a colour

  void SetColor(const Rgba& c);
  void OnClick();
};

}  // namespace qh
