#pragma once
// Shows a sprite in the world, in the object's local plane (one unit per pixelsPerUnit
// pixels, centred on the sprite's pivot). Data only: drawing is the backend's.
#include "engine/core/Color.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace qh {

class SpriteRenderer : public Component {
 public:
  SpritePtr sprite;
  Rgba color{1, 1, 1, 1};
};

}  // namespace qh
