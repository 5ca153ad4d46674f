/*
 * Each frame turns the object in proportion to the spindle speed, then prepares the blurred
 * texture and tells the renderer which look to show.
 */
#include "lathe/WoodRotation.h"

#include "engine/core/Transform.h"
#include "lathe/Lathe.h"
#include "profile/WoodProfile.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer.h"

namespace qh {

void WoodRotation::Update() {
  if (!Lathe) return;
  const float speed = Lathe->RotationSpeed;
  transform().Rotate(RotationVector * (speed * time().deltaTime));
  WarmSpeedPicture();
  if (woodProfileRenderer) woodProfileRenderer->ChangeHightSpeed(speed >= MinRotationSpeedToBlur);
}

void WoodRotation::WarmSpeedPicture() {
  if (!woodProfileRenderer || !woodProfileRenderer->profile) return;
  WoodMaterial* material = woodProfileRenderer->profile->WoodMaterial;
  // The last material is remembered, so the texture is requested once per change of material and
  // not in every frame.
  if (!material || material == warmed_) return;
  material->EnsureSpeedTexture();
  warmed_ = material;
}

}  // namespace qh
