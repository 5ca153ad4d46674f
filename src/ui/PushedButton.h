#pragma once
// A two-state picture button: shows one sprite when on and another when off.
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace qh {

class Image;

class PushedButton : public Component {
 public:
  SpritePtr SpriteOn;
  SpritePtr SpriteOff;
  bool isOn = false;
  Image* imageComp = nullptr;

  void SetOn();
  void SetOff();
  void Revert();

  void Start() override;

 private:
  void Show(const SpritePtr& s);
};

}  // namespace qh
