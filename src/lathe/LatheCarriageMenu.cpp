/*
 * Places the menu carriage from its stored start position each frame, so offsets never add up.
 */
#include "lathe/LatheCarriageMenu.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "lathe/LatheParts.h"

namespace qh {

void LatheCarriageMenu::Start() { positionStart = transform().position(); }

void LatheCarriageMenu::Update() {
  if (!LathePartFollows(true, woodProfile)) return;
  float minY = woodProfile->Points->front()->position.y;
  for (const auto& p : *woodProfile->Points) minY = std::min(minY, p->position.y);
  // Width 7 shifts x by 1; a lowest point of -1 adds 0.5 to z.
  const Vec3 P = positionStart + Vec3{(woodProfile->Width - 5) / 2, 0, 1.5f + minY};
  transform().SetPosition({std::max(P.x, -2.6f), P.y, P.z});
}

}  // namespace qh
