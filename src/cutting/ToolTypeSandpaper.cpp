/*
 * Describes a plain rectangle whose abrasive band is as long as the tool is wide.
 */
#include "cutting/ToolTypeSandpaper.h"

#include "cutting/Tool.h"

namespace qh {

void ToolTypeSandpaper::SetCustomVariables() {
  Tool->width = 0.5f;
  Tool->edgeWidth = 1.0f;
  Tool->thickness = 0.05f;
  ApplyMaterialCuttingBreak = false;
  height = Tool->width;
}

void ToolTypeSandpaper::SetPoints() {
  const float w = Tool->width, h = Tool->height;
  Tool->points = {{0, 0}, {0, h}, {w, h}, {w, 0}};
}

void ToolTypeSandpaper::SetEdgePoints() {
  const float w = Tool->width;
  // With height 2 and a band of 0.5 the band starts at y = 1.5 and ends at the tool's end.
  const Vec2 o{0, Tool->height - height};
  Tool->edgePoints = {o, o + Vec2{0, height}, o + Vec2{w, height}, o + Vec2{w, 0}};
}

// The list belongs to the tool and outlives a change of kind, so a previous chisel's flanks would
// go on blocking.
void ToolTypeSandpaper::SetBreakLines() { Tool->breakLines.clear(); }

std::shared_ptr<Mesh> ToolTypeSandpaper::GenerateEdgeMesh() { return std::make_shared<Mesh>(); }

std::vector<Vec2> ToolTypeSandpaper::GetPointsIncludeMove(Vec2 /*m*/) { return Tool->points; }

}  // namespace qh
