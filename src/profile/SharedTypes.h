#pragma once
// Small value types shared by several subsystems.
#include <cstdint>
#include <optional>
#include <string>

namespace qh {

// The side from which the tool works; the two side views share one camera placement.
enum class CuttingOrientation : int32_t { Left = 0, Front = 1, Right = 2 };

enum class ToolTypeEnum : int32_t { Narrow = 0, Right = 1, Left = 2, Round = 3, Sandpaper = 4, Double = 5 };

// Game = level mode, Create = free mode, Win = all levels done.
enum class GameMode : int32_t { Game = 0, Create = 1, Gallery = 2, Win = 3 };

// One blank the player can choose. height is the blank's radius.
struct WoodShape {
  int32_t materialNumber = 0;
  float width = 0;
  float height = 0;
  std::optional<std::string> name;
};

}  // namespace qh
