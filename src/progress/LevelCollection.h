#pragma once
// The fixed catalogue of the level mode: 72 levels in order, their silhouettes (supplied by
// content) and the five level ranges that drive achievements and blank unlocking.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Tuple.h"
#include "engine/gfx/Sprite.h"
#include "progress/Level.h"

namespace qh {

using LevelRange = Tuple2<int32_t, int32_t>;  // p1 first, p2 last level, inclusive

class LevelCollection {
 public:
  LevelCollection();

  std::vector<Level> Levels;
  std::vector<SpritePtr> LevelSprites;  // indexed by SpriteNr; empty until filled
  std::vector<LevelRange> LevelRanges;

  // 0 below the first range, the last index above the largest p2, else the first range
  // holding the level.
  int32_t GetRange(int32_t currentLevel) const;
  // A level of a range other than the last (72..72) one, both drawn uniformly.
  int32_t GetRandom(Random& random) const;
  // With the running engine's generator (or a process-wide one without an engine).
  int32_t GetRandom() const;
  // p2 of the last range (72); throws std::logic_error when there are no ranges.
  int32_t GetLastLevelNo() const;

  // The catalogue as built into the game.
  static std::vector<Level> DefaultLevels();
  static std::vector<LevelRange> DefaultRanges();
};

}  // namespace qh
