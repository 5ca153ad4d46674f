#include <gtest/gtest.h>

#include "engine/gfx/MeshComponents.h"
#include "painting/PaintingMaterialGenerator.h"
#include "progress/GlobalSceneController.h"
#include "render/RenderFixture.h"

namespace qh {
namespace {

// The piece of the painting scene: its renderer, the wood kind and the generator beside it.
struct GeneratorFixture : test::PieceFixture {
  PaintingMaterialGenerator* gen = nullptr;
  WoodProfileRenderer* pieceRenderer = nullptr;

  void SetUp() override {
    pieceRenderer = MakePiece();
    pieceRenderer->Painting = true;
    // An 8 x 8 wood picture with a colour per pixel, and a layer of the same size.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        wood->MainTexture->SetPixel32(x, y, {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 30), 77, 255});
    wood->PaintingMaterial->SetFloat(MaterialProperty::Glossiness, 0.35f);
    gen = piece->AddComponent<PaintingMaterialGenerator>();
    gen->woodMaterial = wood;
    gen->DetailsAlbedoSize = {8, 8};
  }
  void Frame() { engine.Frame(1.0f / 60); }
  MaterialPtr Worn() { return renderer->drawnMaterial(); }
};

TEST_F(GeneratorFixture, CreatedMaterialWearsAnEmptyLayerAsDetailMapOnTheSecondChannel) {
  MaterialPtr m = gen->CreateMaterial();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader, ShaderKind::Standard);
  EXPECT_EQ(m->mainTexture, wood->MainTexture);
  EXPECT_TRUE(m->IsKeywordEnabled("_DETAIL_MULX2"));
  EXPECT_EQ(m->GetFloat("_UVSec"), 1);
  EXPECT_FLOAT_EQ(m->GetFloat(MaterialProperty::Glossiness), 0.35f);
  TexturePtr layer = m->GetTexture(MaterialProperty::DetailAlbedoMap);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer, gen->DetailsAlbedoTexture);
  EXPECT_EQ(layer->format(), TextureFormat::ARGB32);
  EXPECT_FALSE(layer->mipChain);
  EXPECT_EQ(layer->width(), 8);
  for (Rgba32 c : layer->GetPixels32()) EXPECT_EQ(c, (Rgba32{0, 0, 0, 0}));
  // Each refresh makes a new layer.
  gen->CreateMaterial();
  EXPECT_NE(gen->DetailsAlbedoTexture, layer);
}

TEST_F(GeneratorFixture, WithoutWoodNoMaterialAndThePieceKeepsTheWoodsOwn) {
  PaintingMaterialGenerator lone;
  EXPECT_EQ(lone.CreateMaterial(), nullptr);
  // A wood kind without a picture: no material either.
  wood->MainTexture = nullptr;
  EXPECT_EQ(gen->CreateMaterial(), nullptr);
  MaterialPtr own = wood->PaintingMaterial;
  wood->RefreshTexture(false);
  EXPECT_EQ(wood->PaintingMaterial, own);
}

TEST_F(GeneratorFixture, SceneStartCopiesTheWoodIntoTheLayerThePieceWears) {
  Frame();
  ASSERT_TRUE(gen->DetailsAlbedoTexture);
  EXPECT_EQ(gen->mr, renderer);
  MaterialPtr m = Worn();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->mainTexture, gen->DetailsAlbedoTexture);
  EXPECT_EQ(m->GetTexture(MaterialProperty::DetailAlbedoMap), gen->DetailsAlbedoTexture);
  EXPECT_EQ(gen->DetailsAlbedoTexture->GetPixel32(5, 3), wood->MainTexture->GetPixel32(5, 3));
  EXPECT_EQ(GlobalSceneController::Get().PaintedTexture, gen->DetailsAlbedoTexture);
  // A band changes the layer, not the wood picture.
  gen->DrawHorizontalLine(0.5f, 0.25f, {1, 0, 0, 0.7f});
  EXPECT_GT(gen->DetailsAlbedoTexture->GetPixel32(4, 0).r, wood->MainTexture->GetPixel32(4, 0).r);
  EXPECT_EQ(wood->MainTexture->GetPixel32(4, 0).r, 120);
  EXPECT_EQ(gen->DetailsAlbedoTexture->GetPixel32(3, 0), wood->MainTexture->GetPixel32(3, 0));
}

TEST_F(GeneratorFixture, ReenteringContinuesThePaintingInProgress) {
  auto earlier = std::make_shared<Texture>(8, 8, TextureFormat::ARGB32, false);
  earlier->Fill({9, 99, 199, 255});
  GlobalSceneController::Get().PaintedTexture = earlier;
  Frame();
  EXPECT_EQ(gen->DetailsAlbedoTexture->GetPixel32(2, 2), (Rgba32{9, 99, 199, 255}));
  EXPECT_NE(gen->DetailsAlbedoTexture, earlier) << "painting goes on in a new layer";
  EXPECT_EQ(GlobalSceneController::Get().PaintedTexture, gen->DetailsAlbedoTexture);
}

TEST_F(GeneratorFixture, HandedOverLayerIsWornByTheFinishedPiece) {
  Frame();
  gen->DrawHorizontalLine(0, 0.5f, {0, 0, 1, 1});
  gen->SetPaintingMaterialRepresentation();
  auto& rep = GlobalSceneController::Get().PaintingMatRepresentation;
  ASSERT_TRUE(rep);
  TexturePtr layer = gen->DetailsAlbedoTexture;
  EXPECT_EQ(rep->mainTexture, layer);
  // The finished piece (a scene without a generator): its own copy of the ready material
  // shows the layer; the shared one keeps the wood.
  gen->woodMaterial = nullptr;
  pieceRenderer->Painting = false;
  pieceRenderer->Ready = true;
  pieceRenderer->RefreshMaterial();
  EXPECT_EQ(renderer->drawnMaterial()->mainTexture, layer);
  EXPECT_EQ(wood->ReadyMaterial->mainTexture, wood->MainTexture);
}

}  // namespace
}  // namespace qh
