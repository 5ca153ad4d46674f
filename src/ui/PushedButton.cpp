#include "ui/PushedButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace qh {

void PushedButton::Start() {
  imageComp = GetComponent<Image>();
  if (isOn) SetOn();
  else SetOff();
}

void PushedButton::Show(const SpritePtr& s) {
  // A control may switch the button before its first frame.
  if (!imageComp) imageComp = GetComponent<Image>();
  if (imageComp) imageComp->sprite = s;
}

void PushedButton::SetOn() {
  Show(SpriteOn);
  isOn = true;
}

void PushedButton::SetOff() {
  Show(SpriteOff);
  isOn = false;
}

void PushedButton::Revert() {
  if (isOn) SetOff();
  else SetOn();
}

}  // namespace qh
