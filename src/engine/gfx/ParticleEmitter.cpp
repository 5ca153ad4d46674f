/*
 * Emits particles from a box or cone area, moves them under gravity and drag, and turns them into
 * one mesh. Update() runs each step: it simulates the living particles first, then emits what
 * rateOverTime has built up. Emit(), Simulate() and Clear() only change particles_ and set dirty_;
 * renderMesh() does the costly rebuild when it is next asked for, so several changes between two
 * draws cost one rebuild. Particles are stored in world space, so moving the emitter leaves those
 * already flying where they are.
 */
#include "engine/gfx/ParticleEmitter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Mat4.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace qh {

// A single random draw keeps the colour on the straight line from min to max: a black to white
// range gives only greys, and t = 0.25 gives 0.25 in each channel.
Rgba ColorRange::Sample(Random& r) const {
  float t = r.value();
  return {min.r + (max.r - min.r) * t, min.g + (max.g - min.g) * t, min.b + (max.b - min.b) * t,
          min.a + (max.a - min.a) * t};
}

// Falls back to own_ while the emitter has no object or its object is in no scene.
Random& ParticleEmitter::rng() {
  // The engine's generator keeps runs reproducible under a seeded engine.
  if (sceneObject() && sceneObject()->scene()) return engine().random;
  return own_;
}

// The shape's own scale, rotation and position apply first, then the object's transform. Without
// an object the shape's space is taken as world space.
Vec3 ParticleEmitter::ShapePointToWorld(Vec3 local) const {
  Mat4 m = Mat4::TRS(shape.position, Quat::Euler(shape.rotation), shape.scale);
  Vec3 p = m.MultiplyPoint3x4(local);
  return sceneObject() ? transform().TransformPoint(p) : p;
}

// The shape's scale and position are left out, so a stretched area does not bend the directions.
Vec3 ParticleEmitter::ShapeDirectionToWorld(Vec3 local) const {
  Vec3 d = Quat::Euler(shape.rotation) * local;
  return sceneObject() ? transform().TransformDirection(d) : d;
}

void ParticleEmitter::Emit(int n) {
  // Caps the request at the free room: with 990 of 1000 particles alive, Emit(50) adds 10. A
  // negative or zero n ends at the next line.
  n = std::min(n, maxParticles - particleCount());
  if (n <= 0) return;
  Random& r = rng();
  const float deg = Mathf::Deg2Rad;
  for (int i = 0; i < n; ++i) {
    Vec3 local, dir;
    if (shape.type == ParticleShapeType::Box) {
      // A unit cube centred on the origin; shape.scale gives it its real size in
      // ShapePointToWorld().
      local = {r.value() - 0.5f, r.value() - 0.5f, r.value() - 0.5f};
      dir = {0, 0, 1};
    } else {
      Vec2 disc = r.insideUnitCircle() * shape.radius;
      local = {disc.x, disc.y, 0};
      // Uniform over the cone's cap of directions.
      float cosMax = std::cos(std::clamp(shape.angle, 0.0f, 180.0f) * deg);
      // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap; an even
      // angle would crowd them around the axis. For 60 degrees cosMax is 0.5 and c lies between
      // 0.5 and 1. The max() keeps rounding from giving sqrt a negative number.
      float c = 1 - r.value() * (1 - cosMax), s = std::sqrt(std::max(0.0f, 1 - c * c));
      float a = r.Range(0.0f, 2 * Mathf::PI);
      dir = {s * std::cos(a), s * std::sin(a), c};
    }
    Vec3 worldDir = ShapeDirectionToWorld(dir);
    if (shape.randomizeDirection > 0) {
      Vec3 any = r.onUnitSphere();
      // Normalised again because a blend of two unit vectors is shorter than one, which would slow
      // the particle below its sampled speed.
      worldDir = Vec3::Lerp(worldDir, any, std::clamp(shape.randomizeDirection, 0.0f, 1.0f)).normalized();
    }
    Particle p;
    p.position = ShapePointToWorld(local);
    p.velocity = worldDir * startSpeed.Sample(r);
    p.spinAxis = r.onUnitSphere();
    p.rotation = Quat::AngleAxis(r.Range(0.0f, 360.0f), p.spinAxis);
    p.spinSpeed = startSpin.Sample(r);
    p.size = startSize.Sample(r);
    // A lifetime of 0 is allowed: the particle goes at the next Simulate() with a positive dt.
    p.lifetime = std::max(startLifetime.Sample(r), 0.0f);
    p.color = startColor.Sample(r);
    particles_.push_back(p);
  }
  dirty_ = true;
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0 || particles_.empty()) return;
  // The exponential makes drag independent of the frame rate: two steps of dt / 2 multiply to the
  // same factor as one of dt. With drag 1, about 37% of the velocity is left after one second.
  float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    // Exact for constant gravity; drag then scales the velocity.
    p.position += p.velocity * dt + gravity * (0.5f * dt * dt);
    p.velocity = (p.velocity + gravity * dt) * keep;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  dirty_ = true;
}

void ParticleEmitter::Clear() {
  particles_.clear();
  rateCarry_ = 0;
  dirty_ = true;
}

// Simulating before emitting means that new particles are first drawn at age 0 and at their start
// position.
void ParticleEmitter::Update() {
  float dt = time().deltaTime;
  Simulate(dt);
  if (rateOverTime > 0) {
    // The fraction carries over, so low rates still emit: at 10 per second and 0.016 s a frame
    // adds 0.16, the seventh reaches 1.12, emits one and keeps 0.12. Particles dropped by
    // maxParticles are not owed later.
    rateCarry_ += rateOverTime * dt;
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
  }
}

