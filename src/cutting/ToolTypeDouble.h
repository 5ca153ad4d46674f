#pragma once
// Chisel with a symmetric point in the middle of its end.
#include "cutting/ToolTypeLeft.h"

namespace qh {

class ToolTypeDouble : public ToolTypeLeft {
 public:
  void SetPoints() override;
  void SetEdgePoints() override;
  void SetBreakLines() override;
  std::vector<Vec2> GetPointsIncludeMove(Vec2 m) override;
  std::shared_ptr<Mesh> GenerateEdgeMesh() override;
};

}  // namespace qh
