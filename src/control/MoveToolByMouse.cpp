#include "control/MoveToolByMouse.h"

#include <algorithm>
#include <limits>

#include "cutting/CuttingByTool.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "cutting/ToolType.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "geometry/MathPoints.h"
#include "profile/WoodProfile.h"

namespace qh {

void MoveToolByMouse::Start() {
  // The knobs steer one coordinate at a time and keep the other from the last target: before
  // any drag that target is where the tool stands, not the world's origin.
  goToPosition = transform().position();
}

void MoveToolByMouse::OnUpdate() {
  MoveObjectByMouseClick::OnUpdate();
  CorrectDiffPos();
}

void MoveToolByMouse::CorrectDiffPos() {
  // Drops the lag the wood built up: the tool's target becomes where it stands now.
  if (!input().GetKey(Key::R)) return;
  Diff = Vec3::zero();
  changePos = newPosition - transform().position();
}

Vec2 MoveToolByMouse::GetToolMoveVector() const {
  Vec3 p = transform().position();
  return {goToPosition.x - p.x, goToPosition.y - p.y};
}

WoodProfile* MoveToolByMouse::CutProfile() const {
  if (!Tool || !Tool->ToolCuttingComponent) return nullptr;
  const auto& cutter = Tool->ToolCuttingComponent->cuttingByTool;
  if (cutter && cutter->Profile) return cutter->Profile;
  // Before the cutting driver has started it has made no cutter yet; it holds the same piece.
  return Tool->ToolCuttingComponent->Profile;
}

void MoveToolByMouse::GoToPosition() {
  if (Tool && Tool->ToolType && Tool->ToolType->ApplyMaterialCuttingBreak) ApplyMaterialCutting2();
  if (Tool && Tool->ToolOrientation == CuttingOrientation::Front && goToPosition.y > kFrontMaxY)
    goToPosition.y = kFrontMaxY;
  MoveObjectByMouseClick::GoToPosition();
}

void MoveToolByMouse::BuildProbes(const std::vector<Vec2>& edge, Vec2 m, std::vector<Vec3>& out) {
  for (size_t i = 0; i + 1 < edge.size(); ++i) {
    Vec2 a = edge[i], b = edge[i + 1];
    Vec2 d = (b - a).normalized();
    if (MathPoints::IsVectorLookAtRight({0, 0}, d, {0, 0}, m)) continue;  // faces away from the motion
    out.push_back(Vec3(a));
    out.push_back(Vec3(b));
    int n = static_cast<int>((b - a).magnitude() / kProbeSpacing);
    for (int k = 1; k <= n; ++k) out.push_back(Vec3(a + d * (kProbeSpacing * static_cast<float>(k))));
  }
}

void MoveToolByMouse::ToolProbes(const qh::Tool& tool, Vec2 m, std::vector<Vec3>& out) {
  out.clear();
  BuildProbes(tool.edgePoints, m, out);
  // The cutting end: the outline without the shank's two bottom corners. Where it shares a
  // point with the edge (every chisel but the round one) the edge already probes it.
  const std::vector<Vec2>& p = tool.points;
  if (p.size() < 4) return;
  for (size_t i = 1; i + 1 < p.size(); ++i)
    if (std::find(tool.edgePoints.begin(), tool.edgePoints.end(), p[i]) != tool.edgePoints.end()) return;
  BuildProbes(std::vector<Vec2>(p.begin() + 1, p.end() - 1), m, out);
}

void MoveToolByMouse::SegmentWindow::Build(const ProfilePointList& profile) {
  const size_t n = profile.size() < 2 ? 0 : profile.size() - 1;
  a_.resize(n);
  b_.resize(n);
  lo_.resize(n);
  hi_.resize(n);
  maxHi_.resize(n);
  minLo_.resize(n);
  for (size_t j = 0; j < n; ++j) {
    a_[j] = profile[j]->position;
    b_[j] = profile[j + 1]->position;
    lo_[j] = std::min(a_[j].x, b_[j].x);
    hi_[j] = std::max(a_[j].x, b_[j].x);
    maxHi_[j] = j == 0 ? hi_[j] : std::max(maxHi_[j - 1], hi_[j]);
  }
  for (size_t j = n; j-- > 0;) minLo_[j] = j + 1 == n ? lo_[j] : std::min(minLo_[j + 1], lo_[j]);
}

float MoveToolByMouse::SegmentWindow::Cast(const std::vector<Vec2>& probes, Vec2 m, std::vector<bool>& hit) const {
  // Overlap is tested with room to spare: a hit's parameters are rounded, the window is not.
  constexpr float kSlack = 0.001f;
  float minDist = std::numeric_limits<float>::max();
  hit.assign(probes.size(), false);
  for (size_t i = 0; i < probes.size(); ++i) {
    const Vec2 from = probes[i], end = from + m;
    const float lo = std::min(from.x, end.x) - kSlack, hi = std::max(from.x, end.x) + kSlack;
    // Segments before `first` all end left of the cast, those from `last` on all start right of it.
    const size_t first = static_cast<size_t>(std::lower_bound(maxHi_.begin(), maxHi_.end(), lo) - maxHi_.begin());
    const size_t last = static_cast<size_t>(std::upper_bound(minLo_.begin(), minLo_.end(), hi) - minLo_.begin());
    for (size_t j = first; j < last; ++j) {
      if (hi_[j] < lo || lo_[j] > hi) continue;
      Vec2 h;
      if (!MathPoints::get_line_intersection(from, end, a_[j], b_[j], h)) continue;
      minDist = std::min(minDist, Vec2::Distance(h, from));
      hit[i] = true;
    }
  }
  return minDist;
}

void MoveToolByMouse::ApplyMaterialCutting2() {
  cuttingPoints.clear();
  const Vec2 m = GetToolMoveVector();
  if (m.x == 0 && m.y == 0) return;
  WoodProfile* profile = CutProfile();
  if (!Tool || !profile) return;
  // Sampling moves the tool's lastPosition to here, so the next cut sees only the motion made
  // from now on. The sampled outline itself is not needed (its conversion has no effect).
  Tool->GetToolPoints(false, true);

  ToolProbes(*Tool, m, probes_);
  const std::vector<Vec2> p = Tool->GetToolPointsToProfile(probes_, *profile);
  window_.Build(*profile->OrientatedPoints);
  const float minDist = window_.Cast(p, m, hits_);
  for (size_t i = 0; i < p.size(); ++i)
    if (hits_[i]) cuttingPoints.push_back(p[i]);
  if (cuttingPoints.empty()) return;  // nothing in the way within this frame's motion

  const float dt = time().deltaTime;
  const Vec3 p0 = transform().position();
  float s = dt * 0.5f * Tool->drag;
  if (movingType == 1) s *= Mathf::Clamp((newPosition - p0 - changePos).magnitude(), 0.0f, 1.0f);
  const Vec3 u = Vec3(m.normalized());
  if (minDist > kContactDistance)
    // Stop at the first contact, a hair short of it: rounding could otherwise leave the edge
    // just inside the surface, where no probe meets it, and the next frame would leap in.
    goToPosition = p0 + u * (minDist - kContactMargin);
  else
    goToPosition = p0 + u * minDist + (goToPosition - p0).normalized() * s;  // creep
  if (movingType == 1) changePos = changePos + (newPosition - p0 - changePos) * dt;
}

}  // namespace qh
