#include "control/MoveToolByKnob.h"

#include "control/Knob.h"
#include "control/MoveToolByMouse.h"
#include "engine/scene/SceneObject.h"

namespace qh {

namespace {
void Configure(Knob* k, float minValue, float maxValue, float perTurn, float value) {
  if (!k) return;
  k->MinValue = minValue;
  k->MaxValue = maxValue;
  k->ValuePerTurn = perTurn;
  k->Value = value;
}
}  // namespace

void MoveToolByKnob::ConfigureKnobs(Knob* leftRight, Knob* upDown) {
  // Both minima are whole turns, so the dial's angle and the value agree on where a turn starts.
  Configure(leftRight, -3, 3, 3, 0);
  Configure(upDown, -3, -1, 1, -3);
}

void MoveToolByKnob::Start() { ConfigureKnobs(KnobLeftRight, KnobUpDown); }

void MoveToolByKnob::Update() {
  if (!MoveToolByMouse) return;
  Vec3& target = MoveToolByMouse->goToPosition;
  const bool leftRight = KnobLeftRight && KnobLeftRight->IsHolded();
  const bool upDown = KnobUpDown && KnobUpDown->IsHolded();
  if (leftRight) target.x = KnobLeftRight->Value;
  if (upDown) target.y = KnobUpDown->Value;
  if (leftRight || upDown) MoveToolByMouse->GoToPosition();
  const Vec3 p = MoveToolByMouse->transform().position();
  if (KnobLeftRight) KnobLeftRight->UpdateValue(p.x);
  if (KnobUpDown) KnobUpDown->UpdateValue(p.y);
}

}  // namespace qh
