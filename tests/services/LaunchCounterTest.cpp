#include <gtest/gtest.h>

#include <cstdint>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PlatformServices.h"
#include "engine/io/Preferences.h"
#include "services/GameManager.h"
#include "services/RatingPrompt.h"
#include "support/SceneFixture.h"

namespace qh {
namespace {

class RecordingPlatform : public PlatformServices {
 public:
  bool canOpen = true;
  std::vector<std::string> opened;
  bool OpenAddress(const std::string& address) override {
    opened.push_back(address);
    return canOpen;
  }
};

class LaunchCounterTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    const char* base = std::getenv("QUERNHOLLOW_DATA_DIR");
    dir = std::string(base && *base ? base : "/tmp/qh-services-tests") + "/" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    path = dir + "/preferences.xml";
    platform = std::make_shared<RecordingPlatform>();
    engine.SetService<PlatformServices>(platform);
  }

  // One launch of the game: a fresh preferences object over the same file, as after a
  // restart of the process, and the scene's GameManager with its prompt.
  struct Launch {
    GameManager* manager;
    RatingPrompt* prompt;
    SceneObject* panel;
  };
  Launch Start() {
    prefs = std::make_unique<Preferences>(path);
    SceneObject* obj = scene->CreateObject("GameManager");
    SceneObject* panel = scene->CreateObject("RatingPanel");
    auto* prompt = obj->AddComponent<RatingPrompt>();
    prompt->panel = panel;
    prompt->preferences = prefs.get();
    auto* gm = obj->AddComponent<GameManager>();
    gm->ratingPrompt = prompt;
    gm->preferences = prefs.get();
    engine.Frame(0.02f);
    return {gm, prompt, panel};
  }
  int32_t StoredCounter() {
    Preferences fresh(path);
    return fresh.GetInt(GameManager::kCounterKey, -1);
  }

  std::string dir, path;
  std::unique_ptr<Preferences> prefs;
  std::shared_ptr<RecordingPlatform> platform;
};

TEST_F(LaunchCounterTest, CountsEveryStartAcrossRestarts) {
  EXPECT_FALSE(FileSystem::Exists(path));
  for (int32_t n = 1; n <= 4; ++n) {
    Launch l = Start();
    EXPECT_EQ(l.manager->count(), n);
    EXPECT_EQ(l.prompt->launchCount(), n);
    EXPECT_EQ(StoredCounter(), n);
    EXPECT_FALSE(l.panel->activeSelf()) << "asked at launch " << n;
  }
}

TEST_F(LaunchCounterTest, AsksFromTheFifthLaunchUntilAnsweredForGood) {
  for (int i = 0; i < 4; ++i) Start();
  Launch fifth = Start();
  ASSERT_TRUE(fifth.prompt->isAsking());
  EXPECT_TRUE(fifth.panel->activeSelf());
  // Later: quiet for the next launches, asked again after the reminder interval.
  fifth.prompt->Later();
  EXPECT_FALSE(fifth.panel->activeSelf());
  int32_t askedAgain = 0;
  for (int32_t n = 6; n <= 5 + RatingPrompt::kRemindAfter; ++n)
    if (Start().prompt->isAsking()) askedAgain = n;
  EXPECT_EQ(askedAgain, 5 + RatingPrompt::kRemindAfter);
  // No thanks: never again.
  Launch last = Start();
  ASSERT_TRUE(last.prompt->isAsking());
  last.prompt->NoThanks();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Start().prompt->isAsking());
  EXPECT_TRUE(platform->opened.empty());
}

// A counter near the top of its range (a preferences file edited or damaged): "Later" must
// not wrap the next question round to a negative launch, which would ask at every start.
TEST_F(LaunchCounterTest, LaterAtTheTopOfTheCounterStaysAhead) {
  {
    Preferences p(path);
    p.SetInt(GameManager::kCounterKey, INT32_MAX - 3);
  }
  Launch l = Start();
  ASSERT_EQ(l.manager->count(), INT32_MAX - 2);
  ASSERT_TRUE(l.prompt->isAsking());
  l.prompt->Later();
  EXPECT_GE(Preferences(path).GetInt(RatingPrompt::kNextAskKey, 0), INT32_MAX - 2);
  EXPECT_FALSE(Start().prompt->isAsking());  // INT32_MAX - 1
}

TEST_F(LaunchCounterTest, RatingOpensTheStorePageOrNothingWhereThereIsNone) {
  for (bool store : {true, false}) {
    SCOPED_TRACE(store);
    SetUp();
    platform->canOpen = store;
    for (int i = 0; i < 4; ++i) Start();
    Log::Capture log;
    Launch l = Start();
    ASSERT_TRUE(l.prompt->isAsking());
    l.prompt->Rate();
    ASSERT_EQ(platform->opened.size(), 1u);
    EXPECT_EQ(platform->opened[0], "market://details?id=Quernhollow");
    EXPECT_EQ(log.Contains("no store to rate the game in"), !store);
    EXPECT_FALSE(l.panel->activeSelf());
    EXPECT_FALSE(Start().prompt->isAsking());
  }
}

TEST_F(LaunchCounterTest, UnwritablePreferencesKeepTheGameGoing) {
  // A directory where the file should be: every write fails.
  FileSystem::CreateDirectories(path);
  Log::Capture log;
  Launch l = Start();
  EXPECT_EQ(l.manager->count(), 1);
  EXPECT_TRUE(log.Contains("launch counter not stored"));
}

}  // namespace
}  // namespace qh
