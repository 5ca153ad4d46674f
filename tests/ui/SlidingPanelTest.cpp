#include "UiWidgetsFixture.h"
#include "engine/ui/Controls.h"
#include "ui/SlidingPanel.h"

namespace qh::testing {

class SlidingPanelTest : public UiWidgetsFixture {
 protected:
  SlidingPanel* Panel(const std::string& name) {
    RectTransform* r = Widget(name, {-100, 200});
    auto* p = r->sceneObject()->AddComponent<SlidingPanel>();
    p->StartPosX = -100;
    p->SlidedPosX = 100;
    p->SlidedSpeed = 2;  // half a second per travel: 40 units per 0.1 s frame
    return p;
  }
  static float X(SlidingPanel* p) { return p->rectComp->anchoredPosition.x; }
};

TEST_F(SlidingPanelTest, SlidesAtConstantSpeedAndSettlesOnTheEnd) {
  SlidingPanel* p = Panel("Tools");
  Frame();
  ASSERT_EQ(p->rectComp, p->GetComponent<RectTransform>());
  EXPECT_FLOAT_EQ(X(p), -100);
  p->Slide();
  std::vector<float> xs;
  for (int i = 0; i < 7; ++i) {
    Frame();
    xs.push_back(X(p));
  }
  // 40 per frame to 100 exactly (the fifth step lands on it), then held.
  EXPECT_EQ(xs, (std::vector<float>{-60, -20, 20, 60, 100, 100, 100}));
  EXPECT_FLOAT_EQ(p->rectComp->anchoredPosition.y, 200);  // y never changes
}

TEST_F(SlidingPanelTest, OvershootIsPutRightTheNextFrame) {
  SlidingPanel* p = Panel("Tools");
  Frame();
  p->Slide();
  Frame(0.3f);  // 120 per frame: -100, 20, 140 (over), then 100
  Frame(0.3f);
  EXPECT_FLOAT_EQ(X(p), 140);
  Frame(0.3f);
  EXPECT_FLOAT_EQ(X(p), 100);
}

TEST_F(SlidingPanelTest, SlideUnSlideTwiceReturnsAtTheSameSpeed) {
  SlidingPanel* p = Panel("Tools");
  Frame();
  p->SlideUnSlide();
  EXPECT_TRUE(p->slide);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(X(p), -20);
  p->SlideUnSlide();
  EXPECT_FALSE(p->slide);
  Frame();
  EXPECT_FLOAT_EQ(X(p), -60);
  Frame();
  EXPECT_FLOAT_EQ(X(p), -100);
  Frame();
  EXPECT_FLOAT_EQ(X(p), -100);
}

TEST_F(SlidingPanelTest, OpeningOnePanelClosesTheOthers) {
  SlidingPanel* a = Panel("A");
  SlidingPanel* b = Panel("B");
  Frame();
  EXPECT_EQ(SlidingPanel::panels.size(), 2u);
  a->Slide();
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_FLOAT_EQ(X(a), 100);
  b->Slide();
  EXPECT_FALSE(a->slide);
  EXPECT_TRUE(b->slide);
  Frame();
  EXPECT_FLOAT_EQ(X(a), 60);
  EXPECT_FLOAT_EQ(X(b), -60);
  b->UnSlide();
  EXPECT_FALSE(b->slide);
  // A destroyed panel leaves the list.
  scene->Destroy(a->sceneObject());
  Frame();
  EXPECT_EQ(SlidingPanel::panels, (std::vector<SlidingPanel*>{b}));
}

TEST_F(SlidingPanelTest, UnloadingTheSceneEmptiesTheList) {
  Panel("A");
  Frame();
  EXPECT_EQ(SlidingPanel::panels.size(), 1u);
  engine.scenes.UnloadScene("Test");
  engine.scenes.ApplyPending();
  EXPECT_TRUE(SlidingPanel::panels.empty());
}

}  // namespace qh::testing

namespace qh::testing {

TEST_F(SlidingPanelTest, OpenAroundOpensTheClosedPanelOfAControlAtOnce) {
  SlidingPanel* a = Panel("Tools");
  SlidingPanel* b = Panel("Views");
  RectTransform* inner = CreateWidget(*scene, "ChangeTool:Narrow", a->sceneObject(), {0.5f, 0.5f}, {0, 0}, {20, 20});
  RectTransform* loose = Widget("Loose");
  Frame();
  b->Slide();
  // Locating the control for a scripted press opens its panel first.
  Rect r;
  ASSERT_TRUE(ControlScreenRect(engine, "ChangeTool:Narrow", r));
  EXPECT_TRUE(a->slide);
  EXPECT_NEAR(r.center().x, inner->ScreenRect().center().x, 1e-3f);
  EXPECT_GT(r.center().x, 0);
  EXPECT_FLOAT_EQ(X(a), a->SlidedPosX);
  EXPECT_FALSE(b->slide);  // one open panel at a time, as with Slide
  // Already open, or in no panel: nothing to do.
  EXPECT_FALSE(SlidingPanel::OpenAround(*inner->sceneObject()));
  EXPECT_FALSE(SlidingPanel::OpenAround(*loose->sceneObject()));
  Frame();
  EXPECT_FLOAT_EQ(X(a), a->SlidedPosX);
}

}  // namespace qh::testing
