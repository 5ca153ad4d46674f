#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/MainMenuSceneController.h"
#include "menus/MenuFixture.h"
#include "presentation/AutoBackground.h"
#include "presentation/ReadySceneController.h"
#include "profile/WoodProfile.h"
#include "progress/AchievementButton.h"
#include "progress/AchievementPanel.h"
#include "progress/ShapeCollection.h"
#include "services/GameManager.h"
#include "support/SceneRays.h"

namespace qh {
namespace {

class MainMenuTest : public testing::MenuFixture {
 protected:
  MainMenuSceneController* Menu() {
    Scene* s = engine.scenes.GetSceneByName("MainMenu");
    return s ? s->FindObjectOfType<MainMenuSceneController>(true) : nullptr;
  }
  std::string Counter() { return Menu()->textMesh->text; }
  void SaveProgress(int level, int completedMax) {
    GameState g;
    g.LevelNr = level;
    g.completedMaxLevel = completedMax;
    g.SaveToFile();
  }
};

TEST_F(MainMenuTest, FirstStartShowsLevelOneAndTurnsItsBlank) {
  ASSERT_FALSE(FileSystem::Exists(GameState::FilePath()));
  Load("MainMenu");
  MainMenuSceneController* m = Menu();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Counter(), "1/72");
  EXPECT_EQ(m->woodProfile->WoodMaterialNr, 1);
  EXPECT_FLOAT_EQ(m->woodProfile->Width, 3.56f);
  EXPECT_FLOAT_EQ(m->woodProfile->Height, 1.23f);
  EXPECT_TRUE(Visible("StartGame"));
  EXPECT_FALSE(Visible("ShowDownloadUpdatePanel"));
  EXPECT_EQ(Preferences::Default().GetInt(GameManager::kCounterKey), 1);

