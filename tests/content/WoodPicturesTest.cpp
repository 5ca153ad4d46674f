#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/Swings.h"

#include "content/wood/WoodPictures.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "render/SpeedMaterialGenerator.h"
#include "render/TextureRings.h"
#include "render/WoodProfileRenderer.h"

namespace qh {
namespace {

float Luma(Rgba32 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Mean brightness of each picture row from the pith (v = 0.5) outwards to the bark (v = 1):
// what the standard mapping shows at the top of a piece turned down to that radius.
std::vector<float> RowsFromPith(const Texture& t) {
  std::vector<float> rows;
  for (int y = t.height() / 2; y < t.height(); ++y) {
    float sum = 0;
    for (int x = 0; x < t.width(); ++x) sum += Luma(t.GetPixel32(x, y));
    rows.push_back(sum / static_cast<float>(t.width()));
  }
  return rows;
}

// How often the row brightness crosses its local average: about twice per visible ring.
int RingCrossings(const std::vector<float>& rows) {
  const int half = 6, n = static_cast<int>(rows.size());
  int crossings = 0, last = 0;
  for (int i = half; i < n - half; ++i) {
    float avg = 0;
    for (int j = i - half; j <= i + half; ++j) avg += rows[static_cast<size_t>(j)];
    avg /= 2 * half + 1;
    float diff = rows[static_cast<size_t>(i)] - avg;
    int sign = diff > 0.5f ? 1 : (diff < -0.5f ? -1 : 0);
    if (sign != 0 && last != 0 && sign != last) ++crossings;
    if (sign != 0) last = sign;
  }
  return crossings;
}

TEST(WoodPictures, EveryNumberHasAKindOfTheRightFamily) {
  for (int n = 1; n <= kWoodMaterialCount; ++n) {
    const WoodKind* k = FindWoodKind(n);
    ASSERT_NE(k, nullptr) << n;
    EXPECT_EQ(k->number, n);
    WoodFamily expect = n <= 8 || n >= 19 ? WoodFamily::Wood
                        : (n >= 11 && n <= 13) ? WoodFamily::Metal
                                               : WoodFamily::Resin;
    EXPECT_EQ(k->family, expect) << n;
  }
  for (int n : {0, -1, 25}) {
    EXPECT_EQ(FindWoodKind(n), nullptr);
    EXPECT_EQ(GenerateWoodPicture(n, 16), nullptr);
  }
}

TEST(WoodPictures, DeterministicDistinctAndRinged) {
  const int size = 256;
  std::vector<TexturePtr> pics;
  for (int n = 1; n <= kWoodMaterialCount; ++n) {
    TexturePtr a = GenerateWoodPicture(n, size), b = GenerateWoodPicture(n, size);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), size);
    ASSERT_EQ(a->height(), size);
    EXPECT_EQ(a->pixels32(), b->pixels32()) << n;
    pics.push_back(a);
  }
  for (size_t i = 0; i < pics.size(); ++i)
    for (size_t j = i + 1; j < pics.size(); ++j) {
      double diff = 0;
      const auto &p = pics[i]->pixels32(), &q = pics[j]->pixels32();
      for (size_t k = 0; k < p.size(); ++k)
        diff += std::abs(p[k].r - q[k].r) + std::abs(p[k].g - q[k].g) + std::abs(p[k].b - q[k].b);
      EXPECT_GT(diff / static_cast<double>(p.size() * 3), 15.0) << "materials " << i + 1 << " and " << j + 1;
    }
  // Woods and resins change from ring to ring as the piece gets thinner.
  for (int n = 1; n <= kWoodMaterialCount; ++n) {
    if (FindWoodKind(n)->family == WoodFamily::Metal) continue;
    int crossings = RingCrossings(RowsFromPith(*pics[static_cast<size_t>(n - 1)]));
    EXPECT_GE(crossings, FindWoodKind(n)->family == WoodFamily::Wood ? 10 : 5) << "material " << n;
  }
}

// Knots read as branches cut across, not as drilled holes: a heart that is darkest at its middle
// and lightens outwards, the branch's own rings inside, and the tree's rings crowding round it.
TEST(WoodPictures, KnotsHaveARingedHeartAndATightHalo) {
  const int size = kWoodPictureSize;
  const TexturePtr pic = GenerateWoodPicture(1, size);
  const std::vector<WoodKnot> knots = WoodKnots(1);
  ASSERT_TRUE(pic);
  ASSERT_GE(knots.size(), 2u);
  EXPECT_TRUE(WoodKnots(3).empty());
  EXPECT_TRUE(WoodKnots(0).empty());
  auto lumaAt = [&](float u, float v) {
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(size)), 0, size - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(size)), 0, size - 1);
    return Luma(pic->GetPixel32(x, y));
  };
  auto knotDistance = [](const WoodKnot& k, float u, float v) {
    return std::hypot((u - k.u) / k.radiusU, (v - k.v) / k.radiusV);
  };
  for (size_t i = 0; i < knots.size(); ++i) {
    const WoodKnot& k = knots[i];
    SCOPED_TRACE("knot " + std::to_string(i));
    // Mean brightness by distance from the heart, over pixels nearer this knot than any other.
    const int bins = 4;  // e in [0, .25), [.25, .5), [.5, .75), [.75, .95); then the wood at 3.5 .. 5
    std::vector<double> sum(bins + 1, 0), count(bins + 1, 0);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        const float e = knotDistance(k, u, v);
        if (e > 5) continue;
        bool nearest = true;
        for (size_t j = 0; j < knots.size(); ++j)
          if (j != i && knotDistance(knots[j], u, v) < 5) nearest = false;
        if (!nearest && e > 0.95f) continue;
        const int bin = e < 0.95f ? std::min(bins - 1, static_cast<int>(e / 0.25f)) : (e >= 3.5f ? bins : -1);
        if (bin < 0) continue;
        sum[static_cast<size_t>(bin)] += Luma(pic->GetPixel32(x, y));
        count[static_cast<size_t>(bin)] += 1;
      }
    std::vector<double> mean(bins + 1);
    for (int b = 0; b <= bins; ++b) {
      ASSERT_GT(count[static_cast<size_t>(b)], 0) << "bin " << b;
      mean[static_cast<size_t>(b)] = sum[static_cast<size_t>(b)] / count[static_cast<size_t>(b)];
    }
    for (int b = 1; b < bins; ++b) EXPECT_GT(mean[static_cast<size_t>(b)], mean[static_cast<size_t>(b - 1)] + 2) << "bin " << b;
    EXPECT_LT(mean[0], 0.6 * mean[bins]) << "the heart reads dark against the wood";

    // Its own rings: along the grain (where the fibres barely change) the brightness swings
    // from ring to ring on the way from the heart to the rim.
    int swings = 0;
    for (float dir : {-1.0f, 1.0f}) {
      std::vector<float> trace;
      for (float e = 0.1f; e < 0.92f; e += 0.01f) trace.push_back(lumaAt(k.u + dir * e * k.radiusU, k.v));
      swings += qh::testing::Swings(trace, 8, 6);
    }
    EXPECT_GE(swings, 4) << "rings inside the knot";

    // The halo: across the grain just outside the knot, more ring lines than the same stretch
    // of plain wood holds.
    auto linesAcross = [&](float u, float v0) {
      int lines = 0;
      for (float dir : {-1.0f, 1.0f}) {
        std::vector<float> trace;
        for (float e = 1.05f; e < 2.6f; e += 0.01f) trace.push_back(lumaAt(u, v0 + dir * e * k.radiusV));
        lines += qh::testing::Swings(trace, 10, 12);
      }
      return lines;
    };
    const int halo = linesAcross(k.u, k.v);
    float farU = -1;  // the nearest column clear of every knot
    for (float du = 0.02f; du < 1 && farU < 0; du += 0.02f)
      for (float u : {k.u - du, k.u + du}) {
        bool clear = u > 0.02f && u < 0.98f;
        for (const WoodKnot& other : knots) clear = clear && std::fabs(u - other.u) > 6 * other.radiusU;
        if (clear && farU < 0) farU = u;
      }
    ASSERT_GE(farU, 0);
    EXPECT_GE(halo, linesAcross(farU, k.v) + 3);
  }
}

