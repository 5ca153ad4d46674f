#pragma once
// Sandpaper: a rectangle with an abrasive band at its end; no break lines, no blade mesh,
// and no material resistance in the tool motion.
#include "cutting/ToolType.h"

namespace qh {

class ToolTypeSandpaper : public ToolType {
 public:
  float height = 0.5f;  // of the abrasive band

  void SetCustomVariables() override;
  void SetPoints() override;
  void SetEdgePoints() override;
  void SetBreakLines() override;
  std::shared_ptr<Mesh> GenerateEdgeMesh() override;
  std::vector<Vec2> GetPointsIncludeMove(Vec2 m) override;
};

}  // namespace qh