  ASSERT_TRUE(Click("StartGame"));
  EXPECT_EQ(global().Mode, GameMode::Game);
  EXPECT_TRUE(Visible("SelectWoodPanel"));
  EXPECT_FALSE(Visible("StartPanel"));
  EXPECT_FALSE(Visible("OpenInfo"));
  Seconds(1.5f);
  ASSERT_TRUE(Click("GoToCutting"));
  ASSERT_TRUE(WaitForScene("Cutting"));
  const auto& project = global().CurrentWoodProfile;
  ASSERT_TRUE(project);
  EXPECT_EQ(project->Name.value_or(""), "Level000");
  EXPECT_EQ(project->MaterialNumber, 1);
  EXPECT_FLOAT_EQ(project->Width, 3.56f);
  // The turning scene's way back leads here again, without counting another launch.
  Scene* cutting = engine.scenes.activeScene();
  ASSERT_NE(cutting, nullptr);
  engine.scenes.LoadScene("MainMenu");
  ASSERT_TRUE(WaitForScene("MainMenu"));
  Frames(2);
  EXPECT_EQ(Preferences::Default().GetInt(GameManager::kCounterKey), 1);
}

TEST_F(MainMenuTest, AllLevelsDoneReplaysARandomLevelAndOffersUpdates) {
  auto platform = std::make_shared<testing::RecordingPlatform>();
  engine.SetService<PlatformServices>(platform);
  for (uint64_t seed : {1u, 7u, 99u}) {
    SCOPED_TRACE(seed);
    global().GameState = GameState();
    SaveProgress(72, 72);
    engine.random.Seed(seed);
    Load("MainMenu");
    const int level = global().GameState.LevelNr;
    EXPECT_LT(level, 72);
    EXPECT_FALSE(global().isJustCompletedLevel);
    EXPECT_EQ(Counter(), std::to_string(level + 1) + "/72");
    EXPECT_EQ(Menu()->woodProfile->Width, global().GetCurrentLevel()->Shape.width);
    EXPECT_FALSE(Visible("StartGame"));
    EXPECT_TRUE(Visible("ShowDownloadUpdatePanel"));
  }
  ASSERT_TRUE(Click("ShowDownloadUpdatePanel"));
  EXPECT_TRUE(Visible("DownloadUpdatePanel"));
  ASSERT_TRUE(Click("OpenCheckUpdates"));
  ASSERT_EQ(platform->opened.size(), 1u);
  EXPECT_EQ(platform->opened[0], "market://details?id=Quernhollow");
  ASSERT_TRUE(Click("CloseDownloadUpdatePanel"));
  EXPECT_FALSE(Visible("DownloadUpdatePanel"));
}

TEST_F(MainMenuTest, UpdatesWithoutAnythingToOpenThemAreLoggedAndTheMenuCarriesOn) {
  SaveProgress(72, 72);
  Load("MainMenu");
  ASSERT_TRUE(Click("ShowDownloadUpdatePanel"));
  Log::Capture log;
  ASSERT_TRUE(Click("OpenCheckUpdates"));
  EXPECT_TRUE(log.Contains("could not open market://details?id=Quernhollow"));
  EXPECT_TRUE(Visible("DownloadUpdatePanel"));
}

// Leaving the finished piece stores the progress; when that fails the player reads why in the
// menu it leads to (said in the finished-piece scene, the message would leave with it).
TEST_F(MainMenuTest, ProgressThatCannotBeStoredIsToldInTheMenu) {
  Touch(GameState::GameStateDirectory());  // a file where the progress directory goes
  global().Mode = GameMode::Game;
  global().GameState.LevelNr = 4;
  global().CurrentSceneControllerName = "PaintingSceneController";
  auto project = std::make_shared<WoodProfileRepresentation>();
  project->MaterialNumber = 2;
  project->Width = 4;
  project->Height = 1;
  project->Points = {{0, 0}, {0, -1}, {4, -1}, {4, 0}};
  project->Name = "Level004";
  global().CurrentWoodProfile = project;
  Load("Ready");
  Frames(2);
  auto* ready = engine.scenes.activeScene()->FindObjectOfType<ReadySceneController>(true);
  ASSERT_NE(ready, nullptr);
  ready->LoadMainMenu();
  ASSERT_TRUE(WaitForScene("MainMenu"));
  Frames(2);
  SceneObject* shown = Object("Statement");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeInHierarchy());
  const std::string text = shown->GetComponent<Text>()->text;
  EXPECT_EQ(text.rfind("Cannot save the progress", 0), 0u) << text;
  // Said once: the next visit to the menu is quiet.
  Load("MainMenu");
  shown = Object("Statement");
  EXPECT_TRUE(!shown->activeInHierarchy() || shown->GetComponent<Text>()->text.empty());
}

TEST_F(MainMenuTest, ReturningAfterACompletedLevelOpensTheBlankPage) {
  SaveProgress(5, 0);  // must not be read
  global().GameState.LevelNr = 23;
  global().isJustCompletedLevel = true;
  Load("MainMenu");
  EXPECT_EQ(global().GameState.LevelNr, 23);
  EXPECT_FALSE(global().isJustCompletedLevel);
  EXPECT_EQ(Counter(), "24/72");
  EXPECT_TRUE(Visible("SelectWoodPanel"));
  EXPECT_FALSE(Visible("StartPanel"));
  EXPECT_FALSE(Visible("InfoEntry"));
  AchievementPanel* panel = Menu()->achievementPanel;
  const size_t range = static_cast<size_t>(global().LevelCollection.GetRange(23));
  ASSERT_EQ(panel->AchievemetntButtons.size(), 5u);
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(panel->AchievemetntButtons[i]->sceneObject()->activeSelf(), i == range) << i;
  EXPECT_EQ(RectTransform::Of(panel->AchievemetntButtons[range]->sceneObject())->anchoredPosition,
            panel->PositionAfterStart);
  const Vec3 atOnce = engine.scenes.activeScene()->Find("Main Camera")->transform.position();

  // The same camera place as a player reaches by choosing the level mode.
  global().isJustCompletedLevel = false;
  Load("MainMenu");
  ASSERT_TRUE(Click("StartGame"));
  Seconds(2);
  const Vec3 chosen = engine.scenes.activeScene()->Find("Main Camera")->transform.position();
  EXPECT_NEAR(atOnce.x, chosen.x, 1e-4f);
  EXPECT_NEAR(atOnce.y, chosen.y, 1e-4f);
  EXPECT_NEAR(atOnce.z, chosen.z, 1e-4f);
}

