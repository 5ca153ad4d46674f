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
      for (const Vec3& v : m->vertices) low = std::min(low, w.MultiplyPoint3x4(v).y);
      return low;
    }
  return t.position().y;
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
  pendingAcceleration_ = {};
  if (useGravity) a += Physics::gravity;
  velocity += a * dt;
  if (drag > 0) velocity *= 1.0f / (1.0f + drag * dt);
  transform().Translate(velocity * dt);

  const float bottom = Bottom();
  grounded_ = false;
  if (bottom <= 0) {
    // Lift out of the ground and lose the speed into it.
    if (bottom < 0) transform().Translate({0, -bottom, 0});
    if (velocity.y < 0) velocity.y = -velocity.y * bounciness;
    if (velocity.y < kRestSpeed) {
      velocity.y = 0;
      grounded_ = true;
      const float keep = 1 - std::clamp(friction, 0.0f, 1.0f);
      velocity.x *= keep;
      velocity.z *= keep;
      if (std::fabs(velocity.x) < kRestSpeed && std::fabs(velocity.z) < kRestSpeed) velocity = {};
    }
  }
}

}  // namespace qh
