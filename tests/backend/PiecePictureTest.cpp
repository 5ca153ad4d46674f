// The piece as the command-line tool renders it: offscreen, with its wood's grain.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "backend/gl/GlRenderer.h"
#include "backend/null/NullRenderBackend.h"
#include "progress/WoodProfileRepresentation.h"
#include "engine/gfx/Light.h"
#include "scenes/PiecePicture.h"
#include "scenes/PieceShowcase.h"

using namespace qh;

namespace {

// A turned piece made in code: a bead between two coves on a blank of radius 1.5.
WoodProfileRepresentation Project(int material) {
  WoodProfileRepresentation p;
  p.MaterialNumber = material;
  p.Width = 6;
  p.Height = 1.5f;
  p.Points = {{0, 0}, {0, -1.5f}, {1, -1.5f}, {2, -0.8f}, {3, -1.4f}, {4, -0.8f}, {5, -1.5f}, {6, -1.5f}, {6, 0}};
  p.Name = "Test";
  return p;
}

}  // namespace

TEST(PiecePicture, EglPictureShowsThePieceWithItsGrain) {
  QH_EGL_OR_SKIP(egl);
  std::string err;
  TexturePtr pic = RenderPiecePicture(*egl, Project(2), 320, 220, err);
  ASSERT_TRUE(pic) << err;
  EXPECT_EQ(pic->width(), 320);
  EXPECT_EQ(pic->height(), 220);
  // The piece sits in the middle of the picture: wood there, warm and not the backdrop.
  Rgba32 c = pic->GetPixel32(160, 110);
  EXPECT_GT(c.r, c.b + 20) << int(c.r) << " " << int(c.g) << " " << int(c.b);
  // Grain: the colour along the middle row of the piece varies, as rings and figure do.
  double sum = 0, sq = 0;
  int n = 0;
  for (int x = 100; x < 220; ++x)
    for (int y = 100; y < 120; ++y) {
      Rgba32 p = pic->GetPixel32(x, y);
      double l = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
      sum += l;
      sq += l * l;
      ++n;
    }
  double mean = sum / n, sd = std::sqrt(sq / n - mean * mean);
  EXPECT_GT(sd, 4.0) << "mean " << mean;
  // A different wood gives a different picture of the same piece.
  TexturePtr other = RenderPiecePicture(*egl, Project(7), 320, 220, err);
  ASSERT_TRUE(other) << err;
  Rgba32 o = other->GetPixel32(160, 110);
  EXPECT_GT(std::abs(o.r - c.r) + std::abs(o.g - c.g) + std::abs(o.b - c.b), 20);
  EXPECT_EQ(egl->renderer().glErrorCount(), 0);
}

// The piece stands in the lit studio of the later scenes: its own key, fill and rim (lit in
// linear light), shading that rounds it from the key's side to the underside, and a backdrop
// that is the lit sweep, darker where it curves away from the key, not one flat colour.
TEST(PiecePicture, PieceStandsInALitStudio) {
  {
    Engine engine;
    engine.scenes.Register("S", [](Scene& scene) { BuildPieceShowcase(scene); });
    engine.scenes.LoadScene("S");
    engine.scenes.ApplyPending();
    const SceneLighting li = GatherLighting(engine);
    EXPECT_TRUE(li.linear);
    EXPECT_EQ(li.extraCount, 2);
    EXPECT_GT(li.keyDir.y, 0.3f) << "the key comes from above";
  }
  QH_EGL_OR_SKIP(egl);
  std::string err;
  TexturePtr pic = RenderPiecePicture(*egl, Project(2), 320, 220, err);
  ASSERT_TRUE(pic) << err;
  auto luma = [&](int x, int y) {
    Rgba32 p = pic->GetPixel32(x, y);
    return 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
  };
  auto band = [&](int x0, int x1, int y0, int y1) {
    double s = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) s += luma(x, y);
    return s / ((x1 - x0) * (y1 - y0));
  };
  // Under the lathe only the sweep shows: light, where the workshop's planks were dark.
  EXPECT_GT(band(0, 320, 0, 20), 90);
  // Across the piece (rows 88 to 142) the key's side is lit well above the shaded side.
  double lo = 1e9, hi = 0;
  for (int y = 88; y < 142; y += 6) {
    const double b = band(150, 170, y, y + 6);
    lo = std::min(lo, b), hi = std::max(hi, b);
  }
  EXPECT_GT(hi - lo, 25) << lo << " .. " << hi;
  EXPECT_LT(hi, 235) << "the lit side is not blown out";
  EXPECT_EQ(egl->renderer().glErrorCount(), 0);
}

TEST(PiecePicture, RefusesPicturesWithoutThePiece) {
  std::string err;
  NullRenderBackend null;
  // The null renderer draws nothing: that must be an error, not an empty picture.
  EXPECT_FALSE(RenderPiecePicture(null, Project(1), 64, 48, err));
  EXPECT_NE(err.find("did not appear"), std::string::npos) << err;
  EXPECT_FALSE(RenderPiecePicture(null, Project(99), 64, 48, err));
  EXPECT_NE(err.find("material number 99"), std::string::npos) << err;
  WoodProfileRepresentation empty = Project(1);
  empty.Points.clear();
  EXPECT_FALSE(RenderPiecePicture(null, empty, 64, 48, err));
  EXPECT_NE(err.find("no profile"), std::string::npos) << err;
}
