/*
 * Reduces the enabled lights to one SceneLighting with a key, a few extras and an ambient pair.
 * GatherLighting starts from the default set and blacks out its colours at the first light that
 * counts, so the default look survives only when there is none. Lights are taken in the engine's
 * order, and those that find no free slot are ignored. The sRGB conversions stand on their own.
 */
#include "engine/gfx/Light.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace qh {

namespace {
Vec3 Rgb(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k}; }
}  // namespace

void Light::ShineFrom(Vec3 towardsLight) {
  const Vec3 f = (towardsLight * -1.0f).normalized();
  // Pitch about x, then yaw about y, carry +z to f (only forward matters to a light).
  const float pitch = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -f.y))) * Mathf::Rad2Deg;
  // Light from +x gives f = (-1, 0, 0), so pitch 0 and yaw -90, which turns +z to -x.
  const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  transform().SetEulerAngles({pitch, yaw, 0});
}

SceneLighting DefaultLighting() {
  SceneLighting s;
  s.keyDir = Vec3{-0.45f, 0.75f, -0.55f}.normalized();
  s.keyColor = {0.95f, 0.92f, 0.86f};
  s.extraDir[0] = Vec3{0.5f, -0.3f, -0.4f}.normalized();
  s.extraColor[0] = s.keyColor * 0.25f;
  s.extraCount = 1;
  s.sky = {0.42f, 0.44f, 0.48f};
  s.ground = {0.2f, 0.17f, 0.14f};
  return s;
}

SceneLighting GatherLighting(const Engine& engine, const Scene* own) {
  const auto& lights = engine.CachedObjectsOfType<Light>();
  if (own) {
    bool ownLights = false;
    for (const Light* l : lights) ownLights = ownLights || (l->enabled && &l->scene() == own);
    // A scene with no enabled light of its own drops the filter and is lit by the lights of all
    // the scenes.
    if (!ownLights) own = nullptr;
  }
  SceneLighting s = DefaultLighting();
  bool any = false, key = false, ambient = false;
  int extras = 0;
  for (const Light* l : lights) {
    if (!l->enabled || (own && &l->scene() != own)) continue;
    if (!any) {
      // The first light replaces the default set as a whole: what the scene does not place is dark.
      any = true;
      s.keyColor = s.sky = s.ground = Vec3{};
      s.extraCount = 0;
      s.linear = true;
    }
    const Vec3 towards = (l->transform().forward() * -1.0f).normalized();
    if (l->type == LightType::Ambient) {
      // A second ambient light is skipped outright and does not take up an extra slot.
      if (ambient) continue;
      ambient = true;
      s.up = towards;
      s.sky = Rgb(l->color, l->intensity);
      s.ground = Rgb(l->groundColor, l->intensity);
    } else if (l->shadows && !key) {
      // Once the key is taken, a further shadow-casting light falls through to the extras and
      // shines without shadows.
      key = true;
      s.keyDir = towards;
      s.keyColor = Rgb(l->color, l->intensity);
      s.keySoftShadows = l->softShadows;
    } else if (extras < kMaxExtraLights) {
      s.extraDir[extras] = towards;
      s.extraColor[extras] = Rgb(l->color, l->intensity);
      // The count also serves as the next free index, and the test above keeps it within the
      // arrays.
      s.extraCount = ++extras;
    }
  }
  return s;
}

// A straight segment near black joins a power curve; 0.5 decodes to about 0.214.
float SrgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The inverse of SrgbToLinear, with input outside 0..1 clamped first, so brighter values end up as
// 1.
float LinearToSrgb(float c) {
  if (c <= 0) return 0;
  if (c >= 1) return 1;
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

}  // namespace qh
