#pragma once
// Keeps at least the sideways view of a 16:9 screen: on narrower screens (4:3, portrait) the
// vertical field of view widens, so the piece and the lathe stay in view beside the control
// strip instead of being cut off at the sides.
#include "engine/scene/Component.h"

namespace qh {

class Camera;
class AutoBackground;

class WideViewFieldOfView : public Component {
 public:
  qh::Camera* Camera = nullptr;
  qh::AutoBackground* AutoBackground = nullptr;  // redrawn when the field of view changes
  float VerticalFieldOfView = 25;  // degrees, on screens at least as wide as ReferenceAspect
  float ReferenceAspect = 16.0f / 9.0f;

  static float FieldOfViewFor(float verticalFov, float referenceAspect, float aspect);

  void Start() override;
  void Update() override;

 private:
  bool Apply();  // true when the field of view changed
};

}  // namespace qh
