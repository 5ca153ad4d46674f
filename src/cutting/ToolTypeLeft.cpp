/*
 * Supplies the four-point chisel geometry that derived kinds reuse. The band, flanks and mesh
 * address points by index, so an outline that relies on them must keep the order left foot, left
 * end, right end, right foot.
 */
#include "cutting/ToolTypeLeft.h"

#include "cutting/Tool.h"

namespace qh {

void ToolTypeLeft::SetCustomVariables() {
  Tool->width = 0.5f;
  Tool->edgeWidth = 0.2f;
  Tool->thickness = 0.05f;
}

void ToolTypeLeft::SetPoints() {
  const float w = Tool->width, h = Tool->height;
  // With width 0.5 and height 2 the end runs from (0, 1.5) up to (0.5, 2).
  Tool->points = {{0, 0}, {0, h - 0.5f}, {w, h}, {w, 0}};
}

void ToolTypeLeft::SetEdgePoints() {
  const auto& p = Tool->points;
  const Vec2 down{0, Tool->edgeWidth};
  Tool->edgePoints = {p[1] - down, p[1], p[2], p[2] - down};
}

void ToolTypeLeft::SetBreakLines() {
  const auto& p = Tool->points;
  const auto& e = Tool->edgePoints;
  Tool->breakLines = FlankBreakLines(p[0], e[0], e[3], p[3]);
}

// Shared by Left, Right and Narrow: bevel of the edge band and the flat blade below it.
std::shared_ptr<Mesh> ToolTypeLeft::GenerateEdgeMesh() {
  const auto& p = Tool->points;
  const auto& e = Tool->edgePoints;
  const float t = Tool->thickness;
  auto mesh = std::make_shared<Mesh>();
  // Vertices 0 to 3 are the band at z = 0, 4 and 5 its lower corners at -t, and 6 to 9 the feet at
  // both depths; the triangle lists depend on this order.
  mesh->vertices = {Vec3(e[0]), Vec3(e[1]), Vec3(e[2]), Vec3(e[3]),
                    {e[0].x, e[0].y, -t}, {e[3].x, e[3].y, -t},
                    Vec3(p[0]), Vec3(p[3]),
                    {p[0].x, p[0].y, -t}, {p[3].x, p[3].y, -t}};
  mesh->SetSubMeshCount(3);
  mesh->SetTriangles({4, 1, 2, 2, 5, 4, 0, 1, 4, 3, 5, 2}, 0);
  mesh->SetTriangles({8, 4, 5, 5, 9, 8, 6, 0, 4, 4, 8, 6, 9, 5, 3, 3, 7, 9, 6, 8, 9, 9, 7, 6}, 1);
  mesh->RecalculateNormals();
  return mesh;
}

std::vector<Vec2> ToolTypeLeft::GetPointsIncludeMove(Vec2 m) {
  const auto& p = Tool->points;
  if (m.x > 0) return {p[0] - m, p[1] - m, p[2] - m, p[2], p[3]};
  if (m.x < 0) return {p[0], p[1], p[2], p[2] - m, p[3] - m};
  return p;
}

}  // namespace qh
