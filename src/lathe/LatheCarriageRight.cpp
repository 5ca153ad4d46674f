/*
 * While following is allowed, moves only x, to the profile's MaxGlX, keeping y and z.
 */
#include "lathe/LatheCarriageRight.h"

#include "engine/core/Transform.h"
#include "lathe/LatheParts.h"

namespace qh {

void LatheCarriageRight::Update() {
  if (!LathePartFollows(EnableMoving, WoodProfile)) return;
  const Vec3 p = transform().position();
  transform().SetPosition({WoodProfile->MaxGlX, p.y, p.z});
}

}  // namespace qh
