/*
 * Checks where rectangles end up on the screen, from the canvas scale through anchors, pivots and
 * offsets to the layout groups. ScreenRect is read straight after a field or the screen size
 * changes, with no frame in between, so the tests also require that it reflects the present
 * values. The fixture's canvas matches a 1000 x 500 screen at one unit per pixel, which makes most
 * expected numbers plain pixel sums. Coordinates start at the bottom-left and y grows upwards.
 */
#include <cmath>

#include "UiFixture.h"

namespace qh::testing {

// A screen size with its matching rule and the scale factor that must follow; mode comes last so
// that the plain cases can leave it out.
struct ScaleCase {
  int w, h;
  float match;
  float expected;
  CanvasScreenMatch mode = CanvasScreenMatch::WidthOrHeight;
};

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorFollowsTheScreen) {
  const ScaleCase& c = GetParam();
  // The reference is 1920 x 1080, so the width ratio is w / 1920 and the height ratio h / 1080. A
  // match of 0 takes the first, 1 the second.
  engine.screen = {c.w, c.h, 96};
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = c.match;
  canvas->screenMatch = c.mode;
  EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
  // The canvas rectangle covers the screen whatever the factor.
  ExpectRect(canvas->rectTransform()->ScreenRect(), 0, 0, static_cast<float>(c.w), static_cast<float>(c.h), 1e-2f);
}

// Under Expand the smaller ratio wins: 720 x 1280 gives 0.375 across and about 1.19 up, so 0.375,
// even though a match of 1 would pick the height.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1920, 1080, 1, 1}, ScaleCase{960, 540, 0, 0.5f},
                                           ScaleCase{1280, 1080, 0, 1280.0f / 1920}, ScaleCase{1280, 1080, 1, 1},
                                           // halfway blends geometrically: sqrt(2 * 1)
                                           ScaleCase{3840, 1080, 0.5f, std::sqrt(2.0f)},
                                           // Expand: the narrower side decides, whatever the match
                                           ScaleCase{800, 600, 1, 800.0f / 1920, CanvasScreenMatch::Expand},
                                           ScaleCase{720, 1280, 1, 720.0f / 1920, CanvasScreenMatch::Expand},
                                           ScaleCase{2560, 1080, 0, 1, CanvasScreenMatch::Expand}));

TEST_F(UiFixture, ConstantPixelSizeIgnoresTheScreen) {
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas->constantScaleFactor = 2;
  // Against a reference resolution this screen would give another factor; the constant must win.
  engine.screen = {640, 480, 96};
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
}

