#pragma once
// Clips the widgets below its object to its rectangle (drawing and pointer hits), as a
// scroll view's viewport needs. Rotated widgets under it are drawn unclipped.
#include "engine/scene/Component.h"

namespace qh {

class RectMask : public Component {};

}  // namespace qh
