#pragma once
// Two knobs steer the tool: a held knob sets one coordinate of the tool's target, and every
// frame both knobs are set back to where the tool really is (the wood may hold it back).
#include "engine/scene/Component.h"

namespace qh {

class Knob;
class MoveToolByMouse;

class MoveToolByKnob : public Component {
 public:
  Knob* KnobLeftRight = nullptr;
  Knob* KnobUpDown = nullptr;
  qh::MoveToolByMouse* MoveToolByMouse = nullptr;

  void Start() override;
  void Update() override;

  // The tool knobs' ranges: x -3 .. 3 in two turns, y -3 .. -1 in two turns.
  static void ConfigureKnobs(Knob* leftRight, Knob* upDown);
};

}  // namespace qh
