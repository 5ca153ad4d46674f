#pragma once
// Chisel with a rounded head (18-point outline).
#include "cutting/ToolTypeLeft.h"

namespace qh {

class ToolTypeRound : public ToolTypeLeft {
 public:
  void SetCustomVariables() override;
  void SetPoints() override;
  void SetEdgePoints() override;
  void SetBreakLines() override;
  std::shared_ptr<Mesh> GenerateEdgeMesh() override;
  std::vector<Vec2> GetPointsIncludeMove(Vec2 m) override;

  // Half-ellipse of 10 vertices from S to E bulging by depth towards +z in its middle.
  static void AddHalfEllipseRing(std::vector<Vec3>& out, Vec3 S, Vec3 E, float depth);
};

}  // namespace qh
