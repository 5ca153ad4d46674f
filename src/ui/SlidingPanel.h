#pragma once
// A tool panel that slides along x between a closed and an open place; opening one panel
// closes every other.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"

namespace qh {

class RectTransform;

class SlidingPanel : public Component, public RevealsControls {
 public:
  static std::vector<SlidingPanel*> panels;  // every panel that has started and still exists

  float StartPosX = 0;   // anchored x when closed
  float SlidedPosX = 0;  // anchored x when open
  float SlidedSpeed = 1;  // full travels per second
  RectTransform* rectComp = nullptr;
  bool slide = false;  // open or opening

  ~SlidingPanel() override;
  void Slide();
  void UnSlide();
  void SlideUnSlide();
  void UnslideAllButThis();
  // Scripted input reaches a control inside a closed panel as a player would after opening
  // it: the panel around `control` (if any, and closed) opens at once, without its slide.
  // True when a panel was opened.
  static bool OpenAround(SceneObject& control);
  void Reveal(SceneObject& control) override { OpenAround(control); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Leave();
};

}  // namespace qh
