/*
 * Checks the arithmetic of painting on a texture: packing a colour, mixing it into a rectangle and
 * stamping a pattern. The first tests use small layers whose results can be worked out by hand,
 * and a randomised one compares the bytes with the formula. The last two groups go through the
 * generator on a 1024 x 1024 layer, where positions and widths given as fractions become columns,
 * and the band tests also check which region is marked as changed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/gfx/Texture.h"
#include "painting/PaintingMaterialGenerator.h"
#include "painting/TexturePainting.h"

namespace qh {
namespace {

// Bytes of the layer's cell at (x, y) in memory order (alpha, red, green, blue).
struct Cell {
  uint8_t a, r, g, b;
};
// Cells lie row by row, so (1, 2) in a layer 8 wide is cell 17. The coordinates are not checked
// and must lie inside the texture.
Cell CellAt(const Texture& t, int x, int y) {
  Cell c;
  std::memcpy(&c, &t.GetRawData()[x + y * t.width()], 4);
  return c;
}

TexturePtr Layer(int w, int h, Rgba32 fill) {
  auto t = std::make_shared<Texture>(w, h, TextureFormat::ARGB32, false);
  t->Fill(fill);
  return t;
}

TEST(TexturePainting, ColourPacksAsArgbBytesTruncated) {
  Rgba32 cell = TexturePainting::ColorToRgba32({1, 0.5f, 0, 0.7f});
  uint8_t bytes[4];
  std::memcpy(bytes, &cell, 4);
  EXPECT_EQ(bytes[0], 178);  // alpha: 0.7 * 255 = 178.49...
  EXPECT_EQ(bytes[1], 255);
  EXPECT_EQ(bytes[2], 127);  // 127.5 truncated
  EXPECT_EQ(bytes[3], 0);
  // Out of range channels stay bytes.
  cell = TexturePainting::ColorToRgba32({2, -1, 0, 1});
  std::memcpy(bytes, &cell, 4);
  EXPECT_EQ(bytes[1], 255);
  EXPECT_EQ(bytes[2], 0);
}

TEST(TexturePainting, MixColourLaysBOverAAndAddsAlphas) {
  // The last argument is the weight of the second colour: red goes from 1 towards 0 by a quarter
  // and gives 0.75. Alpha ignores the weight and is the plain sum, 0.25 + 0.5.
  Rgba m = TexturePainting::GetMixColor({1, 0, 0.5f, 0.25f}, {0, 1, 0.5f, 0.5f}, 0.25f);
  EXPECT_FLOAT_EQ(m.r, 0.75f);
  EXPECT_FLOAT_EQ(m.g, 0.25f);
  EXPECT_FLOAT_EQ(m.b, 0.5f);
  EXPECT_FLOAT_EQ(m.a, 0.75f);
}

TEST(TexturePainting, BandMixesEveryByteByTheColoursAlpha) {
  // Over red 200 / green 0: black pulls 200 to 60, white pulls 0 to 178.
  auto t = Layer(8, 4, {200, 0, 200, 0});
  TexturePainting p(t);
  // The arguments are x, y, width and height, so columns 0 to 3 are painted and column 4 is the
  // first one left alone.
  p.DrawRectangle(0, 0, 4, 4, {0, 1, 0, 0.7f}, true);
  Cell c = CellAt(*t, 1, 2);
  EXPECT_EQ(c.r, 60);
  EXPECT_EQ(c.g, 178);
  EXPECT_EQ(c.b, 60);
  EXPECT_EQ(c.a, 124);  // 0 + 178 * 0.7
  Cell outside = CellAt(*t, 4, 2);
  EXPECT_EQ(outside.r, 200);
  EXPECT_EQ(outside.a, 0);
  // Without mixing the packed colour is stored as it is.
  p.DrawRectangle(4, 0, 2, 4, {0, 1, 0, 0.7f}, false);
  c = CellAt(*t, 5, 0);
  EXPECT_EQ(c.a, 178);
  EXPECT_EQ(c.g, 255);
  EXPECT_EQ(c.r, 0);
}

TEST(TexturePainting, MixedBytesMatchTheFormulaAndSaturateTowardsTheColour) {
  // A fixed seed gives the same sequence on each run, so a failing width and trial can be
  // repeated.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_real_distribution<float> unit(0, 1);
  // Widths below and above the vector blocks, odd ones leaving tails.
  for (int width : {1, 3, 4, 5, 8, 9, 13, 51}) {
    for (int trial = 0; trial < 40; ++trial) {
      Rgba col{unit(rng), unit(rng), unit(rng), unit(rng)};
      // The first two trials pin the alpha: 0.7 as in the hand-worked cases, and 1, where one
      // stroke must reach the colour exactly.
      if (trial == 0) col.a = 0.7f;
      if (trial == 1) col.a = 1;
      // Two extra columns and one extra row form a border on the left, right and row 0 that must
      // not change.
      auto t = Layer(width + 2, 3, {});
      for (auto& c : t->pixels32())
        c = {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)),
             static_cast<uint8_t>(byte(rng))};
      // The formula starts from the packed bytes, not the float colour, so the truncation in
      // packing is part of the expected result.
      Rgba32 packed = TexturePainting::ColorToRgba32(col);
      uint8_t target[4];
      std::memcpy(target, &packed, 4);
      std::vector<uint8_t> prev(t->rawBytes(), t->rawBytes() + t->width() * t->height() * 4);
      for (int stroke = 0; stroke < 6; ++stroke) {
        TexturePainting(t).DrawRectangle(1, 1, width, 2, col, true);
        const uint8_t* now = t->rawBytes();
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < width + 2; ++x)
            for (int c = 0; c < 4; ++c) {
              const size_t i = static_cast<size_t>((y * (width + 2) + x) * 4 + c);
              if (y == 0 || x == 0 || x == width + 1) {
                ASSERT_EQ(now[i], prev[i]) << "outside the rectangle at " << x << "," << y;
                continue;
              }
              // old + (new - old) * alpha, exactly, truncated; never away from the colour.
              const double o = prev[i];
              // For an old byte of 200, a target of 0 and an alpha of 0.7 this is 200 - 140 = 60.
              // Alpha bytes follow the same rule as the colours.
              const int expect = static_cast<int>(o + (target[c] - o) * static_cast<double>(col.a));
              ASSERT_EQ(now[i], expect) << "width " << width << " trial " << trial << " at " << x << "," << y;
              ASSERT_LE(std::abs(now[i] - target[c]), std::abs(prev[i] - target[c]));
            }
        // The next stroke starts from this result, so rounding over repeated strokes is checked
        // too.
        prev.assign(now, now + prev.size());
      }
    }
  }
}

TEST(TexturePainting, RectangleIsClippedAtTheRightAndTopEdges) {
  auto t = Layer(10, 10, {0, 0, 0, 0});
  // Columns 8 to 12 and rows 7 to 11 are asked for; only columns 8 and 9 and rows 7 to 9 exist,
  // which leaves 6 cells.
  TexturePainting(t).DrawRectangle(8, 7, 5, 5, {1, 1, 1, 1}, false);
  int painted = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) painted += CellAt(*t, x, y).a == 255;
  EXPECT_EQ(painted, 2 * 3);
  EXPECT_EQ(CellAt(*t, 9, 9).a, 255);
  EXPECT_EQ(CellAt(*t, 0, 7).a, 0) << "nothing wraps to the left";
}

// A pattern of clear pixels with one opaque blue pixel at (mx, my).
TexturePtr Marker(int w, int h, int mx, int my) {
  auto p = std::make_shared<Texture>(w, h);
  p->Fill({0, 0, 0, 0});
  p->SetPixel32(mx, my, {0, 0, 255, 255});
  return p;
}

TEST(TexturePainting, StampIsCutOffAtTheRightEdgeAndWrapsOnceAtTheTop) {
  auto t = Layer(16, 8, {0, 200, 0, 255});
  auto pattern = std::make_shared<Texture>(6, 4);
  pattern->Fill({0, 0, 255, 255});
  TexturePainting p(t);
  // The 6 x 4 pattern would cover columns 13 to 18 and rows 6 to 9. Columns from 16 on are lost,
  // while rows 8 and 9 come back as rows 0 and 1, since the layer's height runs around the piece.
  p.CopyFromOtherTexture(*pattern, 13, 6, true);
  auto blue = [&](int x, int y) { return t->GetPixel32(x, y).b == 255; };
  for (int x = 13; x < 16; ++x) {
    EXPECT_TRUE(blue(x, 6) && blue(x, 7) && blue(x, 0) && blue(x, 1)) << x;
    EXPECT_FALSE(blue(x, 2)) << x;
  }
  for (int x = 0; x < 13; ++x)
    for (int y = 0; y < 8; ++y) EXPECT_FALSE(blue(x, y)) << "wrapped to column " << x;
  // Without the vertical loop the rows above the top are dropped.
  auto u = Layer(16, 8, {0, 200, 0, 255});
  TexturePainting q(u);
  q.verticalLoop = false;
  q.CopyFromOtherTexture(*pattern, 0, 6, true);
  EXPECT_EQ(u->GetPixel32(0, 7).b, 255);
  EXPECT_EQ(u->GetPixel32(0, 0).b, 0);
  // Starting beyond the picture draws nothing.
  TexturePainting(u).CopyFromOtherTexture(*pattern, 16, 0, true);
  TexturePainting(u).CopyFromOtherTexture(*pattern, 0, 8, true);
  // Row 3 would be blue if either start had been wrapped back to 0, because the pattern is four
  // rows high.
  EXPECT_EQ(u->GetPixel32(0, 3).b, 0);
}

TEST(TexturePainting, ClearPatternPixelsLeaveTheLayerAndHalfClearOnesBlend) {
  auto t = Layer(4, 4, {123, 57, 201, 255});
  auto pattern = std::make_shared<Texture>(4, 4);
  pattern->Fill({0, 0, 0, 0});
  pattern->SetPixel(1, 1, {1, 1, 1, 0.5f});
  TexturePainting(t).CopyFromOtherTexture(*pattern, 0, 0, true);
  Rgba32 kept = t->GetPixel32(2, 2);
  EXPECT_EQ(kept.r, 123);
  EXPECT_EQ(kept.g, 57);
  EXPECT_EQ(kept.b, 201);
  Rgba32 blended = t->GetPixel32(1, 1);
  // Half of white plus half of the old red: about 128 + 61 = 189, with 1 allowed for rounding.
  EXPECT_NEAR(blended.r, 128 + 123 / 2, 1);
  EXPECT_EQ(blended.a, 255) << "alphas add up to at most opaque";
}

struct RepeatCase {
  int patternHeight;
  int stamps;
};

class PatternRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(PatternRepeat, WholeCopiesFromTheBottomRowUp) {
  PaintingMaterialGenerator g;
  g.DetailsAlbedoTexture = Layer(1024, 1024, {0, 0, 0, 255});
  const RepeatCase c = GetParam();
  // The marker sits in the pattern's bottom row, so one blue pixel appears per copy, at the row
  // where that copy begins. The fraction 0.5 puts the left edge at column 512, and the marker is 3
  // further on.
  g.DrawBitmapRepeat(*Marker(64, c.patternHeight, 3, 0), 0.5f);
  std::vector<int> rows;
  for (int y = 0; y < 1024; ++y)
    if (g.DetailsAlbedoTexture->GetPixel32(512 + 3, y).b == 255) rows.push_back(y);
  ASSERT_EQ(static_cast<int>(rows.size()), c.stamps);
  for (int i = 0; i < c.stamps; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], i * c.patternHeight);
}

// A height of 100 fits ten times and leaves the top 24 rows bare, as no partial copy is drawn;
// 1025 does not fit even once.
INSTANTIATE_TEST_SUITE_P(Heights, PatternRepeat,
                         ::testing::Values(RepeatCase{64, 16}, RepeatCase{100, 10}, RepeatCase{1024, 1},
                                           RepeatCase{1025, 0}, RepeatCase{1, 1024}));

struct BandCase {
  float px;
  int firstColumn, endColumn;  // painted columns [first, end)
};

class Band : public ::testing::TestWithParam<BandCase> {};

TEST_P(Band, StartsAtTheTouchAndIsAFifthOfATenthWide) {
  PaintingMaterialGenerator g;
  g.DetailsAlbedoTexture = Layer(1024, 1024, {200, 200, 200, 255});
  // Taken before drawing, so the region asked for later covers this band alone and not the initial
  // fill.
  const uint64_t uploaded = g.DetailsAlbedoTexture->version();
  const BandCase c = GetParam();
  g.DrawHorizontalLine(c.px, 0.05f, {0, 0, 0, 0.7f});
  const Texture& t = *g.DetailsAlbedoTexture;
  for (int x = 0; x < 1024; ++x) {
    const bool inBand = x >= c.firstColumn && x < c.endColumn;
    // The bottom, middle and top rows show that the band spans the full height. Inside it, black
    // at an alpha of 0.7 takes 200 down to 60.
    for (int y : {0, 511, 1023}) ASSERT_EQ(t.GetPixel32(x, y).r, inBand ? 60 : 200) << x << "," << y;
  }
  // Only the band's columns go to the graphics card.
  Texture::Region r;
  if (c.endColumn > c.firstColumn) {
    ASSERT_TRUE(t.ChangedRegionSince(uploaded, r));
    EXPECT_EQ(r.x, c.firstColumn);
    EXPECT_EQ(r.width, c.endColumn - c.firstColumn);
    EXPECT_EQ(r.height, 1024);
  }
}

// A width of 0.05 gives 51 columns, from 51.2. A touch at 0.3 starts at 307 and ends before 358;
// at 0.97 it starts at 993 and is cut at 1024; at 1 it starts past the last column and paints
// nothing.
INSTANTIATE_TEST_SUITE_P(Positions, Band,
                         ::testing::Values(BandCase{0, 0, 51}, BandCase{0.3f, 307, 358},
                                           BandCase{0.97f, 993, 1024}, BandCase{1, 0, 0}));

}  // namespace
}  // namespace qh
