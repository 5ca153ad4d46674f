/*
 * Checks GradeColor by changing one profile control at a time against a neutral profile, over
 * random colours and a few fixed ones, then checks that a registered profile can be looked up by
 * name.
 */
#include "engine/gfx/PostProcessProfile.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"

using namespace qh;

namespace {

TEST(PostProcessProfile, NeutralGradingLeavesColoursAloneAndEachControlActsItsWay) {
  PostProcessProfile neutral;
  // A default profile has tone mapping on, which the tone profile below relies on; left on here,
  // it would keep colours from passing through unchanged.
  neutral.toneMapping = false;
  Random rnd(5);
  for (int i = 0; i < 200; ++i) {
    Rgba c{rnd.value(), rnd.value(), rnd.value(), 1};
    Rgba g = GradeColor(neutral, c);
    EXPECT_NEAR(g.r, c.r, 1e-5f);
    EXPECT_NEAR(g.g, c.g, 1e-5f);
    EXPECT_NEAR(g.b, c.b, 1e-5f);
    // No saturation: grey of the same luminance.
    PostProcessProfile grey = neutral;
    grey.saturation = 0;
    Rgba q = GradeColor(grey, c);
    EXPECT_NEAR(q.r, q.g, 1e-5f);
    EXPECT_NEAR(q.g, q.b, 1e-5f);
    // Tone mapping keeps the order of brightness and stays inside 0 … 1, even far above white.
    PostProcessProfile tone;
    // Equal channels let red alone stand for brightness in the comparison.
    Rgba a = GradeColor(tone, {c.r * 8, c.r * 8, c.r * 8, 1}), b = GradeColor(tone, {c.g * 8, c.g * 8, c.g * 8, 1});
    if (c.r < c.g) EXPECT_LE(a.r, b.r);
    else EXPECT_GE(a.r, b.r);
    EXPECT_LE(a.r, 1);
    EXPECT_GE(a.r, 0);
  }
  PostProcessProfile brighter = neutral;
  brighter.exposure = 1;
  // Exposure 1 doubles the colour: green 0.3 becomes 0.6.
  EXPECT_NEAR(GradeColor(brighter, {0.2f, 0.3f, 0.1f, 1}).g, 0.6f, 1e-5f);
  PostProcessProfile warm = neutral;
  warm.temperature = 1;
  // The input is grey, so red exceeding blue can come only from the temperature.
  Rgba w = GradeColor(warm, {0.5f, 0.5f, 0.5f, 1});
  EXPECT_GT(w.r, w.b);
}

TEST(PostProcessProfile, ProfilesAreFoundByTheirNames) {
  PostProcessProfile p;
  p.vignetteIntensity = 0.4f;
  PostProcessProfiles::Register("TestLook", p);
  ASSERT_NE(PostProcessProfiles::Find("TestLook"), nullptr);
  EXPECT_EQ(*PostProcessProfiles::Find("TestLook"), p);
  EXPECT_EQ(PostProcessProfiles::Find(""), nullptr);
  EXPECT_EQ(PostProcessProfiles::Find("NoSuchLook"), nullptr);
}

}  // namespace
