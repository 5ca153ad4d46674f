#pragma once
// The pose of a finished piece in its scenery, as stored in the level table and project files.
#include "engine/core/Vec.h"

namespace qh {

struct TransformSimple {
  Vec3 position;  // world position
  Vec3 rotation;  // Euler angles, degrees
  float scale = 0;  // uniform

  bool operator==(const TransformSimple& o) const {
    return position == o.position && rotation == o.rotation && scale == o.scale;
  }
  bool operator!=(const TransformSimple& o) const { return !(*this == o); }
};

}  // namespace qh
