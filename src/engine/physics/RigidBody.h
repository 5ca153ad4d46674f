#pragma once
// A falling body for released pieces: gravity, linear drag and the ground plane y = 0, on
// which it comes to rest, integrated at the engine's fixed step. No rotation and no contact
// between bodies. Kinematic bodies are held where they are put.
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
 public:
  float mass = 1;
  float drag = 0;           // share of the velocity lost per second
  float bounciness = 0;     // share of the downward speed kept when meeting the ground
  float friction = 0.6f;    // share of the sliding speed lost per fixed step on the ground
  bool useGravity = true;
  // Held (true): stays where it is put and ignores forces; released, it falls from there.
  bool isKinematic = false;
  Vec3 velocity;
  // The ground this body falls onto: the plane of points p with dot(p, groundUp) equal to
  // groundHeight, gravity pulling against groundUp with the world's strength. By default the
  // world's own ground: y = 0, gravity along −y. (A scene seen from above lays it along z.)
  Vec3 groundUp{0, 1, 0};
  float groundHeight = 0;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // On the ground and no longer moving.
  bool IsSleeping() const { return grounded_ && velocity.sqrMagnitude() == 0; }
  bool grounded() const { return grounded_; }

  void FixedUpdate() override;

 private:
  // Lowest world y of the body: its collider's mesh if it has one, else its position.
  float Bottom() const;
  bool grounded_ = false;
  Vec3 pendingAcceleration_;
};

}  // namespace qh
