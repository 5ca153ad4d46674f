#pragma once
// Keeps at least the sideways view of a 16:9 screen: on narrower screens (4:3, portrait) the
// vertical field of view widens, so the piece and the lathe stay in view beside the control
// strip instead of being cut off at the sides. The camera's axis sits in the middle of the
// part of the screen the strip leaves free (a shifted lens: nothing in the world moves), so
// the headstock's face and the chuck stand beside the strip, not under it.
#include "engine/scene/Component.h"

namespace qh {

class Camera;
class AutoBackground;

class WideViewFieldOfView : public Component {
 public:
  qh::Camera* Camera = nullptr;
  qh::AutoBackground* AutoBackground = nullptr;  // redrawn when the view changes
  float VerticalFieldOfView = 25;  // degrees, on screens at least as wide as ReferenceAspect
  float ReferenceAspect = 16.0f / 9.0f;
  float CoveredShare = 0;  // of the screen's width, from the left (the control strip)

  static float FieldOfViewFor(float verticalFov, float referenceAspect, float aspect);

  void Start() override;
  void Update() override;

 private:
  bool Apply();  // true when the view changed
};

}  // namespace qh
