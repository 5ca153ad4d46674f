/*
 * Exercises small UI components by building them on the test canvas, running frames and reading
 * back sprites, text, colours and flags. Settings are mostly made between AddComponent and the
 * first Frame, so they are in place when the component starts. Queued input needs a frame before
 * its effect is checked. Waits are measured by counting 0.1 s frames, so a different default step
 * in the fixture would shift the timing checks.
 */
#include "UiWidgetsFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/UiInput.h"
#include "ui/EscEndGame.h"
#include "engine/io/PlatformServices.h"
#include "ui/ExclusiveButtons.h"
#include "ui/GameStatements.h"
#include "ui/PushedButton.h"
#include "ui/Statement.h"
#include "ui/SuperSlider.h"
#include "ui/UITextNum.h"

namespace qh::testing {

TEST_F(UiWidgetsFixture, PushedButtonShowsTheLookOfItsState) {
  RectTransform* r = Widget("SeeThrough");
  auto* img = r->sceneObject()->AddComponent<Image>();
  auto* b = r->sceneObject()->AddComponent<PushedButton>();
  // Two empty sprites are enough, because the checks compare which object the image holds, not
  // what it looks like.
  b->SpriteOn = std::make_shared<Sprite>();
  b->SpriteOff = std::make_shared<Sprite>();
  b->isOn = true;
  Frame();
  EXPECT_EQ(b->imageComp, img);
  EXPECT_EQ(img->sprite, b->SpriteOn);
  // No frame runs between here and the checks, so Revert and SetOff must change the image
  // themselves.
  b->Revert();
  EXPECT_FALSE(b->isOn);
  EXPECT_EQ(img->sprite, b->SpriteOff);
  b->Revert();
  EXPECT_TRUE(b->isOn);
  b->SetOff();
  // The second call finds the button already off and must leave it off, where a toggle would turn
  // it on again.
  b->SetOff();
  EXPECT_EQ(img->sprite, b->SpriteOff);
}

class SuperSliderTest : public UiWidgetsFixture {
 protected:
  // Centred at x 500 and 200 wide, the track spans 400 to 600. The listener is added after the
  // range is set, so heard holds no changes from before that point. The snap values go in before
  // the test's first Frame.
  void Make(std::vector<float> snaps, float radius) {
    RectTransform* r = Widget("Speed", {500, 250}, {200, 20});
    r->sceneObject()->AddComponent<Image>();
    slider = r->sceneObject()->AddComponent<Slider>();
    slider->SetMinValue(-2);
    slider->SetMaxValue(2);
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    super = r->sceneObject()->AddComponent<SuperSlider>();
    super->MagnetizedValues = std::move(snaps);
    super->MagnetizeDistanceValue = radius;
  }
  Slider* slider = nullptr;
  SuperSlider* super = nullptr;
  std::vector<float> heard;
};

TEST_F(SuperSliderTest, FirstSnapValueInReachWins) {
  Make({0, 0.5f}, 1);
  Frame();
  slider->SetValue(0.7f);
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0);  // the first match, not the nearer 0.5
  slider->SetValue(1.5f);  // out of reach of 0, in reach of 0.5
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // 1.6 is 1.6 from 0 and 1.1 from 0.5, both beyond the radius of 1, so the value stays as set.
  slider->SetValue(1.6f);
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1.6f);
}

TEST_F(SuperSliderTest, BoundsAreInclusiveAndDraggingSnaps) {
  Make({1}, 0.25f);
  Frame();
  // Exactly 0.25 below the snap value. These numbers have exact binary forms, so the check on the
  // inclusive bound does not depend on rounding.
  slider->SetValue(0.75f);
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // A press at 0.8 (pixel 540 on the 400..600 track of -2..2) lands on 1 by the next frame.
  engine.input.QueuePress({540, 250});
  Frame();
  engine.input.QueueRelease();
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1);
  ASSERT_FALSE(heard.empty());
  EXPECT_FLOAT_EQ(heard.back(), 1);
}

TEST_F(SuperSliderTest, ExecEvOnStartFiresOnceWithTheCurrentValue) {
  Make({}, 1);
  // Set without notifying, so the single entry in heard can only come from the start-up event. The
  // second Frame shows that it is not repeated.
  slider->SetValueWithoutNotify(0.25f);
  super->ExecEvOnStart = true;
  Frame();
  Frame();
  EXPECT_EQ(heard, (std::vector<float>{0.25f}));
  EXPECT_EQ(super->Slider, slider);
}

TEST_F(UiWidgetsFixture, UITextNumShowsItsValueInItsFormat) {
  RectTransform* r = Widget("Score");
  auto* t = r->sceneObject()->AddComponent<Text>();
  auto* n = r->sceneObject()->AddComponent<UITextNum>();
  Frame();
  n->SetValue(2.5f);
  EXPECT_EQ(t->text, "2.50");
  EXPECT_FLOAT_EQ(n->Value(), 2.5f);
  n->Format = "0";
  // The new format applies from this call on: 97.5 becomes "98" with no decimals, while the stored
  // 2.5 stays.
  n->SetText(97.5f);
  EXPECT_EQ(t->text, "98");
  EXPECT_FLOAT_EQ(n->Value(), 2.5f);  // SetText shows, it does not store
}

