#pragma once
// A non-cutting side of the tool outline that blocks motion in the flagged directions.
#include <vector>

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

// The blade's two flanks: outline start to edge band start stops a move left, edge band end to
// outline end stops a move right.
inline std::vector<ToolBreakLine> FlankBreakLines(Vec2 outerLeft, Vec2 edgeLeft, Vec2 edgeRight, Vec2 outerRight) {
  ToolBreakLine left;
  left.p1 = Vec3(outerLeft);
  left.p2 = Vec3(edgeLeft);
  left.useOnMoveLeft = true;
  ToolBreakLine right;
  right.p1 = Vec3(edgeRight);
  right.p2 = Vec3(outerRight);
  right.useOnMoveRight = true;
  return {left, right};
}

}  // namespace qh
