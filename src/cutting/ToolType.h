#pragma once
// Strategy of one tool kind: dimensions, outline, edge band, break lines, swept outline and
// blade mesh of the owning Tool. All geometry is tool-local.
#include <memory>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/gfx/Mesh.h"

namespace qh {

class Tool;

class ToolType {
 public:
  ToolType() = default;
  ToolType(const ToolType&) = delete;
  ToolType& operator=(const ToolType&) = delete;

  qh::Tool* Tool = nullptr;
  // Read by the tool motion: the wood's resistance applies only when true.
  bool ApplyMaterialCuttingBreak = true;

  // Overridable, in this order.
  virtual void SetCustomVariables() = 0;
  virtual void SetPoints() = 0;
  virtual void SetEdgePoints() = 0;
  virtual void SetBreakLines() = 0;
  virtual std::shared_ptr<Mesh> GenerateEdgeMesh() = 0;
  // m: the motion since the last cut, tool-local. Returns a new list; points is untouched.
  virtual std::vector<Vec2> GetPointsIncludeMove(Vec2 m) = 0;
  virtual ~ToolType() = default;

  void SetTool(qh::Tool* tool);
};

}  // namespace qh
