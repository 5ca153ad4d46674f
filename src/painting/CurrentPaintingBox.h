#pragma once
// The box that shows the chosen colour; pressing it reopens the chosen tool's panel.
#include "engine/core/Color.h"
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

  void SetColor(const Rgba& c);
  void OnClick();
};

}  // namespace qh
