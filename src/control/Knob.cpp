/*
 * Turns the drag of a round dial's holder, by mouse or touch, into a clamped value that may span
 * several turns. Each frame Update reads the pointer, turns its direction from the dial's centre
 * into a value, and hands that to UpdateValue, which clamps it, reports a change and puts the
 * holder at the matching angle. The next drag step counts turns from the stored Value, so steps
 * must stay small against a turn. ValuePerTurn divides throughout and must not be zero.
 */
#include "control/Knob.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Rect.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace qh {

SceneObject* Knob::Holder() {
  // Looked up on demand too, so the holder is found even before Start has run.
  if (!HolderGO && transform().childCount() > 0) HolderGO = transform().GetChild(0)->sceneObject();
  return HolderGO;
}

void Knob::Start() {
  HolderGO = transform().childCount() > 0 ? transform().GetChild(0)->sceneObject() : nullptr;
}

void Knob::Update() { UpdateValue(GetValuePerMouse()); }

void Knob::UpdateValue(float newVal) {
  float before = Value;
  Value = newVal;
  CorrectValue();
  // Compared after clamping, so pushing against an end of the range raises no event. Listeners run
  // before the holder moves.
  if (Value != before) onValueChanged.Invoke(Value);
  UpdateHolderPosition();
}

void Knob::CorrectValue() {
  // Clamp needs ordered bounds; an inverted range collapses to a sliver above MinValue.
  if (MaxValue < MinValue) MaxValue = MinValue + 0.001f;
  Value = Mathf::Clamp(Value, MinValue, MaxValue);
}

void Knob::UpdateHolderPosition() {
  float theta = (Value - MinValue) / ValuePerTurn * Mathf::PI;
  SceneObject* holder = Holder();
  if (!holder) return;
  Vec2 p = Vec2{std::sin(2 * theta) * HolderDistance, std::cos(2 * theta) * HolderDistance} + HoopCenter;
  RectTransform::Of(holder)->SetLocalPosition(p);
}

Vec2 Knob::getVectorFromCenterOfHolder(Vec2 point) {
  SceneObject* holder = Holder();
  if (!holder) return point;
  return point - RectTransform::Of(holder)->ScreenCenter();
}

bool Knob::isPointInButtonArea(Vec2 screenPoint) {
  SceneObject* holder = Holder();
  if (!holder) return false;
  RectTransform* rt = RectTransform::Of(holder);
  // The extra area is split evenly between opposite sides, since the rectangle stays centred.
  Vec2 size = rt->ScreenSize() + AddAreaToHolder;
  Vec2 lowerLeft = rt->ScreenCenter() - size * 0.5f;
  return Rect(lowerLeft.x, lowerLeft.y, size.x, size.y).Contains(screenPoint);
}

float Knob::getValueFromPoint(Vec2 point) {
  Vec2 v = (point - RectTransform::Of(sceneObject())->ScreenCenter()).normalized();
  float angle = Vec2::Angle(Vec2::up(), v);
  // Angle gives 0 to 180 either way; the left half becomes 180 to 360, clockwise from the top.
  if (v.x < 0) angle = 360 - angle;
  // Turns are counted from MinValue, where the holder stands at the top: dial and value
  // agree for any range, not only for one that starts on a whole turn.
  float t = (Value - MinValue) / ValuePerTurn;
  float candidate = MinValue + std::floor(t) * ValuePerTurn + angle * ValuePerTurn / 360;
  // With MinValue 0, ValuePerTurn 10 and Value 9.5, a pointer at 18 degrees gives candidate 0.5; b
  // is 1 and d is 0, so the result is 10.5.
  float b = Mathf::RoundToEven(t);
  float d = Mathf::RoundToEven((candidate - MinValue) / ValuePerTurn);
  // Crossing the top of the dial keeps the turn count instead of jumping a whole turn.
  if (d != b && (angle > 270 || angle < 90)) return b > d ? candidate + ValuePerTurn : candidate - ValuePerTurn;
  return candidate;
}

float Knob::GetValuePerMouse() {
  const Input& in = input();
  float r = Value;
  if (in.touchCount() == 0) {
    Vec2 pointer = in.mousePosition();
    if (in.GetMouseButtonDown(0) && isPointInButtonArea(pointer)) {
      fingerHold = 0;
      // Keeping the grab offset stops the holder from jumping to the pointer.
      HolderMousePos = getVectorFromCenterOfHolder(pointer);
    }
    if (fingerHold >= 0) {
      // This also drops a hold left over from a vanished touch.
      if (!in.GetMouseButton(0)) fingerHold = -1;
      else return getValueFromPoint(pointer - HolderMousePos);
    }
    return r;
  }
  // The list drops ended touches, so the holding touch's index may shift: follow its finger.
  if (fingerHold >= 0) {
    fingerHold = -1;
    for (int k = 0; k < in.touchCount(); ++k)
      if (in.GetTouch(k).fingerId == heldFingerId_) fingerHold = k;
  }
  for (int k = 0; k < in.touchCount(); ++k) {
    const Touch& t = in.GetTouch(k);
    if (fingerHold == -1 && t.phase == TouchPhase::Began && isPointInButtonArea(t.position)) {
      fingerHold = k;
      heldFingerId_ = t.fingerId;
      HolderMousePos = getVectorFromCenterOfHolder(t.position);
    }
    if (k == fingerHold && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) fingerHold = -1;
    if (k == fingerHold && t.phase == TouchPhase::Moved) r = getValueFromPoint(t.position - HolderMousePos);
  }
  return r;
}

}  // namespace qh
