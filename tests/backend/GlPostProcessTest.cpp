// Post-processing drawn by the GL renderer: a camera naming a look is graded as the look says,
// one naming no look (or an unknown one) is drawn as it is.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "engine/gfx/PostProcessProfile.h"

using namespace qh;
using qhtest::Near;

namespace {

// A flat mid-grey quad over the whole view: every pixel starts the same.
struct GreyView {
  qhtest::SceneFixture f;
  GreyView() {
    f.AddMesh("quad", qhtest::Quad(20), qhtest::Flat({0.5f, 0.5f, 0.5f, 1}));
  }
  TexturePtr Render(RenderBackend& b, const std::string& look) {
    f.camera->postProcessProfile = look;
    return f.RenderToTarget(b, 96, 64, 4);
  }
};

TEST(GlPostProcess, EachControlOfALookChangesThePictureItsWay) {
  QH_EGL_OR_SKIP(egl);
  GreyView v;
  TexturePtr plain = v.Render(*egl, "");
  ASSERT_TRUE(plain);
  const Rgba32 grey = plain->GetPixel32(48, 32);
  EXPECT_TRUE(Near(plain->GetPixel32(1, 1), grey, 3));
  EXPECT_TRUE(Near(v.Render(*egl, "NoSuchLook")->GetPixel32(48, 32), grey, 2));

  PostProcessProfile neutral;
  neutral.toneMapping = false;
  PostProcessProfiles::Register("TestNeutral", neutral);
  EXPECT_TRUE(Near(v.Render(*egl, "TestNeutral")->GetPixel32(48, 32), grey, 3));

  PostProcessProfile bright = neutral;
  bright.exposure = 1;
  PostProcessProfiles::Register("TestBright", bright);
  const Rgba32 b = v.Render(*egl, "TestBright")->GetPixel32(48, 32);
  EXPECT_NEAR(b.r, std::min(255, grey.r * 2), 6);

  PostProcessProfile vignette = neutral;
  vignette.vignetteIntensity = 1;
  vignette.vignetteSmoothness = 0.5f;
  PostProcessProfiles::Register("TestVignette", vignette);
  TexturePtr vg = v.Render(*egl, "TestVignette");
  EXPECT_TRUE(Near(vg->GetPixel32(48, 32), grey, 4));  // the middle keeps its colour
  EXPECT_LT(vg->GetPixel32(1, 1).r, grey.r / 2);        // the corners go dark

  PostProcessProfile warm = neutral;
  warm.temperature = 1;
  PostProcessProfiles::Register("TestWarm", warm);
  const Rgba32 w = v.Render(*egl, "TestWarm")->GetPixel32(48, 32);
  EXPECT_GT(w.r, w.b + 20);

  // The renderer's grading follows the reference computation on the CPU.
  PostProcessProfile graded;
  graded.exposure = 0.4f;
  graded.contrast = 1.2f;
  graded.saturation = 0.8f;
  graded.lift = {0.05f, 0.02f, 0, 1};
  graded.temperature = 0.3f;
  PostProcessProfiles::Register("TestGraded", graded);
  const Rgba32 g = v.Render(*egl, "TestGraded")->GetPixel32(48, 32);
  const Rgba in = plain->GetPixel(48, 32);
  const Rgba want = GradeColor(graded, in);
  EXPECT_TRUE(Near(g, Rgba32::From(want), 6)) << int(g.r) << "," << int(g.g) << "," << int(g.b);
}

TEST(GlPostProcess, BloomSpreadsLightOnlyAroundWhatIsBrighterThanTheThreshold) {
  QH_EGL_OR_SKIP(egl);
  qhtest::SceneFixture f;
  f.camera->backgroundColor = {0, 0, 0, 1};
  // A small unlit square three times brighter than white in the middle of a black view.
  auto glow = qhtest::Flat({3, 3, 3, 1});
  f.AddMesh("glow", qhtest::Quad(0.6f), glow);
  PostProcessProfile p;
  p.toneMapping = false;
  p.bloomThreshold = 1;
  p.bloomIntensity = 1;
  p.bloomRadius = 2;
  PostProcessProfiles::Register("TestBloom", p);
  f.camera->postProcessProfile = "TestBloom";
  TexturePtr with = f.RenderToTarget(*egl, 128, 128, 1);
  p.bloomIntensity = 0;
  PostProcessProfiles::Register("TestBloom", p);
  TexturePtr without = f.RenderToTarget(*egl, 128, 128, 1);
  ASSERT_TRUE(with && without);
  // Beside the square: lit by the bloom, black without it; far away black in both.
  int besideX = -1;
  for (int x = 64; x < 128; ++x)
    if (without->GetPixel32(x, 64).r < 5) {
      besideX = x + 3;
      break;
    }
  ASSERT_GT(besideX, 0);
  EXPECT_GT(with->GetPixel32(besideX, 64).r, 15);
  EXPECT_LT(without->GetPixel32(besideX, 64).r, 5);
  EXPECT_LT(with->GetPixel32(2, 2).r, 5);
}

}  // namespace