class StatementTest : public UiWidgetsFixture {
 protected:
  void SetUp() override {
    UiWidgetsFixture::SetUp();
    RectTransform* r = Widget("Message", {500, 250}, {600, 60});
    text = r->sceneObject()->AddComponent<Text>();
    // The message widget starts hidden, so a test that sees it shown knows ShowStatement did it.
    // Statement sits on a separate object, which stays active while the text is switched on and
    // off.
    r->sceneObject()->SetActive(false);
    SceneObject* holder = scene->CreateObject("Statements");
    statement = holder->AddComponent<Statement>();
    statement->textComponent = text;
    statements = holder->AddComponent<GameStatements>();
    statements->Statement = statement;
    Frame();
  }
  bool Shown() const { return text->sceneObject()->activeSelf(); }
  Text* text = nullptr;
  Statement* statement = nullptr;
  GameStatements* statements = nullptr;
};

TEST_F(StatementTest, ShowStatementHidesAfterItsTime) {
  EXPECT_EQ(GameStatements::Current, statements);
  GameStatements::ShowStatement("Image has saved to the gallery.", 3);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(text->text, "Image has saved to the gallery.");
  for (int i = 0; i < 29; ++i) Frame();  // 2.9 s
  EXPECT_TRUE(Shown());
  // Two frames reach 3.1 s, past the limit even if the summed 0.1 s steps fall just short of 3 on
  // the first.
  Frame();
  Frame();
  EXPECT_FALSE(Shown());
}

TEST_F(StatementTest, TheEarliestWaitHidesANewerMessageToo) {
  statement->SetText("first");
  statement->ShowStatement(1);
  for (int i = 0; i < 5; ++i) Frame();
  GameStatements::ShowStatement("second", 3);
  EXPECT_EQ(text->text, "second");
  // This makes 1.2 s since the first message but only 0.7 s of the second one's 3 s. The first
  // wait still runs out at 1 s and hides the shared widget, whatever text it then holds.
  for (int i = 0; i < 7; ++i) Frame();  // past the first one's second
  EXPECT_FALSE(Shown());
}

TEST_F(StatementTest, OwnTextWidgetIsTheFallbackAndNoWidgetIsHarmless) {
  SceneObject* o = scene->CreateObject("Own");
  auto* own = o->AddComponent<Text>();
  // textComponent is left unset here, so SetText has to find the Text on its own object.
  auto* s = o->AddComponent<Statement>();
  s->SetText("hi");
  EXPECT_EQ(own->text, "hi");
  auto* bare = scene->CreateObject("Bare")->AddComponent<Statement>();
  bare->SetText("nothing");
  bare->ShowStatement(1);
  Frame();
  // A widget destroyed while its message waits is left alone.
  statement->ShowStatement(0.5f);
  scene->Destroy(text->sceneObject());
  // One second of frames carries the 0.5 s wait past its end with the widget gone; getting through
  // them is the whole check.
  for (int i = 0; i < 10; ++i) Frame();
  SUCCEED();
}

TEST_F(StatementTest, CurrentGoesWithItsSceneAndCallsWithoutOneAreSafe) {
  engine.scenes.UnloadScene("Test");
  // Applies the unload without running a frame. After it the test uses only static members, since
  // the fixture's pointers belong to the unloaded scene.
  engine.scenes.ApplyPending();
  EXPECT_EQ(GameStatements::Current, nullptr);
  GameStatements::ShowStatement("no scene", 1);
}

TEST_F(UiWidgetsFixture, EscEndGameQuitsWhileBackIsHeld) {
  scene->CreateObject("Quit")->AddComponent<EscEndGame>();
  Frame();
  EXPECT_FALSE(engine.quitRequested);
  engine.input.QueueKey(Key::Escape, true);
  Frame();
  EXPECT_TRUE(engine.quitRequested);
}

// A page in a browser cannot be closed by the game: the back key leaves it running there.
TEST_F(UiWidgetsFixture, EscEndGameLeavesAPageThatCannotCloseRunning) {
  struct Page : PlatformServices {
    bool canQuit() const override { return false; }
    bool OpenAddress(const std::string&) override { return false; }
  };
  // Installed before the component exists, so the refusal to quit is in force from its first
  // frame.
  engine.SetService<PlatformServices>(std::make_shared<Page>());
  scene->CreateObject("Quit")->AddComponent<EscEndGame>();
  engine.input.QueueKey(Key::Escape, true);
  Frame();
  Frame();
  EXPECT_FALSE(engine.quitRequested);
}

}  // namespace qh::testing

namespace qh::testing {

TEST_F(UiWidgetsFixture, ExclusiveButtonsShowOnlyTheChosenOneSelected) {
  auto* group = Widget("Group")->sceneObject()->AddComponent<ExclusiveButtons>();
  group->normal = {1, 1, 1, 1};
  group->selected = {1, 0.5f, 0, 1};
  std::vector<Image*> images;
  for (int i = 0; i < 4; ++i) {
    images.push_back(Widget("B" + std::to_string(i))->sceneObject()->AddComponent<Image>());
    // Green starts at 0, which matches neither the normal 1 nor the selected 0.5, so an image that
    // Select failed to paint would show up.
    images.back()->color = {0, 0, 0, 1};
    EXPECT_EQ(group->Add(images.back()), i);
  }
  // Goes forward, back and forward again, then picks the same image twice: choosing the current
  // one must keep it selected, not toggle it off.
  for (Image* chosen : {images[2], images[0], images[3], images[3]}) {
    group->Select(chosen);
    EXPECT_EQ(group->current(), chosen);
    for (Image* i : images) EXPECT_EQ(i->color.g, i == chosen ? 0.5f : 1.0f);
  }
  // A stranger chooses none.
  Image* other = Widget("Other")->sceneObject()->AddComponent<Image>();
  group->Select(other);
  EXPECT_EQ(group->current(), nullptr);
  for (Image* i : images) EXPECT_EQ(i->color.g, 1.0f);
}

}  // namespace qh::testing
