#pragma once
// A non-cutting side of the tool outline that blocks motion in the flagged directions.
#include "engine/core/Vec.h"

namespace qh {

struct ToolBreakLine {
  Vec3 p1{};
  Vec3 p2{};
  bool useOnMoveLeft = false;
  bool useOnMoveRight = false;
  bool useOnMoveTop = false;
  bool useOnMoveDown = false;

  // move in world directions; a zero component selects none of its flags.
  bool IsUsed(Vec2 move) const {
    return (move.x < 0 && useOnMoveLeft) || (move.x > 0 && useOnMoveRight) ||
           (move.y > 0 && useOnMoveTop) || (move.y < 0 && useOnMoveDown);
  }
};

}  // namespace qh
