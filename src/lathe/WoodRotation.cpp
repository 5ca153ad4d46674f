#include "lathe/WoodRotation.h"

#include "engine/core/Transform.h"
#include "lathe/Lathe.h"
#include "render/WoodProfileRenderer.h"

namespace qh {

void WoodRotation::Update() {
  if (!Lathe) return;
  const float speed = Lathe->RotationSpeed;
  transform().Rotate(RotationVector * (speed * time().deltaTime));
  if (woodProfileRenderer) woodProfileRenderer->ChangeHightSpeed(speed >= MinRotationSpeedToBlur);
}

}  // namespace qh
