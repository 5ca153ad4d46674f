#pragma once
// How much wood a profile holds: the outline turned about the axis, frustum by frustum.
#include <vector>

#include "engine/core/Vec.h"

namespace qh {

class WoodProfile;

// Points in profile space (radius -y; points above the axis count as on it), in outline order.
double ProfileVolume(const std::vector<Vec2>& points);
double ProfileVolume(const WoodProfile& profile);

}  // namespace qh
