/*
 * Sends mouse and touch input through the engine and checks which widget reacts. Input is queued
 * first and takes effect in the next Frame, so press, move and release are followed by a frame
 * wherever their result is checked. The helpers TapAt and ClickControl stand for a whole click at
 * a point or on a named control. Buttons count clicks in local integers, while sliders and toggles
 * report through their change events.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/UiInput.h"

namespace qh::testing {

class PointerTest : public UiFixture {
 protected:
  // The listener keeps the clicks pointer, so the counter must outlive any click on the button.
  // The Image on the same object gives the button its area.
  Button* AddButton(const std::string& name, Vec2 pos, Vec2 size, int* clicks) {
    Image* img = AddImage(name, pos, size);
    auto* b = img->sceneObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(PointerTest, PressAndReleaseInsideClicks) {
  int clicks = 0;
  AddButton("StartStopLathe", {100, 100}, {80, 40}, &clicks);
  Frame();
  EXPECT_TRUE(ClickControl(engine, "StartStopLathe"));
  EXPECT_EQ(clicks, 1);
  // The button spans 60 to 140 across and 80 to 120 up, so (139, 119) hits it and (141, 100)
  // misses by a pixel.
  TapAt(engine, {139, 119});  // inside, near the corner
  EXPECT_EQ(clicks, 2);
  TapAt(engine, {141, 100});  // just outside
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(ClickControl(engine, "NoSuchControl"));
}

TEST_F(PointerTest, ReleaseOutsideOrWhileDisabledDoesNotClick) {
  int clicks = 0;
  Button* b = AddButton("B", {100, 100}, {80, 40}, &clicks);
  Frame();
  engine.input.QueuePress({100, 100});
  Frame();
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(b->CurrentTint().r, b->pressedColor.r);
  // Move and release are handled in the same frame; the release must be judged at the new
  // position.
  engine.input.QueueMouseMove({300, 300});
  engine.input.QueueRelease();
  Frame();
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(clicks, 0);

  b->interactable = false;
  TapAt(engine, {100, 100});
  EXPECT_EQ(clicks, 0);
  // Click reports whether it was carried out, and a direct call obeys interactable just as a tap
  // does.
  EXPECT_FALSE(b->Click());
  b->interactable = true;
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TopmostRaycastTargetTakesThePress) {
  int under = 0, over = 0;
  AddButton("Under", {100, 100}, {80, 80}, &under);
  // Added later on the same canvas, so it lies above Under and covers the middle 40 x 40 of it.
  Button* top = AddButton("Over", {100, 100}, {40, 40}, &over);
  Frame();
  TapAt(engine, {100, 100});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  // Under reaches from 60 to 140, Over only from 80 to 120.
  TapAt(engine, {70, 70});  // outside the top one
  EXPECT_EQ(under, 1);
  // A non-target graphic lets presses through; a covered control can not be clicked by name.
  top->GetComponent<Image>()->raycastTarget = false;
  TapAt(engine, {100, 100});
  EXPECT_EQ(under, 2);
  EXPECT_EQ(over, 1);
  // A plain image without a handler over a button blocks it.
  AddImage("Blocker", {100, 100}, {200, 200});
  TapAt(engine, {100, 100});
  EXPECT_EQ(under, 2);
  // The blocker counts as UI although it handles nothing; it ends at 200, so (400, 400) is free.
  EXPECT_TRUE(UiEventSystem::For(engine).IsPointerOverUi({100, 100}));
  EXPECT_FALSE(UiEventSystem::For(engine).IsPointerOverUi({400, 400}));
}

TEST_F(PointerTest, AChildGraphicReachesTheButtonOfItsParent) {
  int clicks = 0;
  Button* b = AddButton("Parent", {200, 200}, {100, 100}, &clicks);
  // The position counts from the parent's corner at (150, 150), which puts the icon's centre at
  // (200, 200), exactly where the tap lands. The icon takes the hit and the press has to travel up
  // to the button.
  AddImage("Icon", {50, 50}, {20, 20}, b->sceneObject());
  Frame();
  TapAt(engine, {200, 200});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TouchesDriveTheSameButtons) {
  int a = 0, b = 0;
  AddButton("A", {100, 100}, {50, 50}, &a);
  AddButton("B", {300, 100}, {50, 50}, &b);
  Frame();
  // Two fingers are down at once, so each must remember the button it pressed.
  engine.input.QueueTouch(0, TouchPhase::Began, {100, 100});
  engine.input.QueueTouch(1, TouchPhase::Began, {300, 100});
  Frame();
  engine.input.QueueTouch(0, TouchPhase::Ended, {100, 100});
  engine.input.QueueTouch(1, TouchPhase::Moved, {500, 100});
  Frame();
  EXPECT_EQ(a, 1);
  engine.input.QueueTouch(1, TouchPhase::Ended, {500, 100});
  Frame();
  EXPECT_EQ(b, 0);  // finger 1 left its button before lifting
}

TEST_F(PointerTest, DestroyingAPressedButtonIsSafe) {
  int clicks = 0;
  Button* b = AddButton("Gone", {100, 100}, {50, 50}, &clicks);
  Frame();
  engine.input.QueuePress({100, 100});
  Frame();
  // The button is destroyed between press and release, so the release must not reach the object
  // that is gone.
  scene->Destroy(b->sceneObject());
  Frame();
  engine.input.QueueRelease();
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(FindControl(engine, "Gone"), nullptr);
}

TEST_F(PointerTest, SliderFollowsThePointerAndReportsChanges) {
  // A 200 px wide slider with a handle area of the same size.
  Image* bg = AddImage("Slider", {500, 250}, {200, 20});
  auto* s = bg->sceneObject()->AddComponent<Slider>();
  RectTransform* area = CreateStretched(*scene, "HandleArea", bg->sceneObject());
  RectTransform* handle = CreateWidget(*scene, "Handle", area->sceneObject(), {0, 0}, {0, 1}, {0, 0}, {10, 0});
  handle->sceneObject()->AddComponent<Image>();
  s->handleRect = handle;
  s->SetMaxValue(10);
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  Frame();

  // The area spans 400 to 600, so 450 is a quarter of the range 0 to 10, which is 2.5.
  engine.input.QueuePress({450, 250});  // a quarter along
  Frame();
  EXPECT_NEAR(s->value(), 2.5f, 1e-4f);
  engine.input.QueueMouseMove({700, 250});  // beyond the end: clamped
  Frame();
  EXPECT_FLOAT_EQ(s->value(), 10);
  EXPECT_NEAR(handle->ScreenCenter().x, 600, 1e-3f);
  engine.input.QueueRelease();
  Frame();
  // One event for 2.5 and one for 10; the release adds none.
  ASSERT_EQ(heard.size(), 2u);

  s->SetValueWithoutNotify(4);
  // The silent call already set 4, so this one changes nothing. Had the first call notified, the
  // count would be off as well.
  s->SetValue(4);  // no change, no event
  EXPECT_EQ(heard.size(), 2u);
  s->SetWholeNumbers(true);
  s->SetValue(6.6f);
  EXPECT_FLOAT_EQ(s->value(), 7);
  s->direction = Slider::Direction::RightToLeft;
  // Measured from the right, 450 is three quarters along, giving 7.5. The fraction remains
  // although whole numbers are on, so this method returns the value before rounding.
  EXPECT_NEAR(s->ValueAtScreenPoint({450, 250}), 7.5f, 1e-4f);
}

TEST_F(PointerTest, ToggleGroupKeepsOneOn) {
  auto* group = canvasObj()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> ts;
  for (int i = 0; i < 3; ++i) {
    Image* img = AddImage("T" + std::to_string(i), {100.0f + 100 * i, 100}, {50, 50});
    auto* t = img->sceneObject()->AddComponent<Toggle>();
    t->SetGroup(group);
    ts.push_back(t);
  }
  Frame();
  EXPECT_TRUE(ts[0]->isOn());  // the group turned its first one on
  int changes = 0;
  // Added after the group's first choice, so that change is not counted; the single count comes
  // from T2 taking over.
  ts[0]->onValueChanged.AddListener([&](bool) { ++changes; });
  EXPECT_TRUE(ClickControl(engine, "T2"));
  EXPECT_FALSE(ts[0]->isOn());
  EXPECT_TRUE(ts[2]->isOn());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(ClickControl(engine, "T2"));  // clicking the one that is on keeps it on
  EXPECT_TRUE(ts[2]->isOn());
  group->allowSwitchOff = true;
  // With allowSwitchOff set, the same click that had no effect before now leaves the group with
  // none on.
  EXPECT_TRUE(ClickControl(engine, "T2"));
  EXPECT_FALSE(group->AnyTogglesOn());
  // Outside a group a toggle just flips.
  ts[1]->SetGroup(nullptr);
  ts[1]->SetIsOn(true);
  // T0 is still in the group and T1 no longer is, so turning T0 on must not turn T1 off.
  ts[0]->SetIsOn(true);
  EXPECT_TRUE(ts[1]->isOn());
}

}  // namespace qh::testing