TEST_F(MainMenuTest, FreeModeOffersTheBlanksByNameWithoutWrapping) {
  Load("MainMenu");
  ASSERT_TRUE(Click("StartCreate"));
  EXPECT_EQ(global().Mode, GameMode::Create);
  const auto& shapes = Menu()->shapeCollection->woodShapes;
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(Counter(), "wood 1");
  ASSERT_TRUE(Click("PreviousShape"));
  EXPECT_EQ(Counter(), "wood 1");
  for (size_t i = 1; i < shapes.size() + 3; ++i) {
    ASSERT_TRUE(Click("NextShape"));
    const WoodShape& s = shapes[std::min(i, shapes.size() - 1)];
    ASSERT_EQ(Counter(), s.name.value_or("?"));
    EXPECT_EQ(Menu()->woodProfile->WoodMaterialNr, s.materialNumber);
    EXPECT_FLOAT_EQ(Menu()->woodProfile->Width, s.width);
    EXPECT_FLOAT_EQ(Menu()->woodProfile->Height, s.height);
  }
  ASSERT_TRUE(Click("PreviousShape"));
  // A copy: the menu and its shape list are gone once the turning scene has loaded.
  const WoodShape chosen = shapes[shapes.size() - 2];
  EXPECT_EQ(Counter(), chosen.name.value_or("?"));
  Seconds(1.5f);
  ASSERT_TRUE(Click("GoToCutting"));
  ASSERT_TRUE(WaitForScene("Cutting"));
  const auto& project = global().CurrentWoodProfile;
  EXPECT_EQ(project->MaterialNumber, chosen.materialNumber);
  EXPECT_EQ(project->Name.value_or("").find("Level"), std::string::npos);
}

TEST_F(MainMenuTest, PanelsGalleryAndExit) {
  Load("MainMenu");
  ASSERT_TRUE(Click("OpenInfo"));
  EXPECT_TRUE(Visible("InfoPanel"));
  ASSERT_TRUE(Click("CloseInfo"));
  EXPECT_FALSE(Visible("InfoPanel"));
  // Not exhausted: the update panel stays shut.
  Menu()->ShowDownloadUpdatePanel();
  EXPECT_FALSE(Visible("DownloadUpdatePanel"));
  ASSERT_TRUE(Click("Exit"));
  EXPECT_TRUE(engine.quitRequested);
  engine.quitRequested = false;
  ASSERT_TRUE(Click("OpenGallery"));
  EXPECT_EQ(global().Mode, GameMode::Gallery);
  EXPECT_TRUE(WaitForScene("Gallery", 0.5f));
}

TEST_F(MainMenuTest, BackKeyClosesThenGoesBackThenQuits) {
  Load("MainMenu");
  auto back = [&] {
    engine.input.QueueKey(Key::Escape, true);
    Frames(1);
    engine.input.QueueKey(Key::Escape, false);
    Frames(1);
  };
  ASSERT_TRUE(Click("OpenInfo"));
  back();
  EXPECT_FALSE(Visible("InfoPanel"));
  EXPECT_FALSE(engine.quitRequested);
  ASSERT_TRUE(Click("StartGame"));
  back();
  Frames(2);
  EXPECT_TRUE(Visible("StartPanel"));
  EXPECT_FALSE(engine.quitRequested);
  back();
  EXPECT_TRUE(engine.quitRequested);
}

