/*
 * While following is allowed, keeps x 1.7 past MaxGlX: 2 gives 3.7; y and z stay.
 */
#include "lathe/LatheTailstock.h"

#include "engine/core/Transform.h"
#include "lathe/LatheParts.h"

namespace qh {

void LatheTailstock::Update() {
  if (!LathePartFollows(EnableMoving, WoodProfile)) return;
  const Vec3 p = transform().position();
  transform().SetPosition({WoodProfile->MaxGlX + 1.7f, p.y, p.z});
}

}  // namespace qh
