/*
 * Limits a requested tool move before the base class carries it out. In the front view the
 * target's x is first held back where a break line would sweep into the profile; then probes on
 * the tool are cast along what is left of the motion, and if one meets the wood the target becomes
 * a short step in the same direction. Both stages work by rewriting goToPosition, so their order
 * matters.
 */
#include "control/MoveToolByMouse2.h"

#include <algorithm>

#include "control/MoveToolByMouse.h"
#include "cutting/CuttingByTool.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/scene/SceneObject.h"
#include "geometry/MathPoints.h"
#include "profile/WoodProfile.h"

namespace qh {

Vec2 MoveToolByMouse2::GetToolVector() const {
  Vec3 p = transform().position();
  return {goToPosition.x - p.x, goToPosition.y - p.y};
}

// Borrowed from the tool's cutting component, which keeps ownership. Null until a cutter with a
// profile exists, and both stages then leave the target alone.
CuttingByTool* MoveToolByMouse2::Cutter() const {
  if (!Tool || !Tool->ToolCuttingComponent) return nullptr;
  CuttingByTool* c = Tool->ToolCuttingComponent->cuttingByTool.get();
  return c && c->Profile ? c : nullptr;
}

void MoveToolByMouse2::GoToPosition() {
  if (Tool && Tool->ToolOrientation == CuttingOrientation::Front) {
    ApplyLineBreaks();
    ApplyMaterialCutting();
  }
  MoveObjectByMouseClick::GoToPosition();
}

void MoveToolByMouse2::ApplyLineBreaks() {
  CuttingByTool* cutter = Cutter();
  if (!cutter) return;
  WoodProfile& profile = *cutter->Profile;
  const Vec2 m = GetToolVector();
  const float ox = profile.transform().TransformPoint({0, 0, 0}).x;
  const float toolX = Tool->transform().position().x;
  const float selfX = transform().position().x;
  for (const ToolBreakLine& b : Tool->breakLines) {
    if (!b.IsUsed(m)) continue;
    const Vec2 p1 = Tool->GetToolPointToProfile(b.p1, profile);
    const Vec2 p2 = Tool->GetToolPointToProfile(b.p2, profile);
    // The area the break line sweeps during this move, in profile space.
    const std::vector<Vec2> quad = {p1, p2, p2 + m, p1 + m};
    int32_t from = -1, to = -1;
    ProfilePointList near = cutter->GetInterestingPointsOfProfile(*profile.Points, quad, from, to);
    if (near.empty()) continue;
    CrossPointList cross = cutter->GetCrossPoints(near, quad);
    std::vector<Vec2> S;
    for (const CrossPoint& c : cross) S.push_back(c.p2);
    // Crossings are taken in pairs; one left without a partner adds only its own point.
    for (size_t k = 0; k + 1 < cross.size(); k += 2)
      for (int32_t i = std::max(0, cross[k].p3); i < cross[k + 1].p3 && i < static_cast<int32_t>(near.size()); ++i)
        S.push_back(near[static_cast<size_t>(i)]->position);
    if (S.empty()) continue;
    float minX = S.front().x, maxX = S.front().x;
    for (Vec2 s : S) {
      minX = std::min(minX, s.x);
      maxX = std::max(maxX, s.x);
    }
    const float a = m.x + b.p1.x + toolX - ox;  // the line's first end after the move, profile x
    // Puts the line's first end exactly at maxX. With ox 0, toolX and selfX 2, p1.x 0.5 and m.x -1
    // the end would reach 1.5; if maxX is 1.8 the target is 1.3, and the end stops at 1.8.
    if (b.useOnMoveLeft && maxX > a) goToPosition.x = ox + maxX - b.p1.x - toolX + selfX;
    if (b.useOnMoveRight && minX < a) goToPosition.x = ox + minX - b.p1.x - toolX + selfX;
  }
}

// The budget starts at the motion's length, at most 1, and each stretch costs half its length
// times the number of probes met so far. Four probes at distance 0 with mLength 1 would cost 2, so
// the budget of 1 runs out halfway and 0.5 is returned.
float MoveToolByMouse2::SpeedBudget(const std::vector<float>& r, float mLength) {
  const size_t n = r.size();
  float c = std::min(mLength, 1.0f);
  for (size_t k = 1; k <= n; ++k) {
    const float next = k == n ? mLength : r[k];
    const float step = next - r[k - 1];
    const float e = c - 0.5f * static_cast<float>(k) * step;
    if (e <= 0) return r[k - 1] - c * step / (e - c);
    c = e;
  }
  return std::min(mLength, 1.0f);
}

void MoveToolByMouse2::ApplyMaterialCutting() {
  cuttingPoints.clear();
  const Vec2 m = GetToolVector();
  if (m.x == 0 && m.y == 0) return;
  CuttingByTool* cutter = Cutter();
  if (!cutter) return;
  WoodProfile& profile = *cutter->Profile;
  const std::vector<Vec2> outline = Tool->GetToolPointsToProfile(Tool->GetToolPoints(false, true), profile);
  int32_t from = -1, to = -1;
  ProfilePointList near = cutter->GetInterestingPointsOfProfile(*profile.Points, outline, from, to);

  std::vector<Vec3> probes;
  MoveToolByMouse::ToolProbes(*Tool, m, probes);
  const std::vector<Vec2> p = Tool->GetToolPointsToProfile(probes, profile);
  std::vector<float> r;
  for (Vec2 q : p) {
    for (size_t j = 0; j + 1 < near.size(); ++j) {
      Vec2 h;
      if (!MathPoints::get_line_intersection(q, q + m, near[j]->position, near[j + 1]->position, h)) continue;
      cuttingPoints.push_back(q);  // the first hit along the profile counts
      r.push_back(Vec2::Distance(h, q));
      break;
    }
  }
  // No probe meets the wood, so the target stays as requested.
  if (r.empty()) return;
  const float speed = SpeedBudget(r, m.magnitude());
  const Vec3 pos = transform().position();
  // Only the direction of the target is kept: with a deltaTime of 0.02 and a speed of 0.5 the tool
  // advances 0.03.
  goToPosition = pos + (goToPosition - pos).normalized() * (time().deltaTime * speed * 3);
}

}  // namespace qh
