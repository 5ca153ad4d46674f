#pragma once
// Plans how the autoplayer turns a blank into a target outline with the narrow chisel, in
// profile space (x along the axis from the left end, y = -radius): roughing sweeps no deeper
// than the chisel's blade reaches, a finishing sweep along the outline, then parting off
// what the target leaves out at either end.
//
// A path is the way of the chisel's reference corner (the left corner of its square cutting
// end, in the front view) through waypoints. Between two waypoints the chisel goes straight;
// every placement on the way keeps the cutting end outside the target.
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace qh {

struct AutoplayPass {
  std::string what;            // "roughing 1", "finishing", "parting left", ...
  std::vector<Vec2> waypoints;  // reference corner, profile space
};

struct AutoplayPlanOptions {
  float toolWidth = 0.25f;     // the narrow chisel's square end
  float toolLength = 2.0f;     // from the handle end to the cutting end
  float maxDepth = 1.6f;       // per sweep, so the shank's end stays out of the wood
  float step = 0.01f;          // spacing of the waypoints along a sweep
  float wasteLevel = -0.05f;   // what is parted off is first turned down to this
  float partingTop = 0.15f;    // past the axis, so the cut goes through
  float clearance = 0.4f;      // under the piece when travelling in the air
  float faceMargin = 0.003f;   // the cutting end may graze the target's faces by this
};

struct AutoplayPlan {
  std::vector<AutoplayPass> passes;
  float targetLeft = 0, targetRight = 0;  // the target's end faces
};

// target: the outline from the axis at its left end, down, along the mantle and up to the
// axis at its right end. piece: the profile as it stands now (the same sense). width and
// height: the blank's size (the piece never reaches beyond it). An outline of fewer than two
// points gives no passes.
AutoplayPlan PlanAutoplay(const std::vector<Vec2>& target, const std::vector<Vec2>& piece, float width, float height,
                          const AutoplayPlanOptions& options = {});

// The lowest y (largest radius) of a polyline over [x0, x1]: every segment that reaches into
// the interval counts with its part inside it; +infinity where no segment does.
float LowestOver(const std::vector<Vec2>& line, float x0, float x1);

// Where a plan's sweeps leave the surface: the piece after all passes, as the highest cut of
// the chisel's end over each x (sampled every `step`); the piece itself where no pass reached.
std::vector<Vec2> PredictSurface(const AutoplayPlan& plan, const std::vector<Vec2>& piece, float width,
                                 const AutoplayPlanOptions& options = {});

}  // namespace qh
