#pragma once
// A vertical scroll view: its content (a child anchored at the viewport's top) moves up and
// down under a drag that starts inside the viewport and under the mouse wheel over it, held
// between its top and its last row. A drag past a small distance is a scroll, not a press:
// the controls under it ignore that release.
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class RectTransform;
class Selectable;

class ScrollView : public Component {
 public:
  RectTransform* content = nullptr;
  float wheelStep = 140;       // canvas units per notch
  float dragThreshold = 12;    // pixels before a press becomes a drag

  // Scroll offset in canvas units: 0 shows the top; at most the content's excess height.
  float offset() const { return offset_; }
  float maxOffset();
  void SetOffset(float o);
  bool dragging() const { return dragging_; }

  void LateUpdate() override;

 private:
  bool Inside(Vec2 screenPoint);
  float offset_ = 0;
  bool tracking_ = false, dragging_ = false;
  Vec2 pressAt_, last_;
  std::vector<Selectable*> held_;  // controls kept from taking the drag's release
  int restoreIn_ = 0;
};

}  // namespace qh
