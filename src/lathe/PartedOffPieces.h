#pragma once
// What the chisel parts off does not vanish: when a cut takes a whole end off the piece in one
// frame, that end becomes a piece of its own, turned from the same wood (the piece's own mesh
// of revolution), which the spindle throws down onto the bed, where it rolls to a stop with a
// knock.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class AudioSource;
class RigidBody;
class WoodPhysicsEnable;
class WoodProfile;

class PartedOffPieces : public Component {
 public:
  WoodProfile* profile = nullptr;  // the piece on the lathe
  AudioClipPtr knockClip;
  // The plane the parts land on, as a rigid body's ground (see RigidBody): the bed below the
  // axis, seen from above.
  Vec3 groundUp{0, 0, -1};
  float groundHeight = -1.6f;
  // An end shorter than this (along the axis) is a shaving of a facing cut, not a part.
  float minLength = 0.08f;
  // The throw of the spindle: towards the operator and down.
  Vec3 launchVelocity{0, -1.2f, 0.6f};
  // Where the bed ends towards the operator (world y) and the floor below it, as a ground
  // height: a part that rolls past the edge drops to the floor. None by default.
  float groundEdgeY = -1e30f;
  float floorHeight = 0;

  void Start() override;
  void LateUpdate() override;
  // Parts made so far (tests and diagnostics).
  const std::vector<SceneObject*>& parts() const { return parts_; }
  // Takes away the parts made after the first `count`: undo has put their wood back on the piece.
  void KeepFirstParts(size_t count);

  // The end of `before` beyond `cutAt` (to the right when `right`, else to the left) as a
  // closed profile of its own, from the axis round to the axis, in the piece's coordinates.
  static std::vector<Vec2> EndOf(const std::vector<Vec2>& before, float cutAt, bool right);

 private:
  void Spawn(const std::vector<Vec2>& outline);
  std::vector<Vec2> last_;
  std::vector<SceneObject*> parts_;
};

// On a parted-off part: lets it go when it starts, rolls it as it slides and knocks when it
// lands.
class FallingPart : public Component {
 public:
  WoodPhysicsEnable* physics = nullptr;
  AudioClipPtr knockClip;
  Vec3 launchVelocity;
  Vec3 groundUp{0, 0, -1};
  float groundHeight = 0;
  float radius = 1;  // for the roll
  float length = 1;  // along its axis: a slice thinner than its radius topples onto its face
  float middle = 0;  // of its length, on its local x (the object sits where the piece was)
  float groundEdgeY = -1e30f;
  float floorHeight = 0;
  int knocks = 0;    // landings heard so far

  void Update() override;
  bool toppled() const { return toppled_ >= 90; }

 private:
  bool released_ = false;
  bool wasGrounded_ = false;
  bool onFloor_ = false;
  float fallSpeed_ = 0;
  float toppled_ = -1;  // degrees turned towards lying flat; below 0 while it still rolls
};

}  // namespace qh