struct ScenePiece : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  WoodProfile* profile = nullptr;
  WoodProfileRenderer* turned = nullptr;
  MeshRenderer* renderer = nullptr;
  void SetUp() override {
    engine.scenes.Register("t", [](Scene&) {});
    engine.scenes.LoadScene("t");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
  }
};

TEST_F(ScenePiece, MaterialObjectsMakeTheirPicturesWhenWorn) {
  WoodMaterial* first = AddWoodMaterials(*scene);
  ASSERT_NE(first, nullptr);
  for (int n = 1; n <= kWoodMaterialCount; ++n) {
    std::string name = std::string("WoodMaterial") + (n < 10 ? "0" : "") + std::to_string(n);
    SceneObject* o = scene->Find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* wm = o->GetComponent<WoodMaterial>();
    ASSERT_NE(wm, nullptr);
    EXPECT_TRUE(wm->Material && wm->PaintingMaterial && wm->ReadyMaterial && wm->TransparentMaterial);
    EXPECT_EQ(wm->RingsType, FindWoodKind(n)->rings);
  }
  SceneObject* piece = scene->CreateObject("Piece");
  profile = piece->AddComponent<WoodProfile>();
  piece->AddComponent<MeshFilter>();
  renderer = piece->AddComponent<MeshRenderer>();
  turned = piece->AddComponent<WoodProfileRenderer>();
  turned->profile = profile;
  engine.Frame(0.016f);
  ASSERT_TRUE(profile->SetMaterialByNr(13));
  auto* gold = scene->Find("WoodMaterial13")->GetComponent<WoodMaterial>();
  EXPECT_EQ(scene->Find("WoodMaterial12")->GetComponent<WoodMaterial>()->MainTexture, nullptr);  // never worn
  ASSERT_TRUE(gold->MainTexture);
  EXPECT_EQ(gold->MainTexture->width(), kWoodPictureSize);
  EXPECT_EQ(gold->MainTexture->height(), kWoodPictureSize);
  EXPECT_EQ(renderer->sharedMaterial(), gold->Material);
  EXPECT_EQ(gold->Material->mainTexture, gold->MainTexture);
  EXPECT_EQ(WoodPicture(13), gold->MainTexture);  // kept for the process

  turned->ChangeHightSpeed(true);
  ASSERT_TRUE(gold->SpeedTexture);
  EXPECT_EQ(gold->SpeedTexture->width(), 256);
  EXPECT_EQ(gold->Material->mainTexture, gold->SpeedTexture);
  EXPECT_EQ(WoodSpeedPicture(13), gold->SpeedTexture);
  SpeedMaterialGenerator gen;
  gen.BaseMaterial = std::make_shared<Material>();
  gen.BaseMaterial->mainTexture = gold->MainTexture;
  gen.TextureRings = std::make_shared<TextureRingsStandard>();
  EXPECT_EQ(gold->SpeedTexture->GetPixel32(0, 0), Rgba32::From(gen.GetColorForXY(0, 1.0f / 256)));
}

}  // namespace
}  // namespace qh
