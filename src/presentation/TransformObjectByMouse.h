#pragma once
// The pose of the finished piece: a TransformSimple record that the sliders edit and that is
// applied to the piece every frame for the parts the posing mode enables.
#include "engine/scene/Component.h"
#include "progress/TransformSimple.h"

namespace qh {

class Camera;
class WoodProfile;

class TransformObjectByMouse : public Component {
 public:
  bool enableRotation = false, enableMoving = false, enableScale = false;
  qh::TransformSimple transformSimple;
  float rotationStep = 10;  // degrees per press of a rotate button
  Camera* cam = nullptr;
  WoodProfile* profile = nullptr;  // the piece's; found on the object or in the scene when unset

  void Start() override;
  void Update() override;

  // The default pose: (−13.5, −0.5 × smallest x of the profile, 0), upright (90, 0, 0), scale 1.
  virtual void SetStartTransformSimple();
  virtual void SetStartTransformSimple(const qh::TransformSimple& ts);
  // The record becomes ts, applied at once (rotation, scale, position).
  void LoadTransformSimple(const qh::TransformSimple& ts);

  void SetRotationX(float v) { transformSimple.rotation.x = v; }
  void SetRotationY(float v) { transformSimple.rotation.y = v; }
  void SetRotationZ(float v) { transformSimple.rotation.z = v; }
  void SetScale(float v) { transformSimple.scale = v; }
  void SetMoveX(float v) { transformSimple.position.x = v; }
  void SetMoveY(float v) { transformSimple.position.y = v; }
  void SetMoveZ(float v) { transformSimple.position.z = v; }

  // Turn the object itself by rotationStep; the record stays, so an active rotation mode
  // takes the pose back in the next frame.
  void AddRotateUp();
  void AddRotateDown();
  void AddRotateLeft();
  void AddRotateRight();

  void ApplyRotation();
  void ApplyScale();
  void ApplyPosition();

 private:
  WoodProfile* Profile();
};

}  // namespace qh