// The same Mesh object is returned each time and refilled in place, so a holder of the pointer
// sees its contents change at the next rebuild.
const std::shared_ptr<Mesh>& ParticleEmitter::renderMesh() {
  if (!dirty_) return mesh_;
  dirty_ = false;
  std::shared_ptr<const Mesh> shapeMesh = particleMesh ? particleMesh : ChipMesh();
  const auto& tv = shapeMesh->vertices;
  const auto& tn = shapeMesh->normals;
  const auto& tu = shapeMesh->uv;
  const size_t nv = tv.size(), np = particles_.size();
  // The vectors keep their storage from frame to frame.
  mesh_->vertices.resize(nv * np);
  mesh_->normals.resize(nv * np);
  mesh_->uv.resize(nv * np);
  mesh_->colors.resize(nv * np);
  size_t o = 0;
  for (const Particle& p : particles_) {
    // The rotation as a matrix: far cheaper than a quaternion product per vertex.
    const Quat q = p.Rotation();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float m[9] = {1 - 2 * (yy + zz), 2 * (xy - wz),     2 * (xz + wy),
                        2 * (xy + wz),     1 - 2 * (xx + zz), 2 * (yz - wx),
                        2 * (xz - wy),     2 * (yz + wx),     1 - 2 * (xx + yy)};
    auto rot = [&m](Vec3 v) {
      return Vec3{m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                  m[6] * v.x + m[7] * v.y + m[8] * v.z};
    };
    // o runs on across particles, so particle k owns the vertices from k * nv to k * nv + nv - 1;
    // the indices below rely on that layout.
    for (size_t i = 0; i < nv; ++i, ++o) {
      mesh_->vertices[o] = p.position + rot(tv[i]) * p.size;
      // The size is one factor for all axes, so normals need only the rotation. A shape mesh with
      // too few normals or uvs gets a fixed value in their place.
      mesh_->normals[o] = i < tn.size() ? rot(tn[i]) : Vec3{0, 0, -1};
      mesh_->uv[o] = i < tu.size() ? tu[i] : Vec2{};
      mesh_->colors[o] = p.color;
    }
  }
  // Indices depend only on the count and the particle shape.
  if (np != meshParticles_ || shapeMesh != meshShape_) {
    const auto& tt = shapeMesh->GetTriangles(0);
    std::vector<int> tris;
    tris.reserve(tt.size() * np);
    // Shifts the shape's indices to each particle's block: with 18 vertices per particle, triangle
    // 0, 1, 2 of particle 2 becomes 36, 37, 38.
    for (size_t k = 0; k < np; ++k)
      for (int t : tt) tris.push_back(static_cast<int>(k * nv) + t);
    mesh_->SetTriangles(std::move(tris));
    meshParticles_ = np;
    meshShape_ = shapeMesh;
  }
  mesh_->MarkDynamic();
  mesh_->SetTwoSided(shapeMesh->twoSided());
  mesh_->Touch();
  return mesh_;
}

// Built once, on first use, and shared by all callers, hence const. Nine rings of two vertices
// give 18 vertices and 16 triangles.
std::shared_ptr<const Mesh> ParticleEmitter::ChipMesh() {
  static std::shared_ptr<const Mesh> chip = [] {
    auto m = std::make_shared<Mesh>();
    m->SetName("Chip");
    const int segs = 8;
    const float turn = 4.2f;  // radians wound
    const float halfWidth = 0.22f;
    std::vector<int> tris;
    // One face, the outside: the inside is its back, drawn with the normal turned.
    m->SetTwoSided(true);
    for (int i = 0; i <= segs; ++i) {
      float t = static_cast<float>(i) / segs, a = t * turn;
      float r = 0.5f * (1 - 0.4f * t);  // winds inwards like a real curl
      Vec3 radial{std::cos(a), std::sin(a), 0};
      Vec3 p{r * radial.x, r * radial.y - 0.1f, 0};
      for (float z : {-halfWidth, halfWidth}) {
        m->vertices.push_back({p.x, p.y, z});
        m->normals.push_back(radial);
        m->uv.push_back({t, z > 0 ? 1.0f : 0.0f});
      }
    }
    for (int i = 0; i < segs; ++i) {
      // a and b are the two edge vertices of ring i, c and d those of the next ring: i = 3 gives
      // 6, 7, 8 and 9.
      int a = i * 2, b = a + 1, c = a + 2, d = a + 3;
      for (auto tri : {std::array<int, 3>{a, b, c}, std::array<int, 3>{c, b, d}}) {
        const Vec3& p0 = m->vertices[static_cast<size_t>(tri[0])];
        Vec3 face = Vec3::Cross(m->vertices[static_cast<size_t>(tri[1])] - p0, m->vertices[static_cast<size_t>(tri[2])] - p0);
        // Wind each triangle so that its face looks the way its normals do.
        if (Vec3::Dot(face, m->normals[static_cast<size_t>(tri[0])]) < 0) std::swap(tri[1], tri[2]);
        tris.insert(tris.end(), tri.begin(), tri.end());
      }
    }
    m->SetTriangles(std::move(tris));
    return std::shared_ptr<const Mesh>(m);
  }();
  return chip;
}

}  // namespace qh
