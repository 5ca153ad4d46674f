#pragma once
// Whether a target outline can be turned from its blank with the chisels: measured, not
// assumed, so that a badly drawn silhouette shows up before a player meets it.
#include <vector>

#include "engine/core/Vec.h"

namespace qh {

struct SilhouetteReach {
  bool startsOnAxis = false;
  bool endsOnAxis = false;
  // x never runs backwards, so a tool coming straight in from outside meets every point.
  bool forwardOnly = false;
  float minX = 0, maxX = 0;
  float maxRadius = 0;
  // Smallest radius between the end faces: where the piece is thinnest.
  float minInnerRadius = 0;
  // Most wood that a square end as wide as the chisel, pushed straight in and stopped at the
  // outline, must leave above it: grooves narrower than the chisel show up here.
  float grooveExcess = 0;
  float grooveExcessX = 0;  // where that is
};

// outline: profile space, from the axis at the left end to the axis at the right end.
SilhouetteReach MeasureSilhouetteReach(const std::vector<Vec2>& outline, float chiselWidth);

// Radius at x of an outline that runs forwards: the highest of its crossings of the radial
// line at x (so a step counts with its top), 0 off the piece.
float OutlineRadiusAt(const std::vector<Vec2>& outline, float x);

}  // namespace qh
