#include "scenes/WideViewFieldOfView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/gfx/Camera.h"
#include "presentation/AutoBackground.h"

namespace qh {

float WideViewFieldOfView::FieldOfViewFor(float verticalFov, float referenceAspect, float aspect) {
  if (!(aspect > 0) || aspect >= referenceAspect) return verticalFov;
  float halfTan = std::tan(verticalFov * Mathf::Deg2Rad * 0.5f) * referenceAspect / aspect;
  return 2.0f * std::atan(halfTan) * Mathf::Rad2Deg;
}

bool WideViewFieldOfView::Apply() {
  if (!Camera) return false;
  float fov = FieldOfViewFor(VerticalFieldOfView, ReferenceAspect, Camera->aspect());
  // The middle of the free part, in the view's -1..1.
  const Vec2 shift{std::clamp(CoveredShare, 0.0f, 0.9f), 0};
  if (fov == Camera->fieldOfView && shift.x == Camera->lensShift.x && shift.y == Camera->lensShift.y) return false;
  Camera->fieldOfView = fov;
  Camera->lensShift = shift;
  return true;
}

void WideViewFieldOfView::Start() { Update(); }

void WideViewFieldOfView::Update() {
  // A window resized or toggled to full screen: the backdrop must match the new view.
  if (Apply() && AutoBackground && AutoBackground->sceneObject()) {
    AutoBackground->RefreshBackgroundCamera();
    AutoBackground->RefreshImage();
  }
}

}  // namespace qh
