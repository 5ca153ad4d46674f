#pragma once
// Narrow chisel with a square end.
#include "cutting/ToolTypeRight.h"

namespace qh {

class ToolTypeNarrow : public ToolTypeRight {
 public:
  void SetCustomVariables() override;
  void SetPoints() override;
  std::vector<Vec2> GetPointsIncludeMove(Vec2 m) override;
};

}  // namespace qh
