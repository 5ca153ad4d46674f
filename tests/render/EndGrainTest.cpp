// The piece's end faces and its finish as the GL renderer draws them: the end of a blank seen
// straight along the lathe axis, with the game's own wood materials.
#include <cmath>
#include <string>
#include <vector>

#include "support/Swings.h"

#include <gtest/gtest.h>

#include "../backend/BackendFixture.h"
#include "backend/gl/GlRenderer.h"
#include "content/wood/WoodPictures.h"
#include "engine/core/Mathf.h"
#include "profile/WoodProfile.h"
#include "render/WoodProfileRenderer.h"

using namespace qh;

namespace {

float Luma(Rgba32 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

struct EndView {
  qhtest::SceneFixture f{256, 256};
  WoodProfile* profile = nullptr;
  WoodProfileRenderer* turned = nullptr;
  static constexpr float kRadius = 1.5f;

  explicit EndView(int material) {
    AddWoodMaterials(*f.scene);
    SceneObject* piece = f.scene->CreateObject("Piece");
    // The lathe axis (x) pointing away from the camera: the end at x = 0 faces it.
    piece->transform.SetEulerAngles({0, -90, 0});
    profile = piece->AddComponent<WoodProfile>();
    profile->Width = 3;
    profile->Height = kRadius;
    piece->AddComponent<MeshFilter>();
    piece->AddComponent<MeshRenderer>();
    turned = piece->AddComponent<WoodProfileRenderer>();
    turned->profile = profile;
    turned->vertPerCircle = 64;
    f.engine.Frame(0.016f);
    EXPECT_TRUE(profile->SetMaterialByNr(material));
  }

  // Mean and spread of the brightness round circles about the axis, from 0.15 to 0.9 radii.
  // The spread leaves out the first harmonic: the light falls across the face from one side.
  struct Circles {
    std::vector<float> mean, spread;
  };
  Circles Measure(const Texture& pic) const {
    Circles c;
    const float pxPerUnit = 128.0f / (10 * std::tan(15 * Mathf::Deg2Rad));
    for (float r = 0.15f; r < 0.9f; r += 0.01f) {
      const int n = 96;
      std::vector<double> l(n);
      double mean = 0, cs = 0, sn = 0;
      for (int k = 0; k < n; ++k) {
        const float a = 2 * Mathf::PI * static_cast<float>(k) / n;
        const int x = static_cast<int>(std::lround(128 + std::cos(a) * r * kRadius * pxPerUnit));
        const int y = static_cast<int>(std::lround(128 + std::sin(a) * r * kRadius * pxPerUnit));
        l[static_cast<size_t>(k)] = Luma(pic.GetPixel32(x, y));
        mean += l[static_cast<size_t>(k)] / n;
        cs += l[static_cast<size_t>(k)] * std::cos(a) * 2 / n;
        sn += l[static_cast<size_t>(k)] * std::sin(a) * 2 / n;
      }
      // Spread of twelve sectors' means: pores and fibres average out, stripes would not.
      double sq = 0;
      const int sectors = 12, per = n / sectors;
      for (int sct = 0; sct < sectors; ++sct) {
        double rest = 0;
        for (int k = sct * per; k < (sct + 1) * per; ++k) {
          const float a = 2 * Mathf::PI * static_cast<float>(k) / n;
          rest += (l[static_cast<size_t>(k)] - mean - cs * std::cos(a) - sn * std::sin(a)) / per;
        }
        sq += rest * rest / sectors;
      }
      c.mean.push_back(static_cast<float>(mean));
      c.spread.push_back(static_cast<float>(std::sqrt(sq)));
    }
    return c;
  }
};

float Spread(const std::vector<float>& v) {
  double sum = 0, sq = 0;
  for (float x : v) {
    sum += x;
    sq += static_cast<double>(x) * x;
  }
  const double mean = sum / static_cast<double>(v.size());
  return static_cast<float>(std::sqrt(std::max(0.0, sq / static_cast<double>(v.size()) - mean * mean)));
}

}  // namespace

// End grain: the rings of the log as circles round the axis. Along a radius the brightness goes
// from ring to ring; round a circle it stays (the planar projection of the mantle would draw
// straight stripes across the end instead, bright and dark on the same circle).
TEST(EndGrain, EndFacesShowRingsRoundTheAxis) {
  QH_EGL_OR_SKIP(egl);
  for (int material : {1, 2, 3, 4, 6, 24}) {
    SCOPED_TRACE("material " + std::to_string(material));
    EndView view(material);
    TexturePtr pic = view.f.RenderToTarget(*egl, 256, 256);
    ASSERT_TRUE(pic);
    // The middle of the end is wood, not the background.
    const Rgba32 mid = pic->GetPixel32(128 + 30, 128);
    EXPECT_FALSE(qhtest::Near(mid, Rgba32::From(view.f.camera->backgroundColor), 10));
    const EndView::Circles c = view.Measure(*pic);
    float around = 0;
    for (float s : c.spread) around += s;
    around /= static_cast<float>(c.spread.size());
    const float along = Spread(c.mean);
    EXPECT_LT(around, 0.5f * along) << "round the circles " << around << ", from circle to circle " << along;
    EXPECT_GE(qh::testing::Swings(c.mean, 5, 1.5f), 6) << "rings along the radius";
  }
  EXPECT_EQ(egl->renderer().glErrorCount(), 0);
}

// The woods' satin finish lifts their lit colour by a broad highlight; resins and metals shine
// by their own gloss alone.
TEST(EndGrain, SatinSheenOnWoodsOnly) {
  QH_EGL_OR_SKIP(egl);
  for (int material : {1, 11, 16}) {
    SCOPED_TRACE("material " + std::to_string(material));
    EndView view(material);
    TexturePtr with = view.f.RenderToTarget(*egl, 256, 256);
    MaterialPtr drawn = view.profile->sceneObject()->GetComponent<MeshRenderer>()->drawnMaterial();
    ASSERT_TRUE(drawn);
    drawn->SetFloat(MaterialProperty::Sheen, 0);
    TexturePtr without = view.f.RenderToTarget(*egl, 256, 256);
    ASSERT_TRUE(with && without);
    double lift = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) lift += Luma(with->GetPixel32(x, y)) - Luma(without->GetPixel32(x, y));
    lift /= 256.0 * 256.0;
    if (FindWoodKind(material)->family == WoodFamily::Wood)
      EXPECT_GT(lift, 0.25) << "the end covers about a quarter of the picture";
    else
      EXPECT_EQ(lift, 0);
  }
}
