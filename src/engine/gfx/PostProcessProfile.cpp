/*
 * Compares and grades with post-processing profiles and keeps them in a table by name.
 * GradeColor() applies exposure, tone curve, white balance and filter, contrast, gain and lift,
 * gamma and saturation in that order; since several steps clamp to 0 to 1, changing the order
 * changes the look.
 */
#include "engine/gfx/PostProcessProfile.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qh {

// Exact comparison, field by field: a new field must be added here, or profiles differing only in
// it count as equal.
bool PostProcessProfile::operator==(const PostProcessProfile& o) const {
  auto same = [](const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  return toneMapping == o.toneMapping && exposure == o.exposure && bloomThreshold == o.bloomThreshold &&
         bloomIntensity == o.bloomIntensity && bloomRadius == o.bloomRadius && same(bloomTint, o.bloomTint) &&
         vignetteIntensity == o.vignetteIntensity && vignetteSmoothness == o.vignetteSmoothness &&
         same(vignetteColor, o.vignetteColor) && temperature == o.temperature && tint == o.tint &&
         contrast == o.contrast && saturation == o.saturation && same(colorFilter, o.colorFilter) &&
         same(lift, o.lift) && same(gamma, o.gamma) && same(gain, o.gain);
}

Rgba WhiteBalanceScale(float temperature, float tint) {
  // A simple warm/cool axis (red against blue) and a green/magenta axis, normalised so that
  // mid grey keeps its brightness.
  float t = std::clamp(temperature, -1.0f, 1.0f) * 0.25f, g = std::clamp(tint, -1.0f, 1.0f) * 0.2f;
  float r = 1 + t + g * 0.5f, gr = 1 - g, b = 1 - t + g * 0.5f;
  // Dividing by the luminance makes the weighted sum of the three factors 1. Temperature 1 with
  // tint 0 gives 1.25, 1, 0.75 before and about 1.21, 0.97, 0.72 after.
  float lum = 0.2126f * r + 0.7152f * gr + 0.0722f * b;
  return {r / lum, gr / lum, b / lum, 1};
}

namespace {
float Aces(float x) {
  // Negative input would leave the curve's useful range. An input of 1 gives about 0.80; very
  // large ones approach 1.03 and are clamped to 1.
  x = std::max(x, 0.0f);
  return std::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
}
}  // namespace

Rgba GradeColor(const PostProcessProfile& p, Rgba c) {
  float k = std::exp2(p.exposure);
  float v[3] = {c.r * k, c.g * k, c.b * k};
  for (float& x : v) x = p.toneMapping ? Aces(x) : std::clamp(x, 0.0f, 1.0f);
  Rgba wb = WhiteBalanceScale(p.temperature, p.tint);
  const float f[3] = {wb.r * p.colorFilter.r, wb.g * p.colorFilter.g, wb.b * p.colorFilter.b};
  const float lift[3] = {p.lift.r, p.lift.g, p.lift.b}, gamma[3] = {p.gamma.r, p.gamma.g, p.gamma.b},
              gain[3] = {p.gain.r, p.gain.g, p.gain.b};
  for (int i = 0; i < 3; ++i) {
    float x = v[i] * f[i];
    // Pivots on 0.5: with contrast 2, 0.7 becomes 0.9 and 0.5 stays.
    x = (x - 0.5f) * p.contrast + 0.5f;
    x = std::clamp(x, 0.0f, 1.0f);
    // Lift fades out as x nears 1, so it raises black fully and leaves white alone.
    x = x * gain[i] + lift[i] * (1 - x);
    // The clamp keeps pow() off negative bases and the floor of 0.01 avoids a division by zero.
    // Gamma 2 turns 0.25 into 0.5.
    x = std::pow(std::clamp(x, 0.0f, 1.0f), 1.0f / std::max(gamma[i], 0.01f));
    v[i] = x;
  }
  float lum = 0.2126f * v[0] + 0.7152f * v[1] + 0.0722f * v[2];
  for (float& x : v) x = std::clamp(lum + (x - lum) * p.saturation, 0.0f, 1.0f);
  return {v[0], v[1], v[2], c.a};
}

namespace PostProcessProfiles {

// Created on first call, so profiles can be registered even during static initialisation.
static std::map<std::string, PostProcessProfile>& Table() {
  static std::map<std::string, PostProcessProfile> table;
  return table;
}

void Register(const std::string& name, const PostProcessProfile& profile) {
  if (!name.empty()) Table()[name] = profile;
}

// The pointer stays valid as other names are added; registering the same name again changes the
// profile it points to.
const PostProcessProfile* Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace PostProcessProfiles
}  // namespace qh
