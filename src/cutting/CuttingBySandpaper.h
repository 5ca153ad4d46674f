#pragma once
// Sanding: removes a thin layer (force x fixed time step per step) from the outermost material
// between the two places where the sandpaper meets the surface.
#include "cutting/CuttingByTool.h"

namespace qh {

class CuttingBySandpaper : public CuttingByTool {
 public:
  float force = 0.05f;
  // Layer per step = force * this; set from the engine's fixed time step by the driver.
  float fixedDeltaTime = 0.02f;

  std::vector<Vec2> GeneratePointsModifiedByTool(const ProfilePointList& profilePoints,
                                                 const std::vector<Vec2>& toolPoints) override;
};

}  // namespace qh
