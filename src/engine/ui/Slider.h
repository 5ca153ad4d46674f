#pragma once
// A value between minValue and maxValue set by dragging along the widget; the fill and the
// handle rectangles follow the value.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace qh {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  RectTransform* fillRect = nullptr;    // stretched from the start to the value
  RectTransform* handleRect = nullptr;  // its parent is the area the pointer moves over
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool w);

  float value() const { return value_; }
  // Clamped (and rounded with whole numbers); listeners hear of a change only.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  // The value a pointer at this screen point asks for.
  float ValueAtScreenPoint(Vec2 p);
  void UpdateVisuals();

  void Start() override { UpdateVisuals(); }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  float Clean(float v) const;
  void Set(float v, bool notify);
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

}  // namespace qh
