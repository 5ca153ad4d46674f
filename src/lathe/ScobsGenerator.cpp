/*
 * Turns the tool's contact points into a burst of particles each frame. The outermost contacts
 * give the burst its place, width and angle, and with the tool's movement its count; isCutting is
 * left behind for other components to read.
 */
#include "lathe/ScobsGenerator.h"

#include <algorithm>
#include <cmath>

#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/core/Mathf.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"

namespace qh {

int32_t ScobsGenerator::EmitCount(float move, float span, float dt, float frequency, int32_t maxPerFrame) {
  // Move 0.1, span 0.2, dt 0.016 and frequency 0.5 give 4.8, so 4. The added 0.1 lets a single
  // contact, whose span is 0, still count.
  double n = std::trunc(static_cast<double>((move + 0.1f) * (span + 0.1f) * 10000.0f * dt * frequency));
  // Written as a negation so that NaN also yields 0; the cap is applied before the cast, which
  // keeps a huge count from overflowing.
  if (!(n > 0)) return 0;
  return static_cast<int32_t>(std::min<double>(n, static_cast<double>(maxPerFrame)));
}

void ScobsGenerator::Update() {
  if (!toolMoveComp) {
    isCutting = false;
    return;
  }
  const auto& contacts = toolMoveComp->cuttingPoints;
  float m = toolMoveComp->Diff.magnitude();
  if (m == 0 || contacts.empty()) {
    isCutting = false;
    return;
  }
  // Set even when the count below comes to 0.
  isCutting = true;

  Vec2 L = contacts.front(), R = contacts.back();
  for (const Vec2& p : contacts) {
    if (p.x < L.x) L = p;
    if (p.x > R.x) R = p;
  }
  Vec2 d = R - L;
  // Signed angle from the contact span to the up direction, counter-clockwise positive.
  float angle = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
  float span = d.magnitude();

  qh::Tool* tool = toolMoveComp->Tool;
  if (tool) {
    Vec3 origin{};
    if (tool->ToolCuttingComponent && tool->ToolCuttingComponent->Profile)
      origin = tool->ToolCuttingComponent->Profile->transform().position();
    Vec3 toolPos = tool->transform().position();
    // Makes the contacts relative to the tool by position alone; without a profile the origin
    // stays zero.
    Vec2 shift{origin.x - toolPos.x, origin.y - toolPos.y};
    L += shift;
    R += shift;
    if (tool->ToolOrientation != CuttingOrientation::Front) {
      // A quarter turn clockwise: (1, 0) becomes (0, -1). Span and angle were taken before it.
      L = {L.y, -L.x};
      R = {R.y, -R.x};
    }
  }

  if (ParticleGenerator) {
    ParticleGenerator->transform().SetLocalPosition({R.x, R.y, 0});
    ParticleShape& sh = ParticleGenerator->shape;
    sh.position = {(R.x - L.x) * -0.5f, (R.y - L.y) * 0.5f, 0};
    if (tool == nullptr || tool->ToolOrientation == CuttingOrientation::Front) sh.rotation = {sh.rotation.x, angle, sh.rotation.z};
    else sh.rotation = {sh.rotation.x, sh.rotation.y, angle};
    sh.scale = {span, sh.scale.y, sh.scale.z};
    int32_t n = EmitCount(m, span, time().deltaTime, Frequency, MaxEmitPerFrame);
    if (n > 0) ParticleGenerator->Emit(n);
  }
}

}  // namespace qh
