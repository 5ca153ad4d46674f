/*
 * Mirrors the slanted end and keeps the inherited four-point order. Old and new outlines are
 * joined at p[1], the higher corner here.
 */
#include "cutting/ToolTypeRight.h"

#include "cutting/Tool.h"

namespace qh {

void ToolTypeRight::SetPoints() {
  const float w = Tool->width, h = Tool->height;
  Tool->points = {{0, 0}, {0, h}, {w, h - 0.5f}, {w, 0}};
}

std::vector<Vec2> ToolTypeRight::GetPointsIncludeMove(Vec2 m) {
  const auto& p = Tool->points;
  if (m.x > 0) return {p[0] - m, p[1] - m, p[1], p[2], p[3]};
  if (m.x < 0) return {p[0], p[1], p[1] - m, p[2] - m, p[3] - m};
  return p;
}

}  // namespace qh
