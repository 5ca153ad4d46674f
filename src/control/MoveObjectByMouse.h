#pragma once
// Drags a scene object across a fixed world plane with the pointer.
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class Camera;
class SceneObject;

// The primary pointer of a frame: the first touch when the screen is touched, else the mouse.
struct PointerState {
  Vec2 position;
  bool down = false;  // went down this frame
  bool held = false;
  bool up = false;    // went up this frame
  static PointerState Read(const Input& input);
};

class MoveObjectByMouse : public Component {
 public:
  Vec3 PlaneNormal{0, 1, 0};
  qh::Camera* Camera = nullptr;
  Vec3 newPosition;

  void Update() override { OnUpdate(); }

  // The pointer's point on the motion plane; the object's own position when the ray misses it.
  Vec3 GetPositionByMouse();

 protected:
  virtual void OnUpdate();
};

class MoveObjectByMouseClick : public MoveObjectByMouse {
 public:
  std::vector<SceneObject*> MoveObjects;
  Vec3 changePos;
  bool objectMoving = false;
  Vec3 goToPosition;
  Vec3 Diff;

  virtual void GoToPosition();

 protected:
  void OnUpdate() override;
  virtual void SetGoToPosition(Vec3 pos) { goToPosition = pos; }
};

}  // namespace qh
