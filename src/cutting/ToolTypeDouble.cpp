/*
 * Builds the five-point outline with a central tip, and the band, flanks, sweep and mesh that
 * depend on its point order.
 */
#include "cutting/ToolTypeDouble.h"

#include "cutting/Tool.h"

namespace qh {

void ToolTypeDouble::SetPoints() {
  const float w = Tool->width, h = Tool->height;
  Tool->points = {{0, 0}, {0, h - 0.5f}, {w / 2, h}, {w, h - 0.5f}, {w, 0}};
}

void ToolTypeDouble::SetEdgePoints() {
  const auto& p = Tool->points;
  const Vec2 down{0, Tool->edgeWidth};
  // Entries 1 to 3 are the cutting end itself; 0, 5 and 4 are the same points lowered by
  // edgeWidth, from left to right.
  Tool->edgePoints = {p[1] - down, p[1], p[2], p[3], p[3] - down, p[2] - down};
}

void ToolTypeDouble::SetBreakLines() {
  const auto& p = Tool->points;
  const auto& e = Tool->edgePoints;
  Tool->breakLines = FlankBreakLines(p[0], e[0], e[4], p[4]);
}

std::vector<Vec2> ToolTypeDouble::GetPointsIncludeMove(Vec2 m) {
  const auto& p = Tool->points;
  // Moving right, the old outline up to its tip is joined to the new one from its tip on, so the
  // path of the tip is covered.
  if (m.x > 0) return {p[0] - m, p[1] - m, p[2] - m, p[2], p[3], p[4]};
  if (m.x < 0) return {p[0], p[1], p[2], p[2] - m, p[3] - m, p[4] - m};
  return p;
}

std::shared_ptr<Mesh> ToolTypeDouble::GenerateEdgeMesh() {
  const auto& p = Tool->points;
  const auto& e = Tool->edgePoints;
  const float t = Tool->thickness;
  auto up = [t](Vec2 v) { return Vec3{v.x, v.y, t}; };
  auto mesh = std::make_shared<Mesh>();
  // The cutting end exists only at z = t, so the bevel rises to it from the band's lower line at z
  // = 0.
  mesh->vertices = {Vec3(p[0]), Vec3(e[0]), Vec3(e[5]), Vec3(e[4]), Vec3(p[4]),
                    up(p[0]), up(e[0]), up(e[1]), up(e[2]), up(e[3]), up(e[4]), up(p[4])};
  mesh->SetSubMeshCount(2);
  mesh->SetTriangles({1, 6, 7, 1, 7, 8, 8, 2, 1, 9, 3, 8, 8, 3, 2, 10, 3, 9}, 0);
  mesh->SetTriangles({0, 1, 4, 4, 1, 3, 3, 1, 2, 5, 6, 1, 1, 0, 5, 11, 4, 10, 4, 3, 10}, 1);
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace qh
