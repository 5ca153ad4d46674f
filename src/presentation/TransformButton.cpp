/*
 * Switches posing on and off and, while it is on, keeps the piece in view above a panel.
 * ChangeIsSelect flips the state, shows or hides the listed objects, reframes the view and then
 * switches the automatic backdrop. Framing shifts the camera's lens and leaves the piece's
 * transform alone.
 */
#include "presentation/TransformButton.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "presentation/AutoBackground.h"

namespace qh {

void TransformButton::ChangeIsSelect() {
  isSelect = !isSelect;
  for (SceneObject* o : ObjectsToShow)
    if (o) o->SetActive(isSelect);
  for (SceneObject* o : ObjectsToHide)
    if (o) o->SetActive(!isSelect);
  // Comes after the loops above, so an object that is also in ObjectsToHide ends up hidden on
  // leaving the mode.
  if (!isSelect)
    for (SceneObject* o : ObjectsToHideIfDisable)
      if (o) o->SetActive(false);
  FrameView();
  RefreshAutoBackground();
}

void TransformButton::Update() {
  // The window may change shape while posing. The view is not moved as the piece is: it would
  // slide under the player's finger.
  if (isSelect && viewCamera && (viewCamera->pixelWidth() != framedWidth_ || viewCamera->pixelHeight() != framedHeight_))
    FrameView();
}

void TransformButton::FrameView() {
  if (!viewCamera) return;
  // Cleared before measuring, so the points below are projected without the old shift; leaving the
  // mode also ends with no shift.
  viewCamera->lensShift.y = 0;
  const int h = viewCamera->pixelHeight();
  // Recorded before the early return, or Update would call this again every frame when there is
  // nothing to frame.
  framedWidth_ = viewCamera->pixelWidth();
  framedHeight_ = h;
  auto* mf = piece ? piece->GetComponent<MeshFilter>() : nullptr;
  if (!isSelect || !keepViewAbove || h <= 0 || !mf || !mf->mesh || mf->mesh->vertices.empty()) return;
  float bottom = 1e30f, top = -1e30f;
  for (Vec3 v : mf->mesh->vertices) {
    const float y = viewCamera->WorldToScreenPoint(piece->transform.TransformPoint(v)).y;
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  const float fh = static_cast<float>(h), margin = 0.01f * fh;
  const float need = keepViewAbove->ScreenRect().yMax() + margin - bottom, room = fh - margin - top;
  // With h = 1000, panel top 300 and the piece from 250 to 960, need is 60 but room is 30, so px =
  // 30 and the shift is 0.06. The inner max keeps the upper bound from falling below the lower
  // one, which std::clamp requires.
  const float px = std::clamp(need, 0.0f, std::max(room, 0.0f));
  viewCamera->lensShift.y = 2 * px / fh;
}

void TransformButton::RefreshAutoBackground() {
  if (!autoBackground) return;
  if (isSelect) {
    autoBackground->DisableAutoBackground();
  } else {
    autoBackground->EnableAutoBackground();
    autoBackground->RefreshImage();
  }
}

void TransformButton::UnSelect() {
  if (isSelect) ChangeIsSelect();
}

void TransformButton::UnselectAndCancel() {
  if (isSelect) ChangeIsSelect();
}

}  // namespace qh
