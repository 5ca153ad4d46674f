#pragma once
// Two knobs steer the tool: a held knob that is turned sets one coordinate of the tool's
// target, and every frame both knobs are set back to where the tool really is (the wood may
// hold it back).
#include <functional>

#include "engine/scene/Component.h"
#include "profile/SharedTypes.h"

namespace qh {

class Knob;
class MoveToolByMouse;
class Tool;

// The travel of the two tool knobs in one view, in world units of the tool's position.
struct KnobRanges {
  struct Range {
    float min, max, perTurn;
  };
  Range leftRight{-3, 3, 3};  // x, two turns
  Range upDown{-3, -1, 1};    // y, two turns
};

class MoveToolByKnob : public Component {
 public:
  Knob* KnobLeftRight = nullptr;
  Knob* KnobUpDown = nullptr;
  qh::MoveToolByMouse* MoveToolByMouse = nullptr;
  // The knobs' ranges for the tool in hand in its view (a scene setting: the scene fits them
  // to its layout and its blank), applied when the tools first show and again whenever the
  // view or the tool changes; without it the default KnobRanges hold.
  std::function<KnobRanges(const qh::Tool&)> RangesFor;

  void Start() override;
  void Update() override;

  static void ConfigureKnobs(Knob* leftRight, Knob* upDown, const KnobRanges& ranges = {});

 private:
  void ApplyRanges();
  CuttingOrientation rangesView_ = CuttingOrientation::Front;
  ToolTypeEnum rangesTool_ = ToolTypeEnum::Right;
  bool rangesApplied_ = false;
  // What the knobs showed after the last frame's follow-up: a held knob whose value is
  // still that has been grabbed, not turned, and leaves the tool where it is.
  float shownLeftRight_ = 0, shownUpDown_ = 0;
};

}  // namespace qh
