#pragma once
// Base of the widgets the pointer operates: interactable flag, pressed state and the
// colour tint of its graphic.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace qh {

class Graphic;

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // tinted; the graphic on this object when unset
  Rgba normalColor{1, 1, 1, 1};
  Rgba pressedColor{0.78f, 0.78f, 0.78f, 1};
  Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return pressCount_ > 0; }
  Graphic* graphic() const;
  Rgba CurrentTint() const;
  // What a press and release on the widget does (a script's "click"); false when the widget
  // cannot be operated now.
  virtual bool Click() { return false; }

  void OnPointerDown(const PointerEventData&) override { ++pressCount_; }
  void OnPointerUp(const PointerEventData&) override {
    if (pressCount_ > 0) --pressCount_;
  }

 private:
  int pressCount_ = 0;
};

}  // namespace qh
