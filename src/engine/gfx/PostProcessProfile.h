#pragma once
// Post-processing settings that cameras name (Camera::postProcessProfile) and renderers draw:
// exposure and tone mapping, bloom, vignette and colour grading. Profiles are engine data,
// registered by name; a camera naming an unknown profile is drawn without post-processing.
#include <string>

#include "engine/core/Color.h"

namespace qh {

struct PostProcessProfile {
  // Tone mapping: colour times 2^exposure, then a filmic curve (ACES fit) that keeps
  // highlights from clipping. Off: the colour is only scaled by the exposure.
  bool toneMapping = true;
  float exposure = 0;  // stops
  // Bloom: what is brighter than the threshold (after exposure) glows around itself.
  float bloomThreshold = 0.9f;
  float bloomIntensity = 0;  // 0: no bloom
  float bloomRadius = 1;     // spread, in steps of the blur (about 1 to 3)
  Rgba bloomTint{1, 1, 1, 1};
  // Vignette: darkens towards the corners.
  float vignetteIntensity = 0;   // 0 … 1
  float vignetteSmoothness = 0.5f;  // width of the fall-off, 0.01 … 1
  Rgba vignetteColor{0, 0, 0, 1};
  // Colour grading, after tone mapping: white balance and tint, contrast around mid grey,
  // saturation, lift / gamma / gain.
  float temperature = 0;  // −1 (cool) … 1 (warm)
  float tint = 0;         // −1 (green) … 1 (magenta)
  float contrast = 1;
  float saturation = 1;
  Rgba colorFilter{1, 1, 1, 1};
  Rgba lift{0, 0, 0, 1};   // added in the shadows
  Rgba gamma{1, 1, 1, 1};  // power on the mid tones (>1 brightens)
  Rgba gain{1, 1, 1, 1};   // multiplies the highlights

  bool operator==(const PostProcessProfile& o) const;
  bool operator!=(const PostProcessProfile& o) const { return !(*this == o); }
};

// The white-balance and tint multipliers of the grading (linear RGB, about 1 each).
Rgba WhiteBalanceScale(float temperature, float tint);
// The grading and tone mapping of one colour, as the renderer's shader computes them (the
// bloom and vignette aside): for tests and for tools that need the look without a GPU.
Rgba GradeColor(const PostProcessProfile& p, Rgba linear);

namespace PostProcessProfiles {
// Registers (or replaces) a profile under its name.
void Register(const std::string& name, const PostProcessProfile& profile);
// Null for an empty or unknown name.
const PostProcessProfile* Find(const std::string& name);
}  // namespace PostProcessProfiles

}  // namespace qh
