/*
 * Checks how wood texture coordinates are computed, which material and picture a renderer gets,
 * and how the blurred speed picture is baked. Coordinates are first tested directly on the ring
 * mappings, then through the wood component, which picks a mapping by its rings type and allows
 * for the cutting orientation. The component tests share a piece built by the fixture, and calls
 * within a test build on the state left by earlier ones. The bake tests drive the generator on its
 * own with small synthetic pictures, and compare its pixels with hand-worked values, stored hashes
 * and a second, pixel-by-pixel path.
 */
#include <gtest/gtest.h>

#include <random>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/io/FileSystem.h"
#include "render/SpeedMaterialGenerator.h"
#include "render/TextureRings.h"

namespace qh::test {
namespace {

constexpr float kPi = Mathf::PI;

// One worked point: y is zero on the axis and negative towards the surface, and alpha is the angle
// around the axis in radians. The name is printed when a check fails, since all cases run in one
// loop.
struct MappingCase {
  const char* name;
  std::shared_ptr<TextureRings> rings;
  Vec2 point;
  float alpha;
  Vec2 expect;
};

TEST(GrainMappings, WorkedExamples) {
  // With W = 5 and H = 2, x = 2.5 gives u = 2.5 / 5 = 0.5, and y = -2 lies at the full radius. The
  // standard mapping leaves u free, so x = 10 gives 2, while the sine mapping holds it at 1.
  const float W = 5, H = 2;
  auto standard = std::make_shared<TextureRingsStandard>();
  auto sine = std::make_shared<TextureRingsSin>();
  auto speed = std::make_shared<TextureRingsSpeed>();
  const MappingCase cases[] = {
      {"standard top", standard, {2.5f, -2}, kPi / 2, {0.5f, 1}},
      {"standard bottom", standard, {2.5f, -2}, 3 * kPi / 2, {0.5f, 0}},
      {"standard on axis", standard, {1, 0}, 1.0f, {0.2f, 0.5f}},
      {"standard u unclamped", standard, {10, -1}, 0, {2, 0.5f}},
      {"standard v clamped", standard, {0, -4}, kPi / 2, {0, 1}},
      {"sin top", sine, {2.5f, -2}, kPi / 2, {0.5f, 0.35f}},
      {"sin bottom", sine, {2.5f, -2}, 3 * kPi / 2, {0.5f, 1}},
      {"sin u clamped", sine, {10, 0}, 0, {1, 0.5f}},
      {"sin mirrored above 1", sine, {0, -4}, 3 * kPi / 2, {0, 0.5f}},  // s = 1.5 -> 2 - 1.5
      {"speed axis", speed, {1, 0}, 2.0f, {0.2f, 0.01f}},
      {"speed surface", speed, {1, -2}, 0.3f, {0.2f, 0.99f}},
      {"speed beyond the blank", speed, {1, -4}, 0.3f, {0.2f, 0.99f}},
  };
  for (const MappingCase& c : cases) {
    // A tolerance is needed because kPi is a rounded float, so the sines at the top and bottom are
    // not exactly 1 and -1.
    Vec2 uv = c.rings->GetTextureUVs(c.point, W, H, c.alpha);
    EXPECT_NEAR(uv.x, c.expect.x, 1e-6f) << c.name;
    EXPECT_NEAR(uv.y, c.expect.y, 1e-6f) << c.name;
  }
}

using WoodMaterialTest = PieceFixture;

// The texture must stay fixed to the wood when the profile is mirrored. Index 1 gives u = 1 / 5 =
// 0.2 at first; mirrored it is 4 / 5 = 0.8, and the flip 1 - 0.8 brings back 0.2.
TEST_F(WoodMaterialTest, LeftOrientationFlipsUForBothMappings) {
  MakePiece();
  profile->ReplaceAllPoints({{0, 0}, {1, -1}, {5, 0}});  // u of (1, -1) is 0.2
  EXPECT_FLOAT_EQ(wood->GetTextureUVs(*profile, 0.5f, 1).x, 0.2f);
  EXPECT_FLOAT_EQ(wood->GetTextureHighSpeedUVs(*profile, 0.5f, 1).x, 0.2f);
  profile->ChangeOrientation(CuttingOrientation::Left);
  // Mirrored copy (4, -1) sits at index 1 again; its u 0.8 flips back to 0.2.
  EXPECT_FLOAT_EQ(wood->GetTextureUVs(*profile, 0.5f, 1).x, 0.2f);
  EXPECT_FLOAT_EQ(wood->GetTextureHighSpeedUVs(*profile, 0.5f, 1).x, 0.2f);
  // The orientation is still Left here, so this point is mirrored to x = 1 before the mapping: 1 /
  // 5 = 0.2, flipped to 1 - 0.2 = 0.8.
  profile->ReplaceAllPoints({{0, 0}, {4, -1}, {5, 0}});
  EXPECT_FLOAT_EQ(wood->GetTextureUVs(*profile, 0.5f, 1).x, 0.8f);  // orientated point (1, -1)
}

// The type is changed between calls with no refresh in between, so the mapping has to follow the
// field at each call. The same point and angle give v = 0.35 for the sine and 1 for the standard
// mapping, as in the worked table.
TEST_F(WoodMaterialTest, RingsTypeChoosesTheMapping) {
  MakePiece();
  profile->ReplaceAllPoints({{2.5f, -2}});
  wood->RingsType = RingsType::Sin;
  EXPECT_NEAR(wood->GetTextureUVs(*profile, kPi / 2, 0).y, 0.35f, 1e-6f);
  EXPECT_NE(dynamic_cast<TextureRingsSin*>(wood->GetTextureRingFromType().get()), nullptr);
  wood->RingsType = RingsType::Standard;
  EXPECT_NEAR(wood->GetTextureUVs(*profile, kPi / 2, 0).y, 1.0f, 1e-6f);
  EXPECT_NE(dynamic_cast<TextureRingsStandard*>(wood->GetTextureRingFromType().get()), nullptr);
  // For a value outside the known kinds the lookup answers null, and the coordinate call has to
  // cope with that null by returning (0, 0).
  wood->RingsType = static_cast<RingsType>(7);
  EXPECT_EQ(wood->GetTextureRingFromType(), nullptr);
  EXPECT_EQ(wood->GetTextureUVs(*profile, 1, 0), (Vec2{0, 0}));
}

// The three flags stand for high speed, painting and ready. The calls run on one component, so
// transparency switched on midway still holds for the later ones.
TEST_F(WoodMaterialTest, SetMeshRendererPicksTheSceneMaterial) {
  MakePiece();
  wood->SetMeshRenderer(renderer, false, false, false);
  EXPECT_EQ(renderer->sharedMaterial(), wood->Material);
  EXPECT_EQ(wood->Material->mainTexture, wood->MainTexture);
  EXPECT_EQ(wood->TransparentMaterial->mainTexture, wood->MainTexture);
  EXPECT_EQ(wood->PaintingMaterial->mainTexture, wood->MainTexture);

  wood->SetTransparent(true);
  wood->SetMeshRenderer(renderer, true, false, false);
  EXPECT_EQ(renderer->sharedMaterial(), wood->TransparentMaterial);
  EXPECT_EQ(wood->TransparentMaterial->mainTexture, wood->SpeedTexture);
  // The opaque material gets the blurred picture too, although the renderer is showing the
  // transparent one at this point.
  EXPECT_EQ(wood->Material->mainTexture, wood->SpeedTexture);
  EXPECT_EQ(wood->PaintingMaterial->mainTexture, wood->MainTexture);  // never the blurred one

  // Transparency is still on, so this also shows that painting outranks it.
  wood->SetMeshRenderer(renderer, false, true, false);
  EXPECT_EQ(renderer->sharedMaterial(), wood->PaintingMaterial);

  // With every flag set and transparency on, ready wins, and it keeps the sharp picture despite
  // the high speed flag.
  wood->SetMeshRenderer(renderer, true, true, true);
  EXPECT_EQ(renderer->sharedMaterial(), wood->ReadyMaterial);
  EXPECT_EQ(wood->ReadyMaterial->mainTexture, wood->MainTexture);
  EXPECT_EQ(wood->ReadyMaterial->color, (Rgba{0.78f, 0.52f, 0.35f, 1}));
}

TEST_F(WoodMaterialTest, MissingPiecesAreSkippedAndLazyPicturesAreMadeOnce) {
  MakePiece();
  wood->TransparentMaterial.reset();
  wood->ReadyMaterial.reset();
  wood->SpeedTexture.reset();
  int made = 0;
  // The provider counts its calls, which shows both when the picture is made and that it is kept
  // afterwards.
  wood->speedTextureProvider = [&] {
    ++made;
    auto t = std::make_shared<Texture>(4, 4);
    t->name = "lazy";
    return t;
  };
  wood->RefreshTexture(true);  // nothing to show yet: the material keeps its picture
  EXPECT_EQ(made, 0);
  EXPECT_EQ(wood->Material->mainTexture, nullptr);
  // Drawing at normal speed must not trigger the provider; the count stays 0 until the high speed
  // flag is passed.
  wood->SetMeshRenderer(renderer, false, false, false);
  EXPECT_EQ(made, 0);
  wood->SetMeshRenderer(renderer, true, false, false);
  wood->SetMeshRenderer(renderer, true, false, false);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(wood->Material->mainTexture->name, "lazy");
  EXPECT_EQ(renderer->sharedMaterial(), wood->Material);
}

// The field is set directly, without SetTransparent, so the renderer is updated by the start that
// runs in the first frame.
TEST_F(WoodMaterialTest, StartResetsTransparency) {
  MakePiece();
  wood->IsTransparent = true;
  engine.Frame(0.016f);
  EXPECT_FALSE(wood->IsTransparent);
  EXPECT_EQ(renderer->sharedMaterial(), wood->Material);
}

TEST_F(WoodMaterialTest, GenerateOnStartBakesAndWritesTheBlurredPicture) {
  MakePiece();
  wood->GenerateOnStart = true;
  wood->MaterialSpeedSize = {16, 8};
  // The picture's name becomes the file name of the bake, so it must match the path below.
  wood->MainTexture->name = "bake_test";
  const std::string path = FileSystem::PersistentDataPath() + "/../bake_test.jpg";
  // A file left by an earlier run would otherwise satisfy the read below even if nothing had been
  // written.
  FileSystem::Delete(path);
  Log::Capture log;
  engine.Frame(0.016f);
  ASSERT_TRUE(wood->MaterialSpeed && wood->MaterialSpeed->mainTexture);
  EXPECT_EQ(wood->MaterialSpeed->mainTexture->width(), 16);
  EXPECT_EQ(wood->MaterialSpeed->mainTexture->height(), 8);
  EXPECT_TRUE(log.Contains(path));
  // Starts at 1x1, so a size of 16x8 afterwards can only come from the decoded file.
  Texture written(1, 1);
  ASSERT_TRUE(written.LoadImage(FileSystem::ReadAllBytes(path)));
  EXPECT_EQ(written.width(), 16);
  EXPECT_EQ(written.height(), 8);

  // Nothing to blur: no file, a log line, and the old bake stays.
  TexturePtr old = wood->MaterialSpeed->mainTexture;
  FileSystem::Delete(path);
  // MainTexture is still set; the bake takes its source from the material's own picture, so
  // clearing that one is enough to leave nothing to blur.
  wood->Material->mainTexture.reset();
  wood->GenerateSpeedMaterial();
  EXPECT_EQ(wood->MaterialSpeed->mainTexture, old);
  EXPECT_FALSE(FileSystem::FileExists(path));
}

// A picture whose rows below the middle are red and from the middle up blue.
MaterialPtr SplitPicture(int size) {
  auto tex = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      tex->SetPixel32(x, y, y < size / 2 ? Rgba32{255, 0, 0, 255} : Rgba32{0, 0, 255, 255});
  auto m = std::make_shared<Material>();
  m->mainTexture = tex;
  return m;
}

TEST(SpeedBake, FirstPixelAveragesFiftySamplesOfTheFirstRing) {
  SpeedMaterialGenerator gen;
  gen.BaseMaterial = SplitPicture(256);
  gen.TextureRings = std::make_shared<TextureRingsStandard>();
  gen.MaterialSize = {256, 256};
  auto target = std::make_shared<Material>();
  gen.GenerateSpeedMaterial(target);
  ASSERT_TRUE(target->mainTexture);
  ASSERT_EQ(target->mainTexture->width(), 256);
  ASSERT_EQ(target->mainTexture->height(), 256);
  // First pixel: x = 0, y = 1/256. The ring has 50 samples: sin > 0 for 24 of them (above the
  // middle row: red), the rest land on row 128 or above (blue).
  Rgba32 first = target->mainTexture->GetPixel32(0, 0);
  // 24 / 50 * 255 = 122.4 becomes 122 and 26 / 50 * 255 = 132.6 becomes 133, so channels are
  // rounded to nearest; truncation would give 132 for blue.
  EXPECT_EQ(first, (Rgba32{122, 0, 133, 255}));
  Rgba direct = gen.GetColorForXY(0, 1.0f / 256);
  EXPECT_NEAR(direct.r, 0.48f, 1e-5f);
  EXPECT_NEAR(direct.b, 0.52f, 1e-5f);
  EXPECT_EQ(direct.a, 1.0f);
}

TEST(SpeedBake, PixelsUseAccumulatedCoordinates) {
  // A picture whose red channel is the column: the bake's u follows x = c / W'.
  auto tex = std::make_shared<Texture>(64, 64);
  // Four per column keeps the red channel within a byte: column 63 gives 252.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) tex->SetPixel32(x, y, Rgba32{static_cast<uint8_t>(x * 4), 0, 0, 255});
  SpeedMaterialGenerator gen;
  gen.BaseMaterial = std::make_shared<Material>();
  gen.BaseMaterial->mainTexture = tex;
  gen.TextureRings = std::make_shared<TextureRingsStandard>();
  gen.MaterialSize = {16, 8};
  TexturePtr out = gen.Bake();
  ASSERT_TRUE(out);
  EXPECT_EQ(out->width(), 16);
  EXPECT_EQ(out->height(), 8);
  // Adding 1/16 is exact in binary, so the sum has no drift. For c = 5, x = 0.3125, the column is
  // 20 and red is 80; the samples of a ring share one u, so averaging leaves that value unchanged.
  float x = 0;
  for (int c = 0; c < 16; ++c) {
    int col = static_cast<int>(x * 64);
    EXPECT_EQ(out->GetPixel32(c, 3).r, static_cast<uint8_t>(col * 4)) << c;
    x += 1.0f / 16;
  }
  gen.BaseMaterial->mainTexture.reset();
  EXPECT_EQ(gen.Bake(), nullptr);
}

// Noise pictures: every texel differs, so a sample read from the wrong place shows.
TexturePtr NoisePicture(int w, int h, TextureFormat format, unsigned seed) {
  auto t = std::make_shared<Texture>(w, h, format);
  // The standard fixes this generator's sequence for a given seed, so the pictures are the same on
  // every platform. The stored hashes rely on that and on the row-by-row drawing order.
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t v = rng();
      t->SetPixel32(x, y, Rgba32{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    }
  return t;
}

TextureRingsPtr Mapping(int kind) {
  if (kind == 0) return std::make_shared<TextureRingsStandard>();
  if (kind == 1) return std::make_shared<TextureRingsSin>();
  return std::make_shared<TextureRingsSpeed>();
}

// Folds each channel in by xor and a wrapping multiply, so the result depends on pixel and channel
// order. Changing either, or the constants, invalidates the stored hashes.
uint64_t PixelHash(const Texture& t) {
  uint64_t h = 1469598103934665603ull;
  for (Rgba32 c : t.GetPixels32())
    for (uint8_t b : {c.r, c.g, c.b, c.a}) {
      h ^= b;
      h *= 1099511628211ull;
    }
  return h;
}

// The ring average pixel by pixel, through the overridable colour of one ring.
struct PixelByPixel : SpeedMaterialGenerator {
  // Forwards unchanged, so a difference from the base generator's bake comes from the path taken,
  // not from another colour formula.
  Rgba GetColorForXY(float x, float y) override { return SpeedMaterialGenerator::GetColorForXY(x, y); }
};

// Pictures baked before the bake went table-driven, kept as their hashes.
TEST(SpeedBake, PixelsAreThoseOfTheEarlierBake) {
  struct Case {
    unsigned seed;
    int mapping, w, h;
    uint64_t hash;
  } cases[] = {
      {1, 0, 128, 128, 0xf9ab6665da686ec4ull},
      {1, 0, 37, 23, 0x7f5600ee86a32b12ull},
      {1, 1, 128, 128, 0x84d09f2ec4af0607ull},
      {1, 1, 37, 23, 0x9b7213f647d47379ull},
      {1, 2, 128, 128, 0x4edd751246303b83ull},
      {1, 2, 37, 23, 0x50bf486de5dda256ull},
      {2, 0, 128, 128, 0x2d30c3b23711d507ull},
      {2, 0, 37, 23, 0x02f2f7e79ce42aacull},
      {2, 1, 128, 128, 0xb90cdc6531a1dbf4ull},
      {2, 1, 37, 23, 0x4837b6b7ada7959eull},
      {2, 2, 128, 128, 0x84382c2565a03a83ull},
      {2, 2, 37, 23, 0xb22b135e58f6f5c5ull},
  };
  for (const Case& c : cases) {
    SpeedMaterialGenerator gen;
    gen.BaseMaterial = std::make_shared<Material>();
    // Seed 1 means the large square picture and seed 2 the small uneven one in the other channel
    // order. Sizes such as 37x23 have steps that a float cannot hold exactly, so a change in how
    // coordinates are summed can show.
    gen.BaseMaterial->mainTexture = c.seed == 1 ? NoisePicture(512, 512, TextureFormat::RGBA32, 1)
                                                : NoisePicture(97, 61, TextureFormat::ARGB32, 2);
    gen.TextureRings = Mapping(c.mapping);
    gen.MaterialSize = {c.w, c.h};
    TexturePtr out = gen.Bake();
    ASSERT_TRUE(out);
    EXPECT_EQ(PixelHash(*out), c.hash) << c.seed << " " << c.mapping << " " << c.w << "x" << c.h;
  }
}

// The table-driven bake against the plain average, over random pictures, sizes and mappings.
TEST(SpeedBake, TablesGiveThePixelsOfThePlainAverage) {
  std::mt19937 rng(9);
  for (int i = 0; i < 12; ++i) {
    // Adding 1 keeps every size above zero. The fixed seed makes the same twelve cases come up on
    // each run.
    const int bw = 1 + static_cast<int>(rng() % 300), bh = 1 + static_cast<int>(rng() % 300);
    const TexturePtr picture = NoisePicture(bw, bh, i % 3 ? TextureFormat::RGBA32 : TextureFormat::ARGB32, rng());
    const int w = 1 + static_cast<int>(rng() % 90), h = 1 + static_cast<int>(rng() % 90);
    SpeedMaterialGenerator fast;
    PixelByPixel plain;
    for (SpeedMaterialGenerator* g : {&fast, static_cast<SpeedMaterialGenerator*>(&plain)}) {
      g->BaseMaterial = std::make_shared<Material>();
      g->BaseMaterial->mainTexture = picture;
      g->TextureRings = Mapping(i % 3);
      g->MaterialSize = {w, h};
    }
    TexturePtr a = fast.Bake(), b = plain.Bake();
    ASSERT_TRUE(a && b);
    // Compared without tolerance: the tables must reproduce the plain average to the last bit of
    // each byte.
    EXPECT_EQ(a->GetPixels32(), b->GetPixels32()) << i << ": " << bw << "x" << bh << " -> " << w << "x" << h;
  }
}

}  // namespace
}  // namespace qh::test
