/*
 * Checks the quads that BuildUiDrawList makes from a scene: their order, pixel corners, texture
 * coordinates and covered area. Each test places images through the fixture, changes their fields
 * and builds a new list, so no frame has to run in between. Filled and sliced images may yield
 * several quads, so those tests sum areas with the two Area helpers or look at the first and last
 * piece. Fill cases are shared through a parameterized fixture.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/UiDrawList.h"

namespace qh::testing {

namespace {
// Shoelace formula: the cross products of neighbouring corners sum to twice the signed area. The
// absolute value makes the result the same for clockwise and counter-clockwise corners.
float Area(const UiQuad& q) {
  float a = 0;
  for (size_t i = 0; i < 4; ++i) {
    Vec2 p = q.corners[i], n = q.corners[(i + 1) % 4];
    a += p.x * n.y - n.x * p.y;
  }
  return std::fabs(a) * 0.5f;
}
// Overlapping quads count twice here, so a sum that equals the expected area together with a
// bounds check also speaks against overlaps.
float Area(const UiDrawList& l) {
  float a = 0;
  for (auto& q : l.quads) a += Area(q);
  return a;
}
}  // namespace

TEST_F(UiFixture, DrawListHoldsScreenQuadsInHierarchyAndSortOrder) {
  Image* back = AddImage("Back", {100, 100}, {100, 100});
  back->color = {1, 0, 0, 1};
  // Parented to Back, so it is drawn after its parent and positioned from the parent's corner.
  Image* front = AddImage("Front", {0, 0}, {10, 10}, back->sceneObject());
  front->color = {0, 1, 0, 1};
  Canvas* over = CreateCanvas(*scene, "Over", {1000, 500}, 1, 5);
  Image* top = AddImage("Top", {500, 250}, {20, 20}, over->sceneObject());
  top->color = {0, 0, 1, 1};
  canvas->sortingOrder = 10;  // made first, drawn last

  // Over has order 5 and the fixture's canvas 10, so the expected order is Top in blue, then Back
  // in red, then its child Front in green.
  UiDrawList l = BuildUiDrawList(engine);
  EXPECT_EQ(l.screenWidth, 1000);
  EXPECT_EQ(l.screenHeight, 500);
  ASSERT_EQ(l.quads.size(), 3u);
  EXPECT_EQ(l.quads[0].color.b, 1);
  EXPECT_EQ(l.quads[1].color.r, 1);
  EXPECT_EQ(l.quads[2].color.g, 1);
  // Corners bottom-left, top-left, top-right, bottom-right in pixels.
  EXPECT_EQ(l.quads[1].corners[0], (Vec2{50, 50}));
  // Back is 100 wide and centred on (100, 100), so it spans 50 to 150 on both axes.
  EXPECT_EQ(l.quads[1].corners[1], (Vec2{50, 150}));
  EXPECT_EQ(l.quads[1].corners[2], (Vec2{150, 150}));
  EXPECT_EQ(l.quads[1].corners[3], (Vec2{150, 50}));
  EXPECT_EQ(l.quads[1].uvs[2], (Vec2{1, 1}));
  // The child's anchor is its parent's bottom-left corner.
  EXPECT_EQ(l.quads[2].corners[0], (Vec2{45, 45}));
}

TEST_F(UiFixture, InactiveAndDisabledWidgetsAreNotDrawn) {
  Image* a = AddImage("A", {100, 100}, {10, 10});
  Image* b = AddImage("B", {200, 100}, {10, 10});
  AddImage("UnderA", {0, 0}, {5, 5}, a->sceneObject());
  // Deactivating A must hide UnderA as well, although UnderA itself stays active.
  a->sceneObject()->SetActive(false);
  b->enabled = false;
  EXPECT_TRUE(BuildUiDrawList(engine).quads.empty());
  // B is enabled again below, so now the disabled canvas is what keeps it out of the list.
  canvas->enabled = false;
  b->enabled = true;
  EXPECT_TRUE(BuildUiDrawList(engine).quads.empty());
}

TEST_F(UiFixture, SpriteSelectsItsPartOfTheTexture) {
  Image* img = AddImage("S", {100, 100}, {10, 10});
  auto sp = std::make_shared<Sprite>();
  sp->texture = std::make_shared<Texture>(200, 100);
  // In a 200 x 100 texture, x runs from 50 / 200 = 0.25 to 150 / 200 = 0.75 and y from 0 to 50 /
  // 100 = 0.5.
  sp->rect = {50, 0, 100, 50};
  img->sprite = sp;
  img->texture = std::make_shared<Texture>(4, 4);  // the sprite wins
  UiDrawList l = BuildUiDrawList(engine);
  ASSERT_EQ(l.quads.size(), 1u);
  EXPECT_EQ(l.quads[0].texture, sp->texture);
  EXPECT_EQ(l.quads[0].uvs[0], (Vec2{0.25f, 0}));
  EXPECT_EQ(l.quads[0].uvs[2], (Vec2{0.75f, 0.5f}));
}

// One fill setting and the area it must leave visible; the full image covers 10000 square pixels.
struct FillCase {
  FillMethod method;
  int origin;
  float amount;
  float expectedArea;  // of a 100 x 100 image
};

class ImageFillTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FilledAreaMatchesTheAmount) {
  const FillCase& c = GetParam();
  Image* img = AddImage("F", {500, 250}, {100, 100});
  img->type = ImageType::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->SetFillAmount(c.amount);
  UiDrawList l = BuildUiDrawList(engine);
  // The sum is compared rather than the quads, because a radial fill may be cut into any number of
  // pieces.
  EXPECT_NEAR(Area(l), c.expectedArea, 1.0f);
  for (auto& q : l.quads)
    for (Vec2 p : q.corners) {
      // The image is centred on (500, 250), so no piece may leave 450 to 550 across or 200 to 300
      // up. Without this check a misplaced piece of the right size would pass.
      EXPECT_GE(p.x, 450 - 1e-3f);
      EXPECT_LE(p.x, 550 + 1e-3f);
      EXPECT_GE(p.y, 200 - 1e-3f);
      EXPECT_LE(p.y, 300 + 1e-3f);
    }
}

// The 0.6 case sweeps 216 degrees: half the image, 5000, plus another 36 degrees worth 908.18.
// Amounts 0 and 1 check the ends, where nothing or the whole square is covered.
INSTANTIATE_TEST_SUITE_P(Methods, ImageFillTest,
                         ::testing::Values(FillCase{FillMethod::Horizontal, 0, 0.3f, 3000},
                                           FillCase{FillMethod::Horizontal, 1, 0.3f, 3000},
                                           FillCase{FillMethod::Vertical, 0, 0.75f, 7500},
                                           FillCase{FillMethod::Radial360, 0, 0.25f, 2500},
                                           // radial fill sweeps an angle: 36 degrees off the top
                                           // edge's middle cover 0.5 * 50 * 50 tan 36
                                           FillCase{FillMethod::Radial360, 2, 0.1f, 908.18f},
                                           FillCase{FillMethod::Radial360, 1, 0.6f, 5908.18f},
                                           FillCase{FillMethod::Radial360, 0, 0, 0},
                                           FillCase{FillMethod::Radial360, 3, 1, 10000}));

TEST_F(UiFixture, HorizontalFillGrowsFromItsOrigin) {
  Image* img = AddImage("F", {500, 250}, {100, 100});
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  img->SetFillAmount(0.3f);
  // Origin 0 fills from the left: 30 of 100 pixels reach from 450 to 480, and the texture is cut
  // at 0.3 instead of being squeezed.
  UiDrawList l = BuildUiDrawList(engine);
  ASSERT_EQ(l.quads.size(), 1u);
  EXPECT_NEAR(l.quads[0].corners[0].x, 450, 1e-3f);
  EXPECT_NEAR(l.quads[0].corners[2].x, 480, 1e-3f);
  EXPECT_NEAR(l.quads[0].uvs[2].x, 0.3f, 1e-5f);
  img->fillOrigin = 1;
  // Origin 1 fills from the right edge, so the piece starts at 550 - 30 = 520 and at texture
  // coordinate 1 - 0.3 = 0.7.
  l = BuildUiDrawList(engine);
  EXPECT_NEAR(l.quads[0].corners[0].x, 520, 1e-3f);
  EXPECT_NEAR(l.quads[0].uvs[0].x, 0.7f, 1e-5f);
}

TEST_F(UiFixture, RadialFillClockwiseFromTheBottomCoversTheLowerLeftFirst) {
  Image* img = AddImage("F", {500, 250}, {100, 100});
  img->type = ImageType::Filled;
  // Fill method, origin and direction stay at the Image's defaults, so this also pins those
  // defaults.
  img->SetFillAmount(0.25f);  // clockwise from the bottom: the quarter towards the left
  UiDrawList l = BuildUiDrawList(engine);
  for (auto& q : l.quads)
    for (Vec2 p : q.corners) {
      EXPECT_LE(p.x, 500 + 1e-3f);
      EXPECT_LE(p.y, 250 + 1e-3f);
    }
}

TEST(ImageFillAmount, IsClampedAndNanIsEmpty) {
  Image img;
  img.SetFillAmount(2);
  EXPECT_EQ(img.fillAmount(), 1);
  img.SetFillAmount(-1);
  EXPECT_EQ(img.fillAmount(), 0);
  // A valid amount goes in first, so that the 0 after NaN is a real change and not left over from
  // the clamped -1.
  img.SetFillAmount(0.5f);
  img.SetFillAmount(std::nanf(""));
  EXPECT_EQ(img.fillAmount(), 0);
}

}  // namespace qh::testing

namespace qh::testing {

// Nine-slice: the corners keep the border's size at any rectangle, the pieces tile the
// rectangle exactly, and their texture coordinates stop at the border.
TEST_F(UiFixture, SlicedImageKeepsItsCornersAndTilesItsRectangle) {
  // The 16-pixel border is divided by ppu, so 2 gives corners of 8. In 20 x 20 two borders of 16
  // do not fit and shrink to 10 each, which leaves only the 4 corners. In 32 x 100 they fit
  // exactly across, so the middle column vanishes and 2 columns by 3 rows make 6 quads.
  struct Case {
    Vec2 size;
    float ppu;
    size_t quads;
    float corner;  // expected corner side in pixels
  } cases[] = {{{200, 60}, 1, 9, 16}, {{200, 60}, 2, 9, 8}, {{20, 20}, 1, 4, 10}, {{32, 100}, 1, 6, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " ppu " + std::to_string(c.ppu));
    Image* img = AddImage("Sliced", {500, 250}, c.size);
    img->texture = std::make_shared<Texture>(64, 64);
    img->type = ImageType::Sliced;
    img->border = {16, 16, 16, 16};
    img->borderPixelsPerUnit = c.ppu;
    UiDrawList l = BuildUiDrawList(engine);
    ASSERT_EQ(l.quads.size(), c.quads);
    // Gaps or overlaps between the pieces would change this sum.
    EXPECT_NEAR(Area(l), c.size.x * c.size.y, 0.5f);
    const UiQuad& first = l.quads[0];  // bottom-left corner piece
    EXPECT_NEAR(first.corners[2].x - first.corners[0].x, c.corner, 1e-3f);
    EXPECT_NEAR(first.corners[2].y - first.corners[0].y, c.corner, 1e-3f);
    EXPECT_EQ(first.uvs[0], (Vec2{0, 0}));
    // 16 of 64 texels is 0.25, even where the corner is drawn smaller; the opposite border starts
    // at 48 / 64 = 0.75.
    EXPECT_NEAR(first.uvs[2].x, 0.25f, 1e-6f);
    const UiQuad& last = l.quads.back();  // top-right corner piece
    EXPECT_EQ(last.uvs[2], (Vec2{1, 1}));
    EXPECT_NEAR(last.uvs[0].x, 0.75f, 1e-6f);
    // The next case counts quads again, so this image has to be gone from the scene by then.
    scene->Destroy(img->sceneObject());
    scene->RemoveDestroyed();
  }
}

}  // namespace qh::testing
