/*
 * Keeps the pose record of the piece and writes it to the object's transform. Update applies the
 * parts whose flags are on, while LoadTransformSimple applies all three whatever the flags say.
 * SetStartTransformSimple changes only the record, so the object follows at the next apply.
 */
#include "presentation/TransformObjectByMouse.h"

#include <algorithm>

#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"

namespace qh {

namespace {
// Turns in place about one of the object's own axes.
void TurnAboutOwn(Transform& t, Vec3 localAxis, float degrees) {
  // The new turn is multiplied on the right, which makes it act about the axis as the object
  // already stands; on the left it would turn about the world's axis.
  t.SetRotation(t.rotation() * Quat::AngleAxis(degrees, localAxis));
}
}  // namespace

void TransformObjectByMouse::Start() {
  cam = Camera::main(engine());
  Profile();
}

// A found profile is kept; while none is found, each call searches again.
WoodProfile* TransformObjectByMouse::Profile() {
  if (!profile) profile = GetComponent<WoodProfile>();
  if (!profile) profile = scene().FindObjectOfType<WoodProfile>(true);
  return profile;
}

void TransformObjectByMouse::Update() {
  if (enableRotation) ApplyRotation();
  if (enableScale) ApplyScale();
  if (enableMoving) ApplyPosition();
}

void TransformObjectByMouse::SetStartTransformSimple() {
  float minX = 0;
  if (WoodProfile* p = Profile(); p && !p->Points->empty()) {
    // Starting from a real point rather than 0 gives the true minimum even when every x is
    // positive.
    minX = (*p->Points)[0]->position.x;
    for (const auto& pt : *p->Points) minX = std::min(minX, pt->position.x);
  }
  // A smallest x of 2 gives y = −1; without a profile or points minX stays 0, and so does y.
  transformSimple.position = {-13.5f, -0.5f * minX, 0};
  transformSimple.rotation = {90, 0, 0};
  transformSimple.scale = 1;
}

void TransformObjectByMouse::SetStartTransformSimple(const qh::TransformSimple& ts) { transformSimple = ts; }

void TransformObjectByMouse::LoadTransformSimple(const qh::TransformSimple& ts) {
  transformSimple = ts;
  ApplyRotation();
  ApplyScale();
  ApplyPosition();
}

void TransformObjectByMouse::ApplyRotation() {
  Transform& t = transform();
  // The record holds whole angles, not steps, so without this reset each frame would add them
  // again.
  t.SetRotation(Quat::identity());
  // The record's x turns about the forward axis and its z about the right axis. Each turn uses the
  // axes left by the one before, so changing the order changes the pose.
  TurnAboutOwn(t, Vec3::forward(), transformSimple.rotation.x);
  TurnAboutOwn(t, Vec3::up(), transformSimple.rotation.y);
  TurnAboutOwn(t, Vec3::right(), transformSimple.rotation.z);
}

void TransformObjectByMouse::ApplyScale() {
  const float s = transformSimple.scale;
  transform().SetLocalScale({s, s, s});
}

void TransformObjectByMouse::ApplyPosition() { transform().SetPosition(transformSimple.position); }

void TransformObjectByMouse::AddRotateUp() { TurnAboutOwn(transform(), Vec3::up(), -rotationStep); }
void TransformObjectByMouse::AddRotateDown() { TurnAboutOwn(transform(), Vec3::up(), rotationStep); }
void TransformObjectByMouse::AddRotateLeft() { TurnAboutOwn(transform(), Vec3::forward(), rotationStep); }
void TransformObjectByMouse::AddRotateRight() { TurnAboutOwn(transform(), Vec3::forward(), -rotationStep); }

}  // namespace qh