TEST_F(UiFixture, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
  // Top-right anchor, pivot at the top-right corner, 20 px in from the edges.
  RectTransform* r = CreateWidget(*scene, "TR", canvasObj(), {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {1, 1});
  // With the pivot at its top-right corner, the rectangle extends left and down from (980, 480).
  ExpectRect(r->ScreenRect(), 1000 - 20 - 100, 500 - 20 - 50, 100, 50);
  // Stretched horizontally across the bottom with 10 px margins, 40 px high.
  RectTransform* bar = CreateWidget(*scene, "Bar", canvasObj(), {0, 0}, {1, 0}, {0, 30}, {-20, 40});
  // On a stretched axis sizeDelta is added to the anchor span: 1000 - 20 = 980 wide. The vertical
  // anchors coincide, so 40 is the height itself, centred on y = 30.
  ExpectRect(bar->ScreenRect(), 10, 10, 980, 40);
  // A child centred in the bar.
  RectTransform* kid = CreateWidget(*scene, "Kid", bar->sceneObject(), {0.5f, 0.5f}, {0, 0}, {10, 10});
  ExpectRect(kid->ScreenRect(), 495, 25, 10, 10);
  // The child spans 495 to 505 across, so 506 is one pixel outside.
  EXPECT_TRUE(kid->ContainsScreenPoint({500, 30}));
  EXPECT_FALSE(kid->ContainsScreenPoint({506, 30}));
}

TEST_F(UiFixture, WidgetsScaleWithTheCanvasAndFollowScreenChanges) {
  canvas->referenceResolution = {500, 250};  // screen is twice the reference
  RectTransform* r = CreateWidget(*scene, "Left", canvasObj(), {0, 0.5f}, {0, 0.5f}, {50, 0}, {40, 20}, {0.5f, 0.5f});
  // At scale 2 the offset of 50 becomes 100 pixels and the size 80 x 40, centred on (100, 250),
  // which puts the corner at (60, 230).
  ExpectRect(r->ScreenRect(), 60, 230, 80, 40);
  EXPECT_NEAR(r->ScreenSize().x, 80, 1e-3f);
  engine.screen = {2000, 1000, 96};  // the window grew: the same layout, four times the reference
  // At scale 4 the centre is (200, 500) and the size 160 x 80, so the corner is (120, 460).
  ExpectRect(r->ScreenRect(), 120, 460, 160, 80);
}

TEST_F(UiFixture, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* r = CreateWidget(*scene, "W", canvasObj(), {0, 0}, {100, 100}, {10, 10});
  Vec3 p = r->transform().localPosition();
  // A move by 25 relative to the present position must show as the same 25 in anchoredPosition,
  // whatever point the local position is measured from.
  r->transform().SetLocalPosition({p.x + 25, p.y, p.z});
  // anchoredPosition is a plain field, so the move is taken over here before the field is read.
  r->SyncFromParent();
  EXPECT_FLOAT_EQ(r->anchoredPosition.x, 125);
  EXPECT_FLOAT_EQ(r->anchoredPosition.y, 100);
}

// The first write on a rectangle that has never been laid out, and later writes alike.
TEST_F(UiFixture, SetLocalPositionPlacesAFreshRectangle) {
  SceneObject* o = scene->CreateObject("Fresh", &canvasObj()->transform);
  RectTransform* r = RectTransform::Of(o);
  r->sizeDelta = {10, 10};
  r->SetLocalPosition({120, -40});  // relative to the canvas centre (500, 250)
  EXPECT_FLOAT_EQ(r->transform().localPosition().x, 120);
  // The centre is (500 + 120, 250 - 40) = (620, 210); half the size of 10 takes the corner to
  // (615, 205).
  ExpectRect(r->ScreenRect(), 615, 205, 10, 10);
  r->SetLocalPosition({-300, 0});
  ExpectRect(r->ScreenRect(), 195, 245, 10, 10);
  // A write through the Transform after that is still taken over.
  r->transform().SetLocalPosition({0, 100, 0});
  ExpectRect(r->ScreenRect(), 495, 345, 10, 10);
}

TEST_F(UiFixture, SizeOfAStretchedRectKeepsItsAnchors) {
  RectTransform* r = CreateStretched(*scene, "Fill", canvasObj());
  ExpectRect(r->ScreenRect(), 0, 0, 1000, 500);
  // SetSize takes the final size, not a delta: the rectangle shrinks from 1000 to 600 around its
  // centre, leaving 200 on each side. Keeping the anchors means it still stretches with its
  // parent.
  r->SetSize({600, 500});
  EXPECT_EQ(r->anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(r->anchorMax, (Vec2{1, 1}));
  ExpectRect(r->ScreenRect(), 200, 0, 600, 500);
}

}  // namespace qh::testing

#include "engine/ui/LayoutGroup.h"

namespace qh::testing {

TEST_F(UiFixture, HorizontalLayoutPlacesChildrenFromTheTopLeft) {
  RectTransform* row = CreateWidget(*scene, "Row", canvasObj(), {0, 0}, {0, 0}, {0, 0}, {300, 100}, {0, 0});
  auto* g = row->sceneObject()->AddComponent<HorizontalLayoutGroup>();
  // These values are 10 on the left and 5 at the top.
  g->padding = {10, 0, 5, 0};
  g->spacing = 4;
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 3; ++i) kids.push_back(CreateWidget(*scene, "K", row->sceneObject(), {0.5f, 0.5f}, {0, 0}, {50, 20}));
  kids[1]->sceneObject()->SetActive(false);  // inactive children take no place
  // The group overrides the child's centre anchors: x is the left padding, and y is 100 - 5 - 20 =
  // 75 because the row fills from the top.
  ExpectRect(kids[0]->ScreenRect(), 10, 75, 50, 20);
  // The third child takes the second place, at 10 + 50 + 4 = 64.
  ExpectRect(kids[2]->ScreenRect(), 64, 75, 50, 20);
}

TEST_F(UiFixture, GridLayoutFillsRowsOfFixedCells) {
  RectTransform* grid = CreateWidget(*scene, "Grid", canvasObj(), {0, 0}, {0, 0}, {0, 0}, {250, 200}, {0, 0});
  auto* g = grid->sceneObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 3; ++i) kids.push_back(CreateWidget(*scene, "C", grid->sceneObject(), {0, 0}, {0, 0}, {1, 1}));
  // Two cells and one gap need 210 of the 250; a third cell would need 320.
  EXPECT_EQ(g->ColumnCount(), 2);
  ExpectRect(kids[0]->ScreenRect(), 0, 150, 100, 50);
  ExpectRect(kids[1]->ScreenRect(), 110, 150, 100, 50);
  // The second row lies one cell and one gap lower, 150 - 50 - 10 = 90. The children's own size of
  // 1 x 1 is replaced by the cell size.
  ExpectRect(kids[2]->ScreenRect(), 0, 90, 100, 50);
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  // A fixed column count holds even when the row, ending at 320, is wider than the grid.
  ExpectRect(kids[2]->ScreenRect(), 220, 150, 100, 50);
}

}  // namespace qh::testing
