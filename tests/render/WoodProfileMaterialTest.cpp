// A profile picks its material by number among the scene's "WoodMaterialNN" objects, and the
// piece's renderer redraws it in the new material.
#include <gtest/gtest.h>

#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "profile/WoodProfile.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer.h"
#include "support/SceneFixture.h"

namespace qh {
namespace {

// The scene owns both objects, so the pointers are plain. The piece has no renderer here; tests
// that need redrawing add one.
struct MaterialFixture : qh::testing::SceneFixture {
  SceneObject* piece = nullptr;
  WoodProfile* profile = nullptr;

  void SetUp() override {
    SceneFixture::SetUp();
    piece = scene->CreateObject("Form");
    profile = piece->AddComponent<WoodProfile>();
  }
};

// Number 7 is looked up as "WoodMaterial07". The other objects each fail in their own way: 08 is
// inactive, 09 has no material component, and 70 does not exist.
TEST_F(MaterialFixture, LookupByTwoDigitNameRedrawsThePiece) {
  auto* meshRenderer = piece->AddComponent<MeshRenderer>();
  piece->AddComponent<MeshFilter>();
  piece->AddComponent<WoodProfileRenderer>()->profile = profile;
  auto* m7 = scene->CreateObject("WoodMaterial07")->AddComponent<WoodMaterial>();
  m7->Material = std::make_shared<Material>();
  SceneObject* hidden = scene->CreateObject("WoodMaterial08");
  hidden->AddComponent<WoodMaterial>();
  hidden->SetActive(false);
  scene->CreateObject("WoodMaterial09");  // no material component
  engine.Frame(0.02f);                    // the renderer starts and listens

  EXPECT_TRUE(profile->HasMaterialNr(7));
  EXPECT_FALSE(profile->HasMaterialNr(8));
  EXPECT_TRUE(profile->SetMaterialByNr(7));
  EXPECT_EQ(profile->WoodMaterial, m7);
  EXPECT_EQ(profile->WoodMaterialNr, 7);
  EXPECT_EQ(meshRenderer->sharedMaterial(), m7->Material);  // redrawn at once, not a frame later

  // A failed lookup must leave both the material and its number as they were, so the two never
  // disagree.
  for (int nr : {8, 9, 70}) {
    EXPECT_FALSE(profile->SetMaterialByNr(nr)) << nr;
    EXPECT_EQ(profile->WoodMaterial, m7);
    EXPECT_EQ(profile->WoodMaterialNr, 7);
  }
}

// The shape gives material number, width and height. Point 6 is the far corner at full radius, so
// 8 and 1.5 put it at (8, -1.5).
TEST_F(MaterialFixture, ApplyWoodShapeKeepsSizeWhenTheMaterialIsMissing) {
  auto* m2 = scene->CreateObject("WoodMaterial02")->AddComponent<WoodMaterial>();
  profile->ApplyWoodShape({2, 8, 1.5f, std::nullopt});
  EXPECT_EQ(profile->WoodMaterial, m2);
  EXPECT_EQ(profile->Points->size(), 12u);
  EXPECT_EQ((*profile->Points)[6]->position, Vec2(8, -1.5f));

  // No object carries number 5: the new size is applied all the same, while material 2 and its
  // number stay.
  profile->ApplyWoodShape({5, 3, 1, std::string("unused")});
  EXPECT_EQ(profile->Width, 3);
  EXPECT_EQ((*profile->Points)[6]->position, Vec2(3, -1));
  EXPECT_EQ(profile->WoodMaterial, m2);
  EXPECT_EQ(profile->WoodMaterialNr, 2);
}

TEST_F(MaterialFixture, DestroyedRendererStopsListening) {
  auto* m3 = scene->CreateObject("WoodMaterial03")->AddComponent<WoodMaterial>();
  m3->Material = std::make_shared<Material>();
  // The renderer sits on another object than the profile, so destroying it leaves the profile
  // alive and still able to announce changes.
  SceneObject* other = scene->CreateObject("Other");
  other->AddComponent<MeshRenderer>();
  other->AddComponent<WoodProfileRenderer>()->profile = profile;
  engine.Frame(0.02f);
  // Confirms that a listener was there, without which the later check would prove nothing.
  EXPECT_TRUE(profile->MaterialChanged.HasListeners());
  scene->Destroy(other);
  // The listener is checked after a further frame, so it may be removed during that frame instead
  // of inside Destroy.
  engine.Frame(0.02f);
  EXPECT_FALSE(profile->MaterialChanged.HasListeners());
  EXPECT_TRUE(profile->SetMaterialByNr(3));  // no call into the destroyed renderer
}

}  // namespace
}  // namespace qh
