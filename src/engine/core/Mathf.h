/*
 * Float constants and small helpers for angles, clamping, blending and wrapping.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace qh::Mathf {
inline constexpr float PI = 3.14159265f;
inline constexpr double PIDouble = 3.14159265358979323846;  // where float angles are not enough
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float MaxValue = 3.40282347e+38f;
// Needs lo <= hi. NaN fails both comparisons and is returned unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Stops at a and b, unlike LerpUnclamped.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Rounds halves to the nearest even integer.
inline float RoundToEven(float v) { return std::nearbyint(v); }
// Floor keeps negative input in range for a positive length: Repeat(-1, 3) is -1 + 3 = 2, where
// fmod would give -1.
inline float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
}  // namespace qh::Mathf
