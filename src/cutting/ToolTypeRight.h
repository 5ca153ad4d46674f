#pragma once
// Chisel whose cutting end rises to a point at the left.
#include "cutting/ToolTypeLeft.h"

namespace qh {

class ToolTypeRight : public ToolTypeLeft {
 public:
  void SetPoints() override;
  std::vector<Vec2> GetPointsIncludeMove(Vec2 m) override;
};

}  // namespace qh
