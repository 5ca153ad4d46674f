#pragma once
// Chisel whose cutting end rises to a point at the right; the base of the chisels.
#include "cutting/ToolType.h"

namespace qh {

class ToolTypeLeft : public ToolType {
 public:
  void SetCustomVariables() override;
  void SetPoints() override;
  void SetEdgePoints() override;
  void SetBreakLines() override;
  std::shared_ptr<Mesh> GenerateEdgeMesh() override;
  std::vector<Vec2> GetPointsIncludeMove(Vec2 m) override;
};

}  // namespace qh
