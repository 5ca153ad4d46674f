/*
 * Tests text from the font file up to the drawn quads. The font tests check the baked atlas and
 * the refusal of broken data, and the decoder test checks the code points made from bytes. The
 * fixture tests then put a Text on the canvas and look at its line breaks and glyph quads. Widths
 * are measured with LineWidth instead of written down, so these tests do not depend on the metrics
 * of a certain font.
 */
#include <fstream>
#include <iterator>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace qh::testing {

TEST(Font, DefaultFontBakesAnAtlasWithMetrics) {
  FontPtr f = Font::Default();
  ASSERT_NE(f, nullptr) << Font::DefaultPath();
  ASSERT_NE(f->atlas(), nullptr);
  EXPECT_GT(f->ascent(), 0);
  EXPECT_LT(f->descent(), 0);
  const Font::Glyph* a = f->Find('A');
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->advance, 0);
  EXPECT_GT(a->x1, a->x0);
  EXPECT_GT(a->u1, a->u0);
  EXPECT_GT(a->v1, a->v0);
  // Coverage lands in the atlas alpha under the glyph's box.
  int cx = static_cast<int>((a->u0 + a->u1) * 0.5f * f->atlas()->width());
  int y0 = static_cast<int>(a->v0 * f->atlas()->height()), y1 = static_cast<int>(a->v1 * f->atlas()->height());
  int covered = 0;
  // Scans one pixel column through the middle of the glyph's box and counts the pixels that are
  // more than half covered.
  for (int y = y0; y < y1; ++y) covered += f->atlas()->GetPixel32(cx, y).a > 128;
  EXPECT_GT(covered, 0);
  EXPECT_NE(f->Find(0x0142), nullptr);  // a Latin Extended-A letter
  EXPECT_EQ(f->Find(0x4E2D), f->Find('?'));  // not baked: the question mark
}

TEST(Font, GarbageIsNoFont) {
  // 64 equal bytes hold no usable font header.
  EXPECT_EQ(Font::FromTtf(std::vector<unsigned char>(64, 7)), nullptr);
  // A real font cut short: its tables point past the end.
  std::ifstream f(Font::DefaultPath(), std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Makes sure the file was really read and that the cut below shortens it.
  ASSERT_GT(bytes.size(), 4096u);
  bytes.resize(4096);
  EXPECT_EQ(Font::FromTtf(bytes), nullptr);
  EXPECT_EQ(Font::FromFile("/nonexistent/font.ttf"), nullptr);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // C5 82 carries the bits 00101 and 000010, which make 0x142; E2 82 AC is a three-byte sequence
  // for 0x20AC.
  EXPECT_EQ(DecodeUtf8("A\xC5\x82\xE2\x82\xAC"), (std::vector<uint32_t>{'A', 0x142, 0x20AC}));
  EXPECT_EQ(DecodeUtf8("\xC5"), (std::vector<uint32_t>{0xFFFD}));
  // A continuation byte without a lead byte gives one replacement and decoding goes on. The
  // literal is split because the hex escape would otherwise swallow the letter a as another digit.
  EXPECT_EQ(DecodeUtf8("\x80" "a"), (std::vector<uint32_t>{0xFFFD, 'a'}));
}

TEST_F(UiFixture, TextDrawsOneGlyphQuadPerVisibleLetterInsideItsRect) {
  RectTransform* r = CreateWidget(*scene, "Label", canvasObj(), {0, 0}, {500, 250}, {400, 100});
  auto* t = r->sceneObject()->AddComponent<Text>();
  t->text = "Hi there";
  t->fontSize = 30;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = {0.2f, 0.3f, 0.4f, 1};
  UiDrawList l = BuildUiDrawList(engine);
  ASSERT_EQ(l.quads.size(), 7u);  // the space has no quad
  // The starting values lie far outside the screen, so the first quad replaces both.
  float minX = 1e9f, maxX = -1e9f;
  for (auto& q : l.quads) {
    EXPECT_EQ(q.texture, Font::Default()->atlas());
    EXPECT_FLOAT_EQ(q.color.b, 0.4f);
    minX = std::min(minX, q.corners[0].x);
    maxX = std::max(maxX, q.corners[2].x);
    // The rectangle is centred on (500, 250) and spans 300 to 700 across and 200 to 300 up.
    EXPECT_GT(q.corners[0].y, 200);
    EXPECT_LT(q.corners[1].y, 300);
  }
  // Centred: equal margins left and right (within a glyph's side bearing).
  EXPECT_NEAR((minX - 300) - (700 - maxX), 0, 6);
  EXPECT_NEAR(t->preferredWidth(), t->LineWidth("Hi there"), 1e-4f);
}

TEST_F(UiFixture, TextWrapsAtSpacesAndKeepsLineBreaks) {
  RectTransform* r = CreateWidget(*scene, "Label", canvasObj(), {0, 0}, {500, 250}, {100, 100});
  auto* t = r->sceneObject()->AddComponent<Text>();
  t->fontSize = 20;
  t->text = "one two three\nfour";
  float w = t->LineWidth("one two");
  // Just wide enough for the first two words; the spare unit keeps rounding from breaking the line
  // early. The space at a wrap is dropped.
  auto lines = t->Lines(w + 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"one two", "three", "four"}));
  t->wrap = false;
  EXPECT_EQ(t->Lines(w + 1), (std::vector<std::string>{"one two three", "four"}));
  // A word longer than the width stands alone on its line.
  t->wrap = true;
  t->text = "a extraordinarily b";
  // The width fits only the short word, so the long one overflows instead of being split or lost.
  EXPECT_EQ(t->Lines(t->LineWidth("a")), (std::vector<std::string>{"a", "extraordinarily", "b"}));
  // Lower lines are drawn lower.
  t->text = "x\ny";
  UiDrawList l = BuildUiDrawList(engine);
  ASSERT_EQ(l.quads.size(), 2u);
  // The bottom of the first letter must lie above the top of the second, so the lines do not
  // touch.
  EXPECT_GT(l.quads[0].corners[0].y, l.quads[1].corners[1].y);
}

}  // namespace qh::testing
