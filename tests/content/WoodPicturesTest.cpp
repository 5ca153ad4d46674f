#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
