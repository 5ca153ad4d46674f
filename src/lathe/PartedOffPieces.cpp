#include "lathe/PartedOffPieces.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "lathe/WoodPhysicsEnable.h"
#include "profile/WoodProfile.h"
#include "render/WoodProfileRenderer.h"

namespace qh {

namespace {
std::vector<Vec2> Positions(const WoodProfile& p) {
  std::vector<Vec2> out;
  out.reserve(p.Points->size());
  for (const auto& q : *p.Points) out.push_back(q->position);
  return out;
}
void Range(const std::vector<Vec2>& pts, float& lo, float& hi) {
  lo = hi = pts.empty() ? 0 : pts[0].x;
  for (Vec2 p : pts) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
}
// The profile's height at x (the first crossing along the outline), 0 outside it.
float YAt(const std::vector<Vec2>& pts, float x) {
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[i + 1];
    if ((a.x <= x && x <= b.x) || (b.x <= x && x <= a.x)) {
      if (b.x == a.x) return std::min(a.y, b.y);
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  }
  return 0;
}
}  // namespace

std::vector<Vec2> PartedOffPieces::EndOf(const std::vector<Vec2>& before, float cutAt, bool right) {
  std::vector<Vec2> out;
  out.push_back({cutAt, 0});
  out.push_back({cutAt, YAt(before, cutAt)});
  if (right) {
    for (Vec2 p : before)
      if (p.x > cutAt) out.push_back(p);
  } else {
    for (auto it = before.rbegin(); it != before.rend(); ++it)
      if (it->x < cutAt) out.push_back(*it);
  }
  // The end closes on the axis; a part's points run from left to right like a piece's.
  if (out.back().y != 0) out.push_back({out.back().x, 0});
  if (!right) std::reverse(out.begin(), out.end());
  return out;
}

void PartedOffPieces::Start() {
  if (profile) last_ = Positions(*profile);
}

void PartedOffPieces::LateUpdate() {
  if (!profile) return;
  std::vector<Vec2> now = Positions(*profile);
  if (profile->Orientation == CuttingOrientation::Front && last_.size() >= 2 && now.size() >= 2) {
    float lo0, hi0, lo1, hi1;
    Range(last_, lo0, hi0);
    Range(now, lo1, hi1);
    bool gone = true;  // nothing is left below the axis: the last of the piece drops
    for (Vec2 p : now) gone = gone && p.y >= 0;
    if (gone) {
      bool wood = false;
      for (Vec2 p : last_) wood = wood || p.y < 0;
      if (wood) Spawn(last_);
    } else {
      if (hi1 < hi0 - minLength) Spawn(EndOf(last_, hi1, true));
      if (lo1 > lo0 + minLength) Spawn(EndOf(last_, lo1, false));
    }
  }
  last_ = std::move(now);
}

void PartedOffPieces::KeepFirstParts(size_t count) {
  while (parts_.size() > count) {
    scene().Destroy(parts_.back());
    parts_.pop_back();
  }
  // The piece grew back: that is no parting to notice at the next frame.
  if (profile) last_ = Positions(*profile);
}

void PartedOffPieces::Spawn(const std::vector<Vec2>& outline) {
  SceneObject* piece = sceneObject();
  SceneObject* o = scene().CreateObject("PartedOff");
  o->layer = piece->layer;
  o->transform.SetPosition(piece->transform.position());
  o->transform.SetRotation(piece->transform.rotation());
  o->transform.SetLocalScale(piece->transform.lossyScale());
  auto* part = o->AddComponent<WoodProfile>();
  part->Width = profile->Width;
  part->Height = profile->Height;
  part->WoodMaterialNr = profile->WoodMaterialNr;
  part->WoodMaterial = profile->WoodMaterial;
  part->ReplaceAllPoints(outline);
  o->AddComponent<MeshFilter>();
  o->AddComponent<MeshRenderer>();
  auto* r = o->AddComponent<WoodProfileRenderer>();
  r->profile = part;
  r->vertPerCircle = 32;
  auto* physics = o->AddComponent<WoodPhysicsEnable>();
  auto* source = o->AddComponent<AudioSource>();
  source->playOnAwake = false;
  auto* fall = o->AddComponent<FallingPart>();
  fall->physics = physics;
  fall->knockClip = knockClip;
  fall->launchVelocity = launchVelocity;
  fall->groundUp = groundUp;
  fall->groundHeight = groundHeight;
  fall->groundEdgeY = groundEdgeY;
  fall->floorHeight = floorHeight;
  float radius = 0, lo, hi;
  for (Vec2 p : outline) radius = std::max(radius, -p.y);
  Range(outline, lo, hi);
  fall->radius = std::max(radius, 0.05f);
  fall->length = (hi - lo) * piece->transform.lossyScale().x;
  fall->middle = (lo + hi) * 0.5f;
  parts_.push_back(o);
}

void FallingPart::Update() {
  if (!physics || !physics->rb) return;
  RigidBody* rb = physics->rb;
  if (!released_) {
    released_ = true;
    rb->groundUp = groundUp;
    rb->groundHeight = groundHeight;
    rb->friction = 0.04f;  // it rolls rather than slides
    rb->bounciness = 0;  // a bounce would be renewed by every step's gravity and never settle
    physics->EnablePhysics();
    rb->velocity = launchVelocity;
    return;
  }
  const Vec3 v = rb->velocity;
  const float down = -Vec3::Dot(v, groundUp);
  const bool grounded = rb->grounded();
  if (grounded && !wasGrounded_ && fallSpeed_ > 0.3f) {
    ++knocks;
    if (auto* s = GetComponent<AudioSource>(); s && knockClip) s->PlayOneShot(knockClip, std::min(1.0f, 0.25f + fallSpeed_ * 0.2f));
  }
  if (!grounded) fallSpeed_ = std::max(0.0f, down);
  wasGrounded_ = grounded;
  // Past the bed's edge the ground falls away to the floor.
  if (!onFloor_ && transform().TransformPoint({middle, 0, 0}).y < groundEdgeY) {
    onFloor_ = true;
    rb->groundHeight = floorHeight;
  }
  const Vec3 along = v - groundUp * Vec3::Dot(v, groundUp);
  if (toppled_ < 0) {
    // Rolling about its own axis (its local x) as it moves across the ground.
    const float dist = along.magnitude() * time().deltaTime;
    if (dist > 0 && grounded) transform().Rotate({dist / radius * Mathf::Rad2Deg, 0, 0});
    // A thin slice standing on its edge falls over once it has nearly stopped rolling, so it
    // lies face up (seen from above) rather than as a thin line.
    if (grounded && length < radius && along.magnitude() < 0.3f) toppled_ = 0;
  } else if (toppled_ < 90) {
    const float step = std::min(90 - toppled_, 300 * time().deltaTime);
    toppled_ += step;
    // About the ground's in-plane axis across its own: its face turns to the ground's up.
    // It turns about its own middle, not the object's origin at the piece's end.
    const Vec3 axisAcross = Vec3::Cross(groundUp, transform().right()).normalized();
    const Vec3 centre = transform().TransformPoint({middle, 0, 0});
    transform().SetRotation(Quat::AngleAxis(step, axisAcross) * transform().rotation());
    transform().Translate(centre - transform().TransformPoint({middle, 0, 0}));
  }
}

}  // namespace qh
