#pragma once
// Small flying bits (wood shavings, dust): emitted from a shaped area on demand, moved by
// their start velocity and gravity, gone when their lifetime is over.
//
// Drawing: a renderer draws every active, enabled emitter that has particles as the mesh
// renderMesh() with `material` (a lit white material when null) and an identity model
// matrix: the mesh is in world space. Each vertex carries the particle's colour, which
// multiplies the material colour; triangles wind clockwise from the front like every mesh.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/scene/Component.h"

namespace qh {

struct FloatRange {
  float min = 0, max = 0;
  float Sample(Random& r) const { return r.Range(min, max); }
};

struct ColorRange {
  Rgba min{1, 1, 1, 1}, max{1, 1, 1, 1};
  Rgba Sample(Random& r) const;  // one blend factor for all channels
};

enum class ParticleShapeType {
  Box,   // anywhere in the unit cube around the shape's origin; flies along the shape's +z
  Cone,  // from a disc of `radius` in the shape's xy plane, within `angle` of its +z
};

// The emission area, placed relative to the emitter's object.
struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float angle = 25;   // cone half angle, degrees
  float radius = 1;   // cone base
  Vec3 position{0, 0, 0};
  Vec3 rotation{0, 0, 0};  // Euler degrees
  Vec3 scale{1, 1, 1};
  // 0: directions as the shape gives them; 1: any direction.
  float randomizeDirection = 0;
};

struct Particle {
  Vec3 position;  // world
  Vec3 velocity;  // world units per second
  Quat rotation;  // when emitted; the spin turns it from there
  Vec3 spinAxis{0, 0, 1};
  float spinSpeed = 0;  // degrees per second about spinAxis
  // The rotation now: taken from the age when it is drawn, not stepped every frame.
  Quat Rotation() const { return spinSpeed != 0 ? Quat::AngleAxis(spinSpeed * age, spinAxis) * rotation : rotation; }
  float size = 1;
  float lifetime = 1;  // seconds in all
  float age = 0;
  Rgba color{1, 1, 1, 1};
};

class ParticleEmitter : public Component {
 public:
  ParticleShape shape;
  FloatRange startSpeed{1, 3};
  FloatRange startSize{0.05f, 0.1f};
  FloatRange startLifetime{1, 2};
  FloatRange startSpin{-360, 360};  // degrees per second
  ColorRange startColor;
  Vec3 gravity{0, -9.81f, 0};  // world units per second squared
  float drag = 0;              // fraction of the velocity lost per second (0 ... )
  float rateOverTime = 0;      // continuous emission per second while enabled
  int maxParticles = 1000;     // emissions beyond it are dropped
  MaterialPtr material;
  // The shape of one particle in units of its size; null: ChipMesh().
  std::shared_ptr<const Mesh> particleMesh;

  // Emits n particles now (as many as fit under maxParticles).
  void Emit(int n);
  // Ages and moves the particles by dt seconds; the frame step calls it with the frame time.
  void Simulate(float dt);
  void Clear();

  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The particles as one world-space mesh, rebuilt when they changed.
  const std::shared_ptr<Mesh>& renderMesh();

  // Where an emission at a shape-local point goes in world space.
  Vec3 ShapePointToWorld(Vec3 local) const;
  Vec3 ShapeDirectionToWorld(Vec3 local) const;

  // A curled chip: a thin ribbon wound through about 240 degrees, about one unit across,
  // visible from both sides.
  static std::shared_ptr<const Mesh> ChipMesh();

  void Update() override;

 private:
  Random& rng();
  Random own_;
  float rateCarry_ = 0;
  std::vector<Particle> particles_;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  bool dirty_ = true;
  size_t meshParticles_ = 0;
  std::shared_ptr<const Mesh> meshShape_;
};

}  // namespace qh
