#pragma once
// Prepares a piece to be released to fall freely and held again: a held (kinematic) rigid
// body and a mesh collider, found on its object or added when the scene starts.
#include "engine/scene/Component.h"

namespace qh {

class MeshCollider;
class RigidBody;

class WoodPhysicsEnable : public Component {
 public:
  RigidBody* rb = nullptr;
  MeshCollider* mc = nullptr;

  void Start() override;
  // Let the piece fall and collide; nothing without a rigid body.
  void EnablePhysics();
  // Hold it again; nothing without a rigid body.
  void DisablePhysics();
};

}  // namespace qh
