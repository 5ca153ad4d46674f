#pragma once
// Shows the target silhouette of the current level in the turning scene; in the other modes
// it stays idle until a control steps through the pictures.
#include <cstdint>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace qh {

class SpriteRenderer;

class FormChanger : public Component {
 public:
  std::vector<SpritePtr> sprites;
  int32_t spriteSelected = 0;
  SpriteRenderer* SpriteDisplay = nullptr;  // scene setting

  void Start() override;
  void SelectNext();      // wraps to 0 past the last picture
  void SelectPrevious();  // wraps to the last picture below 0
  // Shows the selection on the display and on its first child's display, if any.
  void UpdateSelect();
};

}  // namespace qh
