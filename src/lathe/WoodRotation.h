#pragma once
// Spins the mounted piece at the spindle's speed; above a threshold the piece shows its
// blurred, fast-turning look.
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class Lathe;
class WoodMaterial;
class WoodProfileRenderer;

class WoodRotation : public Component {
 public:
  qh::Lathe* Lathe = nullptr;
  Vec3 RotationVector{};  // degrees per second per unit of spindle speed
  float MinRotationSpeedToBlur = 100;
  WoodProfileRenderer* woodProfileRenderer = nullptr;

  void Update() override;

 private:
  // Makes the piece's blurred picture while the spindle still stands (the scene's first
  // frame, or the frame after the piece changed material), so that no frame of a starting
  // lathe waits for the bake.
  void WarmSpeedPicture();
  const WoodMaterial* warmed_ = nullptr;
};

}  // namespace qh
