#pragma once
// What a piece may measure, wherever a size or a profile comes from outside the game (a
// project file, the command line). The game's own blanks lie far inside; beyond these a
// piece cannot be shown (the lathe, the camera and the turned mesh grow with it) and a
// profile of many more points needs gigabytes to render.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace qh::BlankLimits {

inline constexpr float kMinSize = 0.1f;  // width and radius of a blank, profile units
inline constexpr float kMaxSize = 20.0f;  // the levels' blanks: 0.63 to 6.3
inline constexpr size_t kMaxPoints = 20000;  // the turned pieces of all levels hold at most ~1,600

// Empty when `value` can be a blank's width or radius, else why not ("WIDTH 1E+08 is ...").
std::string SizeFault(const char* what, float value);
// Empty when every point is finite and within kMaxSize of the axis origin and there are
// at most kMaxPoints of them, else why not.
std::string PointsFault(const std::vector<Vec2>& points);

}  // namespace qh::BlankLimits
