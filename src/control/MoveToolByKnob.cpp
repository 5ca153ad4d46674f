/*
 * Couples two optional knobs to the tool's mover in both directions. In a frame, a held knob that
 * was turned writes x or y of the mover's target and the mover takes its step; then both knobs are
 * set from the position reached. The values they show after that are the reference for spotting a
 * turn in the next frame.
 */
#include "control/MoveToolByKnob.h"

#include <cmath>

#include "control/Knob.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "engine/scene/SceneObject.h"

namespace qh {

namespace {

void Configure(Knob* k, const KnobRanges::Range& r) {
  if (!k) return;
  k->MinValue = r.min;
  k->MaxValue = r.max;
  k->ValuePerTurn = r.perTurn;
  k->UpdateValue(k->Value);  // clamped into the new range, the holder placed for it
}

// A grabbed knob reads its value back from the holder's angle, which differs from the value
// it shows by rounding only; a turn asks for more.
bool Turned(const Knob& k, float shown) {
  // The threshold scales with the knob: at 3 units per turn it is 0.0003, a ten-thousandth of a
  // turn.
  return std::fabs(k.Value - shown) > 1e-4f * std::fabs(k.ValuePerTurn);
}

}  // namespace

void MoveToolByKnob::ConfigureKnobs(Knob* leftRight, Knob* upDown, const KnobRanges& ranges) {
  Configure(leftRight, ranges.leftRight);
  Configure(upDown, ranges.upDown);
}

void MoveToolByKnob::ApplyRanges() {
  const qh::Tool* tool = MoveToolByMouse ? MoveToolByMouse->Tool : nullptr;
  rangesApplied_ = true;
  if (tool) {
    rangesView_ = tool->ToolOrientation;
    rangesTool_ = tool->ToolTypeSelect;
  }
  ConfigureKnobs(KnobLeftRight, KnobUpDown, RangesFor && tool ? RangesFor(*tool) : KnobRanges{});
}

void MoveToolByKnob::Start() {
  ApplyRanges();
  if (KnobLeftRight) shownLeftRight_ = KnobLeftRight->Value;
  if (KnobUpDown) shownUpDown_ = KnobUpDown->Value;
}

void MoveToolByKnob::Update() {
  if (!MoveToolByMouse) return;
  const qh::Tool* tool = MoveToolByMouse->Tool;
  if (!rangesApplied_ || (tool && (tool->ToolOrientation != rangesView_ || tool->ToolTypeSelect != rangesTool_)))
    ApplyRanges();
  Vec3& target = MoveToolByMouse->goToPosition;
  const bool leftRight = KnobLeftRight && KnobLeftRight->IsHolded() && Turned(*KnobLeftRight, shownLeftRight_);
  const bool upDown = KnobUpDown && KnobUpDown->IsHolded() && Turned(*KnobUpDown, shownUpDown_);
  if (leftRight) target.x = KnobLeftRight->Value;
  if (upDown) target.y = KnobUpDown->Value;
  if (leftRight || upDown) MoveToolByMouse->GoToPosition();
  // Read after the step, which may have ended short of the target.
  const Vec3 p = MoveToolByMouse->transform().position();
  if (KnobLeftRight) {
    KnobLeftRight->UpdateValue(p.x);
    // Keeps the knob's own value, not p.x: with a range of -3 to 3 and the tool at 3.5 the knob
    // shows 3, and comparing that with 3.5 would pass for a turn.
    shownLeftRight_ = KnobLeftRight->Value;
  }
  if (KnobUpDown) {
    KnobUpDown->UpdateValue(p.y);
    shownUpDown_ = KnobUpDown->Value;
  }
}

}  // namespace qh
