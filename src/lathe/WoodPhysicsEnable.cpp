/*
 * Start finds or adds the body and collider; afterwards the two switches change only the body's
 * kinematic flag, so the piece stays held until EnablePhysics is called.
 */
#include "lathe/WoodPhysicsEnable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace qh {

void WoodPhysicsEnable::Start() {
  rb = GetComponent<RigidBody>();
  if (!rb) rb = sceneObject()->AddComponent<RigidBody>();
  rb->isKinematic = true;
  mc = GetComponent<MeshCollider>();
  if (!mc) mc = sceneObject()->AddComponent<MeshCollider>();
}

void WoodPhysicsEnable::EnablePhysics() {
  if (rb) rb->isKinematic = false;
}

void WoodPhysicsEnable::DisablePhysics() {
  if (rb) rb->isKinematic = true;
}

}  // namespace qh
