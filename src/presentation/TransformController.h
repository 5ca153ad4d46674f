#pragma once
// The posing panels: one mode at a time (move, rotate, scale) with its sliders.
#include "engine/scene/Component.h"
#include "progress/TransformSimple.h"

namespace qh {

class SceneObject;
class Slider;
class TransformObjectByMouse;

enum class TransformType { Move = 0, Rotate = 1, Scale = 2 };

class TransformController : public Component {
 public:
  TransformType CurrentTransformType = TransformType::Move;
  qh::TransformObjectByMouse* TransformObjectByMouse = nullptr;
  SceneObject* MovePanel = nullptr;
  SceneObject* RotatePanel = nullptr;
  SceneObject* ScalePanel = nullptr;
  Slider* RotateXSlider = nullptr;
  Slider* RotateYSlider = nullptr;
  Slider* RotateZSlider = nullptr;
  Slider* PositionXSlider = nullptr;
  Slider* PositionYSlider = nullptr;
  Slider* PositionZSlider = nullptr;
  Slider* ScaleSlider = nullptr;

  void Start() override { SetSliders(); }

  // Unless already set: the sliders of the first three children of the rotate and move panels
  // and of the first child of the scale panel.
  void SetSliders();
  void SetTransformType(TransformType t);
  void SetMove() { SetTransformType(TransformType::Move); }
  void SetRotate() { SetTransformType(TransformType::Rotate); }
  void SetScale() { SetTransformType(TransformType::Scale); }
  // The sliders take the pose: rotation x, y, z, position x, y, z, scale.
  void LoadTransformSimple(const qh::TransformSimple& ts);
};

}  // namespace qh