TEST_F(MainMenuTest, LaunchCounterCountsLaunchesNotMenuVisits) {
  Load("MainMenu");
  ASSERT_TRUE(Click("StartGame"));
  ASSERT_TRUE(Click("Restart"));
  Frames(3);
  EXPECT_EQ(Preferences::Default().GetInt(GameManager::kCounterKey), 1);
  // A new process over the same data directory.
  ResetLaunchForTests();
  Preferences::Default().Reload();
  Load("MainMenu");
  EXPECT_EQ(Preferences::Default().GetInt(GameManager::kCounterKey), 2);
}

}  // namespace
}  // namespace qh

namespace qh {
namespace {

// On the blank page of the level mode the achievement row stands at the foot: no control may lie
// under it or under another control, on wide and narrow screens.
TEST_F(MainMenuTest, BlankPageControlsAreClearOfEachOtherAndOfTheAchievements) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine.screen = {w, h, 96};
    Load("MainMenu");
    ASSERT_TRUE(Click("StartGame"));
    Seconds(1.5f);
    std::vector<std::pair<std::string, Rect>> shown;
    for (auto& o : engine.scenes.activeScene()->objects()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      if (!o->GetComponent<Button>() && !o->GetComponent<AchievementButton>()) continue;
      shown.push_back({o->name, o->GetComponent<RectTransform>()->ScreenRect()});
    }
    ASSERT_GE(shown.size(), 3u);
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Rect& a = shown[i].second;
        const Rect& b = shown[j].second;
        const bool overlap = a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
        EXPECT_FALSE(overlap) << shown[i].first << " and " << shown[j].first;
      }
  }
}

// The floor the camera sees in the menu is lit but where something in the picture stands in
// the key light: a shadow on it is cast by a point of a model on the screen or just beyond its
// edge (an eighth of the screen), never by something far out of the picture, which prints bands
// the player cannot account for. On the first page and the blank page, wide and narrow.
TEST_F(MainMenuTest, TheFloorInViewIsShadowedOnlyByWhatIsInThePicture) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
    for (const char* page : {"", "StartCreate"}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + page);
      engine.screen = {w, h, 96};
      Load("MainMenu");
      if (*page) {
        ASSERT_TRUE(Click(page));
        Seconds(1.5f);
      }
      Scene& scene = *engine.scenes.activeScene();
      Camera* cam = Camera::main(engine);
      ASSERT_NE(cam, nullptr);
      const Vec3 toKey = GatherLighting(engine).keyDir;
      const testing::FloorShadows f = testing::ShadowsOnTheFloor(scene, *cam, toKey, "WorkshopFloor");
      EXPECT_EQ(f.offside, 0) << f.offender;
      // The floor is most of the background, and the lathe does throw its shadow on it.
      EXPECT_GT(f.seen, 48 * 27 / 4);
      EXPECT_GT(f.shaded, 0);
    }
  }
}

// A platform that cannot close the game's window, as a page in a browser.
class PagePlatform : public testing::RecordingPlatform {
 public:
  bool canQuit() const override { return false; }
};

