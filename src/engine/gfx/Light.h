#pragma once
// Lights of a scene, data only: backends gather those of the loaded scenes (GatherLighting)
// and shade with them. A directional light shines along its object's forward (+z); the one
// that casts shadows is the key, up to kMaxExtraLights others (fill, rim) add unshadowed
// diffuse light. An ambient light gives a sky colour from its "towards" side (against its
// forward) and a ground colour from the other. Light colours are linear.
#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace qh {

class Engine;
class Scene;

enum class LightType { Directional, Ambient };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Rgba color{1, 1, 1, 1};
  float intensity = 1;
  Rgba groundColor{0, 0, 0, 1};  // ambient only
  bool shadows = false;          // directional only: the key light
  // Key only: every frame gets the wide filter that pictures drawn once get (a soft penumbra
  // instead of an edge a texel wide), for a scene small enough to afford it live.
  bool softShadows = false;
  // Turns the object so that the light comes from this direction.
  void ShineFrom(Vec3 towardsLight);
};

inline constexpr int kMaxExtraLights = 2;

struct SceneLighting {
  Vec3 keyDir;    // towards the key light, unit length
  Vec3 keyColor;  // colour times intensity
  Vec3 extraDir[kMaxExtraLights];
  Vec3 extraColor[kMaxExtraLights];
  int extraCount = 0;
  Vec3 up{0, 1, 0};  // where the ambient sky is
  Vec3 sky, ground;
  // Scenes that place lights are lit physically: sRGB colours decoded to linear, lit, tone
  // mapped and encoded for the screen. Scenes without lights keep the look they were tuned
  // for, lit in the colours' own (sRGB) space.
  bool linear = false;
  bool keySoftShadows = false;  // the key's softShadows
};

// The light of a scene without lights: a key from the upper left, a weak fill from below and
// a grey sky over brown ground.
SceneLighting DefaultLighting();
// The enabled lights of the loaded scenes (the first key, the first extras, the first ambient);
// DefaultLighting when there are none. With `own`, a scene that places lights of its own is
// lit by those alone (a scene opened on top of another keeps its own studio).
SceneLighting GatherLighting(const Engine& engine, const Scene* own = nullptr);

// The sRGB transfer functions (exact), for one channel in 0..1.
float SrgbToLinear(float c);
float LinearToSrgb(float c);

}  // namespace qh
