/*
 * Checks the data side of graphics without drawing: pixel layout and whole-image operations of
 * Texture, its way through JPEG and back, and how materials are shared and looked up. Pixels are
 * stored row by row from the bottom, which the index sums in these tests rely on. Failed calls are
 * followed by a look at the old contents, which must still be there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "engine/gfx/Material.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Jpeg.h"

using namespace qh;

TEST(Texture, ArgbRawMemoryReadsAlphaRedGreenBlue) {
  Texture t(2, 2, TextureFormat::ARGB32);
  t.SetPixel32(1, 0, {10, 20, 30, 40});
  // Pixel (1, 0) is the second cell, four bytes in.
  const uint8_t* b = t.rawBytes() + 4;
  EXPECT_EQ(b[0], 40);
  EXPECT_EQ(b[1], 10);
  EXPECT_EQ(b[2], 20);
  EXPECT_EQ(b[3], 30);
  // A cell packed by hand reads back as its colour.
  const uint8_t packed[4] = {255, 1, 2, 3};
  // GetRawData counts in whole cells, not bytes: (1, 1) in a texture 2 wide is cell 1 * 2 + 1 = 3.
  std::memcpy(t.GetRawData() + 3, packed, 4);
  EXPECT_EQ(t.GetPixel32(1, 1), (Rgba32{1, 2, 3, 255}));
  std::vector<uint8_t> rgba = t.ToRGBABytes();
  // ToRGBABytes reorders the channels, so the second pixel's red is at byte 4 and its alpha at
  // byte 7.
  EXPECT_EQ(rgba[4], 10);
  EXPECT_EQ(rgba[7], 40);
  EXPECT_EQ(t.GetPixels32()[1], (Rgba32{10, 20, 30, 40}));
  t.Fill({5, 6, 7, 8});
  EXPECT_EQ(t.GetPixel(0, 0).a, 8 / 255.0f);
}

TEST(Texture, WholeArrayCallsRejectAWrongCount) {
  Texture t(3, 2);
  EXPECT_THROW(t.SetPixels32(std::vector<Rgba32>(5)), std::invalid_argument);
  EXPECT_THROW(t.SetPixels(std::vector<Rgba>(7)), std::invalid_argument);
  // Neither rejected call wrote anything: the pixel still has the opaque white of a new texture.
  EXPECT_EQ(t.GetPixel32(0, 0), (Rgba32{255, 255, 255, 255}));
  std::vector<Rgba> p(6, Rgba{0, 1, 0, 1});
  p[5] = {1, 0, 0, 1};
  t.SetPixels(p);
  // Index 5 is row 1, column 2: 1 * 3 + 2.
  EXPECT_EQ(t.GetPixel32(2, 1), (Rgba32{255, 0, 0, 255}));
}

TEST(Texture, CropKeepsRowsFromTheBottomAndClips) {
  Texture t(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t.SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
  // Each pixel holds its own coordinates, so the copy shows where it came from. From (1, 2) a 4 x
  // 4 texture has 3 columns and 2 rows left, which cuts the 10 x 10 request down.
  auto c = t.Crop(1, 2, 10, 10);
  ASSERT_EQ(c->width(), 3);
  ASSERT_EQ(c->height(), 2);
  EXPECT_EQ(c->GetPixel32(0, 0), (Rgba32{1, 2, 0, 255}));
  EXPECT_EQ(c->GetPixel32(2, 1), (Rgba32{3, 3, 0, 255}));
}

TEST(Texture, BilinearResizeOfAGradient) {
  Texture t(2, 1);
  t.SetPixel32(0, 0, {0, 0, 0, 255});
  t.SetPixel32(1, 0, {200, 0, 0, 255});
  // Pixel centres are matched: new pixel 1 lies at 1.5 * 2 / 4 - 0.5 = 0.25 of the way from 0 to
  // 200, hence 50. The outer two fall beyond the old centres and take the edge values.
  t.ResizeBilinear(4, 1);
  ASSERT_EQ(t.width(), 4);
  EXPECT_EQ(t.GetPixel32(0, 0).r, 0);
  EXPECT_EQ(t.GetPixel32(1, 0).r, 50);
  EXPECT_EQ(t.GetPixel32(2, 0).r, 150);
  EXPECT_EQ(t.GetPixel32(3, 0).r, 200);
}

TEST(Texture, JpegRoundTripKeepsTheBottomRowAtTheBottom) {
  Texture t(16, 16, TextureFormat::ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) t.SetPixel32(x, y, y < 8 ? Rgba32{220, 30, 30, 255} : Rgba32{30, 30, 220, 255});
  std::vector<uint8_t> jpg = t.EncodeToJPG();
  ASSERT_GT(jpg.size(), 2u);
  // FF D8 is the marker that opens a JPEG stream.
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
  Texture back(1, 1);
  ASSERT_TRUE(back.LoadImage(std::string(jpg.begin(), jpg.end())));
  ASSERT_EQ(back.width(), 16);
  // Rows 1 and 14 lie well inside the red and blue halves, and the loose limit leaves room for
  // lossy compression.
  EXPECT_GT(back.GetPixel32(3, 1).r, 180);
  EXPECT_GT(back.GetPixel32(3, 14).b, 180);
}

TEST(Texture, BadJpegLeavesTheTextureAlone) {
  Texture t(3, 3);
  t.SetPixel32(0, 0, {1, 2, 3, 4});
  uint64_t v = t.version();
  EXPECT_FALSE(t.LoadImage("not a picture"));
  EXPECT_EQ(t.width(), 3);
  EXPECT_EQ(t.GetPixel32(0, 0), (Rgba32{1, 2, 3, 4}));
  // A failed load must not count as a change either, so the version stays as it was after
  // SetPixel32.
  EXPECT_EQ(t.version(), v);
  EXPECT_THROW(Jpeg::Encode(nullptr, 4, 4), JpegError);
}

// A few hundred bytes may claim a picture of 65500 x 65500: the decoder refuses a size past
// the largest picture the game writes before it asks for the memory.
TEST(Texture, JpegClaimingAnAbsurdSizeIsRefusedBeforeAnyAllocation) {
  Texture small(16, 16);
  small.Fill({90, 120, 150, 255});
  std::vector<uint8_t> jpg = small.EncodeToJPG();
  // The frame header (SOF0, FFC0): length, precision, then height and width, big-endian.
  size_t sof = 0;
  // Starts behind the two-byte opening marker; the bound keeps the height and width bytes, up to
  // sof + 8, inside the file.
  for (size_t i = 2; i + 8 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0) {
      sof = i;
      break;
    }
  ASSERT_NE(sof, 0u);
  for (int side : {9000, 65500}) {
    SCOPED_TRACE(side);
    std::vector<uint8_t> claimed = jpg;
    // Marker, length and precision take 5 bytes, so height is at 5 and width at 7. A side of 9000
    // is written as 35, 40, since 35 * 256 + 40 = 9000.
    for (size_t at : {sof + 5, sof + 7}) {
      claimed[at] = static_cast<uint8_t>(side >> 8);
      claimed[at + 1] = static_cast<uint8_t>(side & 0xFF);
    }
    try {
      Jpeg::Decode(claimed.data(), claimed.size());
      ADD_FAILURE() << "decoded";
    } catch (const JpegError& e) {
      // The message is checked as well, because damaged data could raise the same error type for
      // another reason.
      EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
    }
    Texture t(3, 3);
    // LoadImage reports the same refusal as false and keeps the old 3 x 3 picture.
    EXPECT_FALSE(t.LoadImage(std::string(claimed.begin(), claimed.end())));
    EXPECT_EQ(t.width(), 3);
  }
}

TEST(MeshRenderer, OwnCopyLeavesTheSharedMaterialAlone) {
  auto shared = std::make_shared<Material>();
  MeshRenderer a, b;
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);
  EXPECT_EQ(a.drawnMaterial(), shared);
  // The first call to material() gives the renderer its own copy, and later calls return that same
  // one. Asking for drawnMaterial() above did not make a copy.
  MaterialPtr own = a.material();
  own->color = {1, 0, 0, 1};
  EXPECT_NE(own, shared);
  EXPECT_EQ(a.material(), own);
  EXPECT_EQ(a.drawnMaterial(), own);
  EXPECT_EQ(shared->color, Rgba::white());
  EXPECT_EQ(b.drawnMaterial(), shared);
  a.SetMaterial(shared);  // a new assignment drops the copy
  EXPECT_EQ(a.drawnMaterial(), shared);
}

TEST(Material, MainTexIsTheMainTexture) {
  Material m;
  auto t = std::make_shared<Texture>(1, 1);
  m.SetTexture(MaterialProperty::MainTex, t);
  EXPECT_EQ(m.mainTexture, t);
  // The field, the property constant and the name all reach one texture; a property that was never
  // set gives null.
  EXPECT_EQ(m.GetTexture("_MainTex"), t);
  EXPECT_EQ(m.GetTexture(MaterialProperty::DetailAlbedoMap), nullptr);
}
