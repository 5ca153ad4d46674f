#pragma once
// The drawn form of one target silhouette: a radius function along the lathe axis made of
// shaped segments, in fractions of the target's length and of the usable radius of its blank.
#include <cstdint>
#include <vector>

namespace qh {

// How the outline runs from the previous node to this one.
enum class SilhouetteSeg : uint8_t {
  Line,    // straight
  Smooth,  // cosine ease: flat at both ends
  Dome,    // quarter ellipse bulging away from the axis
  Hollow,  // quarter ellipse bulging towards the axis
  Bead,    // chord plus a half-ellipse hump of height p
  Cove,    // chord minus a half-ellipse dip of depth p
  Step,    // a face square to the axis, at the previous node's x
};

struct SilhouetteNode {
  float x;  // 0 = left end of the target, 1 = right end
  float r;  // 1 = usable radius of the blank
  SilhouetteSeg seg = SilhouetteSeg::Line;
  float p = 0;  // bead height / cove depth, in the units of r
};

struct SilhouetteDesign {
  const char* kind;       // what a turner would call the piece
  float wasteLeft = 0;    // fraction of the blank's width left of the target, parted off
  float wasteRight = 0;   // the same right of it
  std::vector<SilhouetteNode> nodes;  // the mantle, from x = 0 to x = 1
};

// Every silhouette keeps this fraction of the blank's radius as a skin, so that the whole
// mantle has to be turned.
constexpr float kSilhouetteRadiusMargin = 0.06f;

// nullptr outside 0..75.
const SilhouetteDesign* FindSilhouetteDesign(int spriteNr);

}  // namespace qh
