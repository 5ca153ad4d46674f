/*
 * Scaling the turn by deltaTime keeps the rate independent of frame rate.
 */
#include "ui/Rotate.h"

#include "engine/core/Transform.h"

namespace qh {

void Rotate::Update() { transform().Rotate(RotateSpeed * time().deltaTime); }

}  // namespace qh
