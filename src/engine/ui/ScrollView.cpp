/*
 * Turns touch or mouse input into a vertical offset for the content. In LateUpdate a press inside
 * the viewport starts tracking, movement past dragThreshold makes it a drag, and the release ends
 * both. Each LateUpdate finishes in SetOffset, which clamps the offset and writes it to the
 * content's anchoredPosition.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace qh {

float ScrollView::maxOffset() {
  if (!content) return 0;
  const float view = RectTransform::Of(sceneObject())->rect().height;
  // Content 900 high in a view of 600 can scroll by 300; content shorter than the view gives 0.
  return std::max(0.0f, content->rect().height - view);
}

void ScrollView::SetOffset(float o) {
  // A NaN would pass through clamp, so non-finite input becomes 0 first.
  offset_ = std::clamp(std::isfinite(o) ? o : 0.0f, 0.0f, maxOffset());
  if (content) content->anchoredPosition = {content->anchoredPosition.x, offset_};
}

bool ScrollView::Inside(Vec2 p) { return RectTransform::Of(sceneObject())->ContainsScreenPoint(p); }

void ScrollView::LateUpdate() {
  const Input& in = input();
  // Pixels to canvas units of the content.
  const float scale = std::max(1e-4f, std::fabs(transform().lossyScale().y));
  // Counts down from the 2 set at the release: the next LateUpdate leaves 1, the one after it
  // reaches 0 and hands the controls back.
  if (restoreIn_ > 0 && --restoreIn_ == 0) {
    for (Selectable* s : held_) s->interactable = true;
    held_.clear();
  }
  const bool touch = in.touchCount() > 0;
  const bool down = touch ? in.GetTouch(0).phase == TouchPhase::Began : in.GetMouseButtonDown(0);
  const bool held = touch ? (in.GetTouch(0).phase != TouchPhase::Ended && in.GetTouch(0).phase != TouchPhase::Canceled)
                          : in.GetMouseButton(0);
  const Vec2 p = touch ? in.GetTouch(0).position : in.mousePosition();
  if (down && Inside(p)) {
    tracking_ = true;
    dragging_ = false;
    pressAt_ = last_ = p;
  }
  if (tracking_ && held) {
    if (!dragging_ && std::fabs(p.y - pressAt_.y) > dragThreshold) {
      dragging_ = true;
      // The release ends a scroll: the control it started on must not take it as a click.
      for (Selectable* s : sceneObject()->GetComponentsInChildren<Selectable>())
        if (s->interactable) {
          // Only controls that were interactable are remembered, so those already disabled are not
          // enabled by the restore.
          s->interactable = false;
          held_.push_back(s);
        }
    }
    // At scale 0.5 a drag of 30 pixels up adds 60 to the offset. The lower bound on scale keeps
    // this division from being by zero.
    if (dragging_) SetOffset(offset_ + (p.y - last_.y) / scale);
    // Updated before the threshold is crossed too, so the content does not jump by the whole
    // threshold distance when the drag begins.
    last_ = p;
  } else if (tracking_) {
    tracking_ = dragging_ = false;
    if (!held_.empty()) restoreIn_ = 2;  // after the frame that handles the release
  }
  const float wheel = in.mouseScrollDelta().y;
  if (wheel != 0 && Inside(in.mousePosition())) SetOffset(offset_ - wheel * wheelStep);
  else SetOffset(offset_);  // also when the content has shrunk
}

}  // namespace qh
