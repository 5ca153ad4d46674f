#pragma once
// Turns a display object while the pointer drags on it: about the world axes through its
// pivot and about its own axes, in proportion to the drag across the screen.
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class RotateByMouse : public Component {
 public:
  Vec2 RotateSpeedAroundAxis{0, 10};  // x: about world up, y: about world right
  Vec2 RotateSpeedLocal{10, 0};       // x: about own x, y: about own y

  // The "Mouse X" / "Mouse Y" axes: pointer travel in pixels times this sensitivity.
  static constexpr float kMouseAxisPerPixel = 0.1f;

  // True when a press at this screen point lands on the object: its widget rectangle, or
  // the bounds of its meshes seen through the main camera.
  bool HitsObject(Vec2 screenPoint) const;
  // One frame's turn for axis values dx, dy on a screen of w by h pixels.
  void Turn(float dx, float dy, float w, float h);

  bool dragging() const { return dragging_; }
  void Update() override;

 private:
  bool dragging_ = false;
};

}  // namespace qh
