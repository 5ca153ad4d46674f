/*
 * Connects the posing panels to the pose: it finds their sliders, switches between move, rotate
 * and scale, and loads a stored pose into the sliders. SetTransformType changes the panels and the
 * enable flags of the pose component together, so the panel shown matches the part being applied.
 */
#include "presentation/TransformController.h"

#include "engine/core/Transform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "presentation/TransformObjectByMouse.h"

namespace qh {

namespace {
// Null for a missing panel or too few children; SetIf skips a null slider, so the others still
// load.
Slider* ChildSlider(SceneObject* panel, int i) {
  if (!panel || panel->transform.childCount() <= i) return nullptr;
  return panel->transform.GetChild(i)->sceneObject()->GetComponentInChildren<Slider>(true);
}
void SetIf(Slider* s, float v) {
  if (s) s->SetValue(v);
}
}  // namespace

void TransformController::SetSliders() {
  // RotateXSlider stands for the whole set: once it is filled, no other slider is looked up, and
  // while it is null a call overwrites all seven.
  if (RotateXSlider) return;
  RotateXSlider = ChildSlider(RotatePanel, 0);
  RotateYSlider = ChildSlider(RotatePanel, 1);
  RotateZSlider = ChildSlider(RotatePanel, 2);
  PositionXSlider = ChildSlider(MovePanel, 0);
  PositionYSlider = ChildSlider(MovePanel, 1);
  PositionZSlider = ChildSlider(MovePanel, 2);
  ScaleSlider = ChildSlider(ScalePanel, 0);
}

void TransformController::SetTransformType(TransformType t) {
  CurrentTransformType = t;
  if (auto* p = TransformObjectByMouse) {
    p->enableMoving = t == TransformType::Move;
    p->enableRotation = t == TransformType::Rotate;
    p->enableScale = t == TransformType::Scale;
  }
  if (MovePanel) MovePanel->SetActive(t == TransformType::Move);
  if (RotatePanel) RotatePanel->SetActive(t == TransformType::Rotate);
  if (ScalePanel) ScalePanel->SetActive(t == TransformType::Scale);
}

void TransformController::LoadTransformSimple(const qh::TransformSimple& ts) {
  // A pose may arrive before Start has run, so the sliders are looked up here too.
  SetSliders();
  SetIf(RotateXSlider, ts.rotation.x);
  SetIf(RotateYSlider, ts.rotation.y);
  SetIf(RotateZSlider, ts.rotation.z);
  SetIf(PositionXSlider, ts.position.x);
  SetIf(PositionYSlider, ts.position.y);
  SetIf(PositionZSlider, ts.position.z);
  SetIf(ScaleSlider, ts.scale);
}

}  // namespace qh