// Where the game cannot close its window, the first page offers no EXIT and the back key does not
// end the game; the column holds the other entries as snugly as it holds them with EXIT, and
// they still lead on.
TEST_F(MainMenuTest, APageThatCannotCloseTheGameOffersNoExit) {
  auto column = [&](float& top, float& gapBelow, float& lastBottom) {
    const Rect c = Object("Menu")->GetComponent<RectTransform>()->ScreenRect();
    lastBottom = std::numeric_limits<float>::infinity();
    for (const char* name : {"StartGame", "StartCreate", "OpenGallery", "Exit"})
      if (SceneObject* o = Object(name); o && o->activeInHierarchy()) {
        const Rect b = o->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(b.x, c.x) << name;
        EXPECT_LE(b.xMax(), c.xMax()) << name;
        EXPECT_GE(b.y, c.y) << name;
        EXPECT_LE(b.yMax(), c.yMax()) << name;
        lastBottom = std::min(lastBottom, b.y);
      }
    top = c.yMax();
    gapBelow = lastBottom - c.y;
  };
  Load("MainMenu");
  ASSERT_TRUE(Visible("Exit"));
  float topWith = 0, gapWith = 0, lastWith = 0;
  column(topWith, gapWith, lastWith);

  engine.SetService<PlatformServices>(std::make_shared<PagePlatform>());
  Load("MainMenu");
  EXPECT_EQ(Object("Exit"), nullptr);
  float top = 0, gap = 0, last = 0;
  column(top, gap, last);
  EXPECT_NEAR(top, topWith, 1) << "the title stays where it is";
  EXPECT_NEAR(gap, gapWith, 1) << "no empty row where EXIT was";
  EXPECT_GT(last, lastWith + 100) << "the column is a row shorter";

  Menu()->Exit();
  engine.input.QueueKey(Key::Escape, true);
  Frames(1);
  engine.input.QueueKey(Key::Escape, false);
  Frames(2);
  EXPECT_FALSE(engine.quitRequested);
  EXPECT_TRUE(Visible("StartPanel"));
  ASSERT_TRUE(Click("OpenGallery"));
  EXPECT_TRUE(WaitForScene("Gallery", 0.5f));
}

// The lathe's still parts are drawn once into the backdrop while the camera rests and only the
// blank and what turns with it each frame; a camera move draws all live, and where it comes to
// rest the backdrop is drawn again from there; a blank of another length, which moves the
// tailstock, draws it again too.
TEST_F(MainMenuTest, TheStillLatheIsDrawnOnceWhileTheCameraRests) {
  Load("MainMenu");
  Frames(3);
  Scene& scene = *engine.scenes.activeScene();
  auto* backdrop = scene.FindObjectOfType<AutoBackground>(true);
  ASSERT_NE(backdrop, nullptr);
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  auto drawnLive = [&](const char* name) { return Object(name)->GetComponent<MeshRenderer>()->enabled; };
  auto resting = [&](const char* where) {
    SCOPED_TRACE(where);
    EXPECT_TRUE(backdrop->backgroundGO->activeSelf());
    for (const char* still : {"Headstock", "LatheBed", "WorkshopFloor", "TailStock"}) EXPECT_FALSE(drawnLive(still)) << still;
    for (const char* live : {"Wood", "Chuck", "CarriageFront"}) EXPECT_TRUE(drawnLive(live)) << live;
    EXPECT_LT((backdrop->backgroundGO->transform.position() - cam->transform().position()).magnitude(), 1e-4f)
        << "drawn from where the camera is";
  };
  EXPECT_GE(backdrop->renderCount(), 1);
  resting("first page");

  ASSERT_TRUE(Click("StartCreate"));
  Frames(10);
  EXPECT_FALSE(backdrop->backgroundGO->activeSelf());
  EXPECT_TRUE(drawnLive("Headstock")) << "a moving camera draws the lathe live";
  const int before = backdrop->renderCount();
  Seconds(1.5f);
  EXPECT_GT(backdrop->renderCount(), before);
  resting("blank page");

  const float tailstockAt = Object("TailStock")->transform.position().x;
  const int renders = backdrop->renderCount();
  for (size_t i = 0; i < Menu()->shapeCollection->woodShapes.size() && Object("TailStock")->transform.position().x == tailstockAt;
       ++i) {
    ASSERT_TRUE(Click("NextShape"));
    Frames(5);
  }
  ASSERT_NE(Object("TailStock")->transform.position().x, tailstockAt) << "a blank of another length";
  EXPECT_GT(backdrop->renderCount(), renders);
  resting("a longer or shorter blank");
}

}  // namespace
}  // namespace qh
