/*
 * Moves a body one fixed step at a time: AddForce collects accelerations or changes the velocity
 * at once, and FixedUpdate turns them into motion and then resolves the ground. The velocity is
 * updated before the position, so a step moves with its new speed. `groundUp` must have unit
 * length, because Bottom measures along it and the lift moves by that measure.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace qh {

namespace {
// Below this speed (units per second) a body on the ground is at rest.
constexpr float kRestSpeed = 0.01f;
}  // namespace

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  // A mass of zero or less counts as 1, which avoids dividing by zero.
  const float m = mass > 0 ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force: pendingAcceleration_ += force / m; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: velocity += force / m; break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
  if (velocity.sqrMagnitude() > 0 || pendingAcceleration_.sqrMagnitude() > 0) grounded_ = false;
}

float RigidBody::Bottom() const {
  const Transform& t = transform();
  if (auto* c = GetComponent<MeshCollider>())
    if (const Mesh* m = c->mesh(); m && !m->vertices.empty()) {
      const Mat4 w = t.localToWorldMatrix();
      float low = std::numeric_limits<float>::infinity();
      for (const Vec3& v : m->vertices) low = std::min(low, Vec3::Dot(w.MultiplyPoint3x4(v), groundUp));
      return low - groundHeight;
    }
  return Vec3::Dot(t.position(), groundUp) - groundHeight;
}

void RigidBody::FixedUpdate() {
  if (isKinematic) {
    // A held body keeps no motion for the moment it is let go.
    velocity = {};
    pendingAcceleration_ = {};
    grounded_ = false;
    return;
  }
  const float dt = time().fixedDeltaTime;
  Vec3 a = pendingAcceleration_;
  // Cleared once taken, so a force acts for one step and must be added again to go on pushing.
  pendingAcceleration_ = {};
  const bool worldGround = groundUp.x == 0 && groundUp.y == 1 && groundUp.z == 0;
  if (useGravity) a += worldGround ? Physics::gravity : groundUp * -Physics::gravity.magnitude();
  velocity += a * dt;
  // This form stays positive however large the drag is: drag 1 and a step of 0.02 divide the
  // velocity by 1.02.
  if (drag > 0) velocity *= 1.0f / (1.0f + drag * dt);
  transform().Translate(velocity * dt);

  const float bottom = Bottom();
  grounded_ = false;
  if (bottom <= 0) {
    // Lift out of the ground and lose the speed into it.
    if (bottom < 0) transform().Translate(groundUp * -bottom);
    float up = Vec3::Dot(velocity, groundUp);
    Vec3 along = velocity - groundUp * up;
    // A fall at 4 with bounciness 0.5 leaves upwards at 2; with bounciness 0 the result is 0, and
    // the body rests.
    if (up < 0) up = -up * bounciness;
    if (up < kRestSpeed) {
      up = 0;
      grounded_ = true;
      along *= 1 - std::clamp(friction, 0.0f, 1.0f);
      if (along.magnitude() < kRestSpeed) along = {};
    }
    velocity = along + groundUp * up;
  }
}

}  // namespace qh
