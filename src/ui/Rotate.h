#pragma once
// Spins its object about its own axes at a constant rate.
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class Rotate : public Component {
 public:
  Vec3 RotateSpeed{0, 0, 0};  // Euler degrees per second
  void Update() override;
};

}  // namespace qh
