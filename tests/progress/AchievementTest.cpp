/*
 * Checks how a level number turns into the states, percentages and visibility of five achievement
 * badges. The fixture sets the level in the global game state, builds a panel with its badges and
 * runs two frames, after which the tests read the badges. A badge is unactive before its range,
 * active inside it with the share passed, and completed from the range's end on. The later tests
 * drive the panel through its buttons, a direct refresh and a key.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/AchievementButton.h"
#include "progress/AchievementPanel.h"
#include "progress/ProgressFixture.h"

namespace qh {
namespace {

using State = AchievementButton::State;

class AchievementTest : public testing::ProgressFixture {
 protected:
  void SetUp() override {
    ProgressFixture::SetUp();
    engine.scenes.Register("MainMenu", [](Scene&) {});
    engine.scenes.LoadScene("MainMenu");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
  }
  // The panel with five badges, started at a level.
  void StartAt(int level, int completedMaxLevel = 0) {
    // The level is set before the panel exists, so its start already sees it.
    global().GameState.LevelNr = level;
    global().GameState.completedMaxLevel = completedMaxLevel;
    SceneObject* panelObj = scene->CreateObject("Achievements");
    panel = panelObj->AddComponent<AchievementPanel>();
    panel->PositionAfterStart = {12, -30};
    for (int i = 0; i < 5; ++i) {
      SceneObject* badge = scene->CreateObject("Badge" + std::to_string(i), &panelObj->transform);
      // The test never assigns the button's image and text fields, so these children must exist
      // before the button is added and started.
      for (const char* child : {"UnactiveImage", "ActiveImage", "CompletedImage"})
        scene->CreateObject(child, &badge->transform)->AddComponent<Image>();
      scene->CreateObject("AchievementPercent", &badge->transform)->AddComponent<Text>();
      panel->AchievemetntButtons.push_back(badge->AddComponent<AchievementButton>());
    }
    engine.Frame(0.02f);
    engine.Frame(0.02f);
  }
  AchievementButton& badge(int i) { return *panel->AchievemetntButtons[static_cast<size_t>(i)]; }
  void ExpectStates(std::initializer_list<State> states) {
    int i = 0;
    for (State s : states) {
      EXPECT_EQ(badge(i).CurrentState, s) << "badge " << i;
      ++i;
    }
  }
  Engine engine;
  Scene* scene = nullptr;
  AchievementPanel* panel = nullptr;
};

TEST_F(AchievementTest, LevelZeroStartsTheFirstBadge) {
  StartAt(0);
  ExpectStates({State::Active, State::Unactive, State::Unactive, State::Unactive, State::Unactive});
  EXPECT_EQ(badge(0).Percent, 0);
  EXPECT_EQ(badge(0).CompletedImage->fillAmount(), 0);
  EXPECT_EQ(badge(0).PercentText->text, "0%");
  EXPECT_TRUE(badge(0).ActiveImage->enabled);
  EXPECT_FALSE(badge(0).UnactiveImage->enabled);
  EXPECT_TRUE(badge(1).UnactiveImage->enabled);
  EXPECT_FALSE(badge(1).CompletedImage->enabled);
  EXPECT_FALSE(badge(1).PercentText->enabled);
}

// The first range runs from 0 to 22, so level 11 is 11 / 22 = 50%, and the fill amount is the same
// share as 0.5.
TEST_F(AchievementTest, MidRangeShowsTheSharePassed) {
  StartAt(11);
  EXPECT_EQ(badge(0).CurrentState, State::Active);
  EXPECT_EQ(badge(0).Percent, 50);
  EXPECT_EQ(badge(0).PercentText->text, "50%");
  EXPECT_FLOAT_EQ(badge(0).CompletedImage->fillAmount(), 0.5f);
}

// Level 22 ends the first range and starts the second, so one badge shows 100% and the next 0%.
TEST_F(AchievementTest, PassedRangesAreCompleted) {
  StartAt(22);
  ExpectStates({State::Completed, State::Active, State::Unactive, State::Unactive, State::Unactive});
  EXPECT_EQ(badge(0).CompletedImage->fillAmount(), 1);
  EXPECT_EQ(badge(0).PercentText->text, "100%");
  EXPECT_EQ(badge(1).PercentText->text, "0%");
}

// The fourth range runs from 50 to 72: level 71 is 21 of 22 levels in, 95.45%, shown as 95%.
TEST_F(AchievementTest, LastLevelOfTheLastRange) {
  StartAt(71);
  ExpectStates({State::Completed, State::Completed, State::Completed, State::Active, State::Unactive});
  EXPECT_FLOAT_EQ(badge(3).Percent, 21 * 100.0f / 22);
  EXPECT_EQ(badge(3).PercentText->text, "95%");
}

// The completed maximum of 72 outweighs the current level; level 5 alone would leave the first
// badge active. A level far past the last range gives the same result.
TEST_F(AchievementTest, EverythingCompletedFillsEveryBadge) {
  StartAt(5, 72);
  ExpectStates({State::Completed, State::Completed, State::Completed, State::Completed, State::Completed});
  panel->Refresh(500);
  ExpectStates({State::Completed, State::Completed, State::Completed, State::Completed, State::Completed});
}

// Level 30 lies in the second range, so badge 1 stays visible and moves to PositionAfterStart.
TEST_F(AchievementTest, AfterALevelOnlyTheCurrentBadgeShows) {
  StartAt(30);
  panel->OnGameButton();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(badge(i).sceneObject()->activeSelf(), i == 1) << i;
  EXPECT_EQ(RectTransform::Of(badge(1).sceneObject())->anchoredPosition, (Vec2{12, -30}));
  panel->OnCreateButton();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(badge(i).sceneObject()->activeSelf());
}

TEST_F(AchievementTest, DevelopmentKeysStepTheLevel) {
  StartAt(22);
  // The key is down for one frame and moves the level by one, from 22 to 21, which reopens the
  // first badge.
  engine.input.QueueKey(Key::Q, true);
  engine.Frame(0.02f);
  engine.input.QueueKey(Key::Q, false);
  engine.Frame(0.02f);
  EXPECT_EQ(global().GameState.LevelNr, 21);
  EXPECT_EQ(badge(0).CurrentState, State::Active);
}

// The input is a share from 0 to 1, unlike Percent, which runs to 100: 0.9551 is 95.51 and rounds
// up to 96%.
TEST(AchievementButtonText, RoundsToWholePercent) {
  EXPECT_EQ(AchievementButton::FormatPercent(0.4545f), "45%");
  EXPECT_EQ(AchievementButton::FormatPercent(0.9551f), "96%");
  EXPECT_EQ(AchievementButton::FormatPercent(1), "100%");
}

}  // namespace
}  // namespace qh
