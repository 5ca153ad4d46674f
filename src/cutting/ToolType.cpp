/*
 * Fills the tool in dependency order: dimensions, outline, edge band, break lines.
 */
#include "cutting/ToolType.h"

namespace qh {

void ToolType::SetTool(qh::Tool* tool) {
  Tool = tool;
  SetCustomVariables();
  SetPoints();
  SetEdgePoints();
  SetBreakLines();
}

}  // namespace qh
