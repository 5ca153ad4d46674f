/*
 * Holds the tint choice shared by pointer widgets and the state logic of buttons, toggles, toggle
 * groups and sliders. Toggle and Slider pass value changes through a private Set, which drops
 * unchanged values, stores the new one and then calls the listeners if asked. A toggle turned on
 * also tells its group, which switches the others off through the same Set. Slider pointer events
 * become a value in ValueAtScreenPoint, and UpdateVisuals turns the value into anchors.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace qh {

Graphic* Selectable::graphic() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

Rgba Selectable::CurrentTint() const {
  // Tested first, so a widget disabled while held down shows the disabled colour and not the
  // pressed one.
  if (!IsInteractable()) return disabledColor;
  return isPressed() ? pressedColor : normalColor;
}

// ---- Button

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

// ---- Toggle

void Toggle::ShowCheckmark() {
  if (checkmark) checkmark->enabled = isOn_;
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  // isOn_ is already true here, and the other toggles go off before this one's listeners run, so
  // those listeners see the group with the others switched off.
  if (on && group_) group_->NotifyToggleOn(this, notify);
  ShowCheckmark();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* g) {
  if (group_ == g) return;
  // The old group is left first so that it keeps no pointer to this toggle. A toggle that joins
  // while on then switches the new group's others off, with their listeners called.
  if (group_) group_->UnregisterToggle(this);
  group_ = g;
  if (group_) {
    group_->RegisterToggle(this);
    if (isOn_) group_->NotifyToggleOn(this);
  }
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  // In a group that must keep one on, the on toggle stays on.
  if (isOn_ && group_ && !group_->allowSwitchOff) return true;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::Start() { ShowCheckmark(); }

// Leaving the group keeps a destroyed toggle out of its list.
void Toggle::OnDestroy() { SetGroup(nullptr); }

void ToggleGroup::RegisterToggle(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end()); }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // Set can call listeners that add or remove toggles, so the loop runs over a copy of the list.
  auto copy = toggles_;
  for (Toggle* t : copy)
    if (t != on) t->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> r;
  for (Toggle* t : toggles_)
    if (t->isOn()) r.push_back(t);
  return r;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  auto copy = toggles_;
  for (Toggle* t : copy) t->Set(false, notify);
}

void ToggleGroup::EnsureValidState() {
  // Goes through SetIsOn, so listeners hear of the forced choice as they would of a click.
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
}

void ToggleGroup::OnDestroy() {
  auto copy = toggles_;
  // Clears the back pointers directly, so toggles that outlive the group no longer call into it.
  for (Toggle* t : copy) t->group_ = nullptr;
  toggles_.clear();
}

// ---- Slider

void Slider::SetMinValue(float v) {
  min_ = v;
  // Fits the value to the new range: 2 under a new minimum of 5 and a maximum of 10 becomes 5, and
  // listeners are told.
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  // Needed even when the value stays the same, as Set then returns early: 5 is at 0.5 of 0 to 10
  // but at 0.25 of 0 to 20.
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool w) {
  whole_ = w;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::Clean(float v) const {
  if (std::isnan(v)) v = min_;
  // The bounds are put in order because clamp requires lo <= hi, while min_ may be set above max_.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float c = Clean(v);
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero, so it counts as the start.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  int ax = vertical ? 1 : 0;
  auto setAxis = [&](Vec2& v, float f) { (ax ? v.y : v.x) = f; };
  if (fillRect) {
    Vec2 lo{0, 0}, hi{1, 1};
    // With n = 0.25 a reversed fill covers 0.75 to 1, an ordinary one 0 to 0.25.
    if (reverse) setAxis(lo, 1 - n);
    else setAxis(hi, n);
    fillRect->anchorMin = lo;
    fillRect->anchorMax = hi;
  }
  if (handleRect) {
    Vec2 lo{0, 0}, hi{1, 1};
    float at = reverse ? 1 - n : n;
    // Both anchors coincide along the sliding axis, so the handle keeps its own length there,
    // while on the other axis it spans its parent.
    setAxis(lo, at);
    setAxis(hi, at);
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
  }
}

float Slider::ValueAtScreenPoint(Vec2 p) {
  RectTransform* area = nullptr;
  // The handle's parent is the area its anchors refer to, so measuring there puts the handle under
  // the pointer; the slider's own rectangle is the fallback.
  if (handleRect && handleRect->transform().parent())
    area = handleRect->transform().parent()->sceneObject()->GetComponent<RectTransform>();
  if (!area) area = RectTransform::Of(sceneObject());
  area->Refresh();
  Vec3 l = area->transform().InverseTransformPoint({p.x, p.y, 0});
  Rect r = area->rect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float len = vertical ? r.height : r.width;
  // The rectangle starts at r.x or r.y relative to the pivot: with width 200, r.x = -100 and l.x =
  // -50, n is 50 / 200 = 0.25. A reversed direction turns that into 0.75 below.
  float n = len > 0 ? ((vertical ? l.y - r.y : l.x - r.x) / len) : 0;
  n = std::clamp(n, 0.0f, 1.0f);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
  return min_ + (max_ - min_) * n;
}

void Slider::OnPointerDown(const PointerEventData& e) {
  // The base counts the press even when the slider is not interactable, which keeps it paired with
  // OnPointerUp.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetValue(ValueAtScreenPoint(e.position));
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetValue(ValueAtScreenPoint(e.position));
}

}  // namespace qh
