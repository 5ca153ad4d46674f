/*
 * Checks the conversion between sRGB and linear values, then how the lights of the loaded scenes
 * are gathered into one lighting set. In that set a directional light with its shadows flag on is
 * the key, others fill two extra slots, and an ambient light gives the sky colour and the up
 * direction. A scene passed to GatherLighting is lit by its own enabled lights, or by the first
 * scene that has some.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/Light.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

using namespace qh;

TEST(Srgb, EveryByteSurvivesTheRoundTripAndTheCurvesRise) {
  // Below any result, so that byte 0, which maps to 0, passes the strict comparison too.
  float last = -1;
  for (int b = 0; b < 256; ++b) {
    const float c = static_cast<float>(b) / 255;
    const float lin = SrgbToLinear(c);
    EXPECT_GT(lin, last);
    last = lin;
    EXPECT_EQ(std::lround(LinearToSrgb(lin) * 255), b);
  }
  EXPECT_NEAR(SrgbToLinear(0.5f), 0.2140f, 1e-4);
  // Input outside 0 to 1 is clamped to the ends.
  EXPECT_FLOAT_EQ(LinearToSrgb(-1), 0);
  EXPECT_FLOAT_EQ(LinearToSrgb(2), 1);
}

TEST(SceneLights, TheFirstKeyExtrasAndAmbientAreGatheredWithTheirDirections) {
  Engine engine;
  engine.scenes.Register("t", [](Scene&) {});
  engine.scenes.LoadScene("t");
  engine.scenes.ApplyPending();
  Scene& scene = *engine.scenes.activeScene();
  // Without lights: the default set, lit as before (not linear).
  SceneLighting none = GatherLighting(engine);
  EXPECT_FALSE(none.linear);
  EXPECT_EQ(none.extraCount, DefaultLighting().extraCount);

  auto add = [&](LightType type, Vec3 from, float intensity, bool shadows) {
    Light* l = scene.CreateObject("L")->AddComponent<Light>();
    l->type = type;
    l->ShineFrom(from);
    l->intensity = intensity;
    l->shadows = shadows;
    return l;
  };
  // Some of these are not of unit length, so the checks compare with their normalized forms.
  const Vec3 dirs[] = {{0.3f, -0.5f, -0.8f}, {-1, 0, 0}, {0, 1, 0.1f}, {0, -1, 0}, {0.2f, 0.1f, 1}};
  add(LightType::Directional, dirs[0], 0.5f, false);
  // The flag makes this one the key, not its place: dirs[0] was added earlier and lands in the
  // first extra slot.
  add(LightType::Directional, dirs[1], 0.25f, true);
  add(LightType::Ambient, dirs[2], 0.4f, false);
  add(LightType::Directional, dirs[3], 0.125f, false);
  add(LightType::Directional, dirs[4], 9, false);  // beyond the extras' slots
  // Disabled, so despite its flag and high intensity it must not become the key.
  add(LightType::Directional, dirs[4], 9, true)->enabled = false;
  SceneLighting s = GatherLighting(engine);
  EXPECT_TRUE(s.linear);
  auto near = [](Vec3 a, Vec3 b) { return (a - b).magnitude() < 1e-4f; };
  EXPECT_TRUE(near(s.keyDir, dirs[1].normalized()));
  EXPECT_FLOAT_EQ(s.keyColor.x, 0.25f);
  // Three enabled directional lights have no shadows, dirs[0], dirs[3] and dirs[4]; the first two
  // take the slots.
  ASSERT_EQ(s.extraCount, 2);
  EXPECT_TRUE(near(s.extraDir[0], dirs[0].normalized()));
  EXPECT_TRUE(near(s.extraDir[1], dirs[3].normalized()));
  EXPECT_FLOAT_EQ(s.extraColor[1].y, 0.125f);
  EXPECT_TRUE(near(s.up, dirs[2].normalized()));
  EXPECT_FLOAT_EQ(s.sky.z, 0.4f);
}

TEST(SceneLights, AScenePlacingLightsKeepsThemUnderItsCamerasAndOthersShareTheFirst) {
  Engine engine;
  for (const char* n : {"below", "above", "dark"}) engine.scenes.Register(n, [](Scene&) {});
  engine.scenes.LoadScene("below");
  engine.scenes.LoadScene("above", LoadSceneMode::Additive);
  engine.scenes.LoadScene("dark", LoadSceneMode::Additive);
  engine.scenes.ApplyPending();
  ASSERT_EQ(engine.scenes.scenes().size(), 3u);
  Scene& below = *engine.scenes.scenes()[0];
  Scene& above = *engine.scenes.scenes()[1];
  Scene& dark = *engine.scenes.scenes()[2];
  auto key = [](Scene& s, float intensity) {
    Light* l = s.CreateObject("Key")->AddComponent<Light>();
    l->shadows = true;
    l->intensity = intensity;
    return l;
  };
  key(below, 0.5f);
  Light* own = key(above, 2);
  EXPECT_FLOAT_EQ(GatherLighting(engine, &above).keyColor.x, 2);
  EXPECT_FLOAT_EQ(GatherLighting(engine, &below).keyColor.x, 0.5f);
  // A scene without lights of its own is lit by the first that has them.
  EXPECT_FLOAT_EQ(GatherLighting(engine, &dark).keyColor.x, 0.5f);
  EXPECT_FLOAT_EQ(GatherLighting(engine).keyColor.x, 0.5f);
  // A disabled light counts as none, so this scene now falls back to the 0.5 key of the first
  // scene.
  own->enabled = false;
  const SceneLighting s = GatherLighting(engine, &above);
  EXPECT_TRUE(s.linear);
  EXPECT_FLOAT_EQ(s.keyColor.x, 0.5f);
}
