/*
 * Tests how AdsManager picks an ad provider, shows an ad and retries when none is ready. The
 * fixture registers two scripted networks as the engine's ad service. A test sets their readiness,
 * creates a manager, runs one frame to initialise it, asks for an ad and steps the engine through
 * simulated time. Results are read from the networks' counters, show times and shared journal, and
 * from captured log lines. Two tests differ: one drives the provider wrappers directly, another
 * runs an engine with no ad network registered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/AdNetwork.h"
#include "services/AdSdkManager.h"
#include "services/AdsManager.h"
#include "services/EngineAdsManager.h"
#include "support/SceneFixture.h"

namespace qh {
namespace {

// An ad network that has an ad ready from its n-th initialisation on (never when n is 0);
// the SDK's units must also have been loaded. Every call lands in a shared journal.
class ScriptedNetwork : public AdNetwork {
 public:
  ScriptedNetwork(std::string name, bool unitsNeedLoad, const Time& time, std::vector<std::string>& journal)
      : name_(std::move(name)), needLoad_(unitsNeedLoad), time_(time), journal_(journal) {}
  // Compared with inits on each query, so a test can change it mid-run and readiness flips at
  // once, with no new initialisation.
  int readyFromInit = 0;
  int inits = 0;
  std::vector<float> showTimes;

  void Initialize(const std::string& id, bool) override {
    ++inits;
    journal_.push_back(name_ + ":Initialize " + id);
  }
  void Load(const std::string& unit) override {
    ++loads_[unit];
    journal_.push_back(name_ + ":Load " + unit);
  }
  // Readiness is worked out afresh on each call. With readyFromInit 3, two initialisations still
  // answer false and the third answers true, provided a network that needs loading has loaded this
  // very unit.
  bool IsReady(const std::string& unit) override {
    return readyFromInit > 0 && inits >= readyFromInit && (!needLoad_ || loads_[unit] > 0);
  }
  // The time and journal entry are recorded even when the unit isn't ready, so a show attempted
  // too early would still be counted by the tests.
  bool Show(const std::string& unit) override {
    showTimes.push_back(time_.time);
    journal_.push_back(name_ + ":Show " + unit);
    return IsReady(unit);
  }

 private:
  std::string name_;
  bool needLoad_;
  // A reference to the engine's clock, so Show reads the time of the current frame rather than
  // that of construction.
  const Time& time_;
  std::vector<std::string>& journal_;
  std::map<std::string, int> loads_;
};

class AdsManagerTest : public testing::SceneFixture {
 protected:
  // Also called by hand inside a test to start over: the networks are replaced and their counters
  // return to zero, but the journal keeps its earlier entries.
  void SetUp() override {
    SceneFixture::SetUp();
    sdk = std::make_shared<ScriptedNetwork>("sdk", true, engine.time, journal);
    ads = std::make_shared<ScriptedNetwork>("ads", false, engine.time, journal);
    engine.SetService(std::make_shared<AdNetworks>(AdNetworks{sdk, ads}));
  }
  // Provider and type are set before the next frame, because the manager initialises its providers
  // when it starts.
  AdsManager* Make(AdsManager::AddProvider provider, AdsManager::AddType type = AdsManager::AddType::Interstitial) {
    auto* m = scene->CreateObject("Ads")->AddComponent<AdsManager>();
    m->CurrentAddProvider = provider;
    m->CurrentAddType = type;
    return m;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) engine.Frame(0.1f);
  }

  std::vector<std::string> journal;
  std::shared_ptr<ScriptedNetwork> sdk, ads;
};

TEST_F(AdsManagerTest, RetriesTenSecondsApartAtMostThreeTimes) {
  using P = AdsManager::AddProvider;
  // Initialisations are the one at start plus one after each failed try. Never ready gives 1 + 3 =
  // 4. Ready from the third gives 1 + 2 = 3, since the third try succeeds and nothing follows it.
  const struct {
    P provider;
    int sdkReadyFrom, adsReadyFrom;
    size_t attempts, sdkShown, adsShown;
    int sdkInits, adsInits;  // the start's initialisation included
  } cases[] = {
      {P::AdSdk, 1, 0, 1, 1, 0, 1, 0},      // ready at once: one show, no retry
      {P::AdSdk, 0, 0, 3, 0, 0, 4, 0},      // never ready: three tries, re-initialised after each
      {P::AdSdk, 3, 0, 3, 1, 0, 3, 0},      // ready after the second re-initialisation
      {P::EngineAds, 0, 2, 2, 0, 1, 0, 2},  // the engine's service is asked, not the SDK
      {P::None, 1, 1, 0, 0, 0, 0, 0},       // no provider: nothing asked even with ads ready
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.provider));
    SetUp();
    sdk->readyFromInit = c.sdkReadyFrom;
    ads->readyFromInit = c.adsReadyFrom;
    AdsManager* m = Make(c.provider);
    engine.Frame(0.1f);  // starts: initialises
    std::vector<float> attempts;
    // Both the shown and the not shown message contain this word, so failed tries are timed too,
    // which the networks' showTimes would miss.
    Log::Sink previous = Log::SetSink([&](const std::string& line) {
      if (line.find("interstitial") != std::string::npos) attempts.push_back(engine.time.time);
    });
    m->ShowAd(0);
    Run(40);
    // The sink refers to this iteration's attempts vector, so it must be removed before that goes
    // out of scope.
    Log::SetSink(previous);
    EXPECT_EQ(attempts.size(), c.attempts);
    // Frames are 0.1 s long, so a retry can land a frame late; the tolerance allows for that and
    // for float rounding.
    for (size_t i = 1; i < attempts.size(); ++i) EXPECT_NEAR(attempts[i] - attempts[i - 1], 10, 0.15f);
    EXPECT_EQ(sdk->showTimes.size(), c.sdkShown);
    EXPECT_EQ(ads->showTimes.size(), c.adsShown);
    EXPECT_EQ(sdk->inits, c.sdkInits);
    EXPECT_EQ(ads->inits, c.adsInits);
    EXPECT_EQ(engine.routineCount(), 0u);
  }
}

TEST_F(AdsManagerTest, NoneProviderStillWaitsThroughItsThreeRetries) {
  AdsManager* m = Make(AdsManager::AddProvider::None);
  engine.Frame(0.1f);
  const IAdManager* before = m->adSdkManager.get();
  m->ShowAd(0);
  // Three waits of ten seconds end near 30 s: the routine must still be alive at 29.5 s and gone
  // by 30.5 s.
  Run(29.5f);
  EXPECT_EQ(engine.routineCount(), 1u);
  Run(1);
  EXPECT_EQ(engine.routineCount(), 0u);
  // Re-initialising None makes no providers.
  EXPECT_EQ(m->adSdkManager.get(), before);
  EXPECT_TRUE(journal.empty());
}

// The SDK is never ready here, so a second try would add a log line and a re-initialisation; both
// counts staying at one shows that the routine stopped.
TEST_F(AdsManagerTest, WithoutLoopOneAttempt) {
  AdsManager* m = Make(AdsManager::AddProvider::AdSdk);
  m->loop = false;
  engine.Frame(0.1f);
  Log::Capture log;
  m->ShowAd(0);
  Run(40);
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "interstitial not shown: no ad ready"), 1);
  EXPECT_EQ(sdk->inits, 1);
}

TEST_F(AdsManagerTest, WaitFirstDelaysTheFirstShowAndLogsOnlyWhatWasShown) {
  sdk->readyFromInit = 1;
  AdsManager* m = Make(AdsManager::AddProvider::AdSdk, AdsManager::AddType::Rewarded);
  engine.Frame(0.1f);
  Log::Capture log;
  const float asked = engine.time.time;
  m->ShowAd(2);
  Run(1.9f);
  EXPECT_TRUE(sdk->showTimes.empty());
  Run(0.3f);
  ASSERT_EQ(sdk->showTimes.size(), 1u);
  EXPECT_GE(sdk->showTimes[0] - asked, 2.0f);
  EXPECT_TRUE(log.Contains("showed revarded"));
  // The rewarded ad was asked for: the unit of the rewarded key was loaded and shown.
  EXPECT_EQ(journal.back(), "sdk:Show quernhollow-rewarded");

  // The unit is already loaded, but zero makes the network unready again, so the same manager now
  // takes the failure path.
  sdk->readyFromInit = 0;
  Log::Capture failed;
  m->loop = false;
  m->ShowAd(0);
  Run(1);
  EXPECT_FALSE(failed.Contains("showed"));
  EXPECT_TRUE(failed.Contains("revarded not shown: no ad ready"));
}

TEST_F(AdsManagerTest, AskedBeforeItStartedItShowsOnceInitialised) {
  sdk->readyFromInit = 1;
  AdsManager* m = Make(AdsManager::AddProvider::AdSdk);
  m->ShowAdWhenStarted(0);
  Run(0.5f);
  ASSERT_EQ(sdk->showTimes.size(), 1u);
  EXPECT_EQ(sdk->inits, 1);
}

TEST_F(AdsManagerTest, MixedCoinPicksTheEngineOnOneAndTheSdkOnlyWhenLoaded) {
  AdsManager* m = Make(AdsManager::AddProvider::Mixed);
  engine.Frame(0.1f);
  ASSERT_EQ(sdk->inits, 1);
  ASSERT_EQ(ads->inits, 1);
  int heads = 0, tails = 0;
  for (bool sdkLoaded : {false, true}) {
    sdk->readyFromInit = sdkLoaded ? 1 : 0;
    for (uint64_t seed = 1; seed <= 64; ++seed) {
      // Two generators with one seed draw the same values, so the second predicts the toss
      // GetAdManager makes with the first. This holds only while GetAdManager's deciding draw is
      // its first and uses the same range.
      Random coin(seed), same(seed);
      const bool one = same.Range(0, 2) == 1;
      (one ? heads : tails)++;
      // A toss of 0 with the SDK unloaded also falls back to the engine's service, so the SDK is
      // expected only for 0 with its ad loaded.
      IAdManager* expected = one || !sdkLoaded ? m->engineAdsManager.get() : m->adSdkManager.get();
      EXPECT_EQ(m->GetAdManager(coin), expected) << "seed " << seed;
    }
  }
  // Guards against a lopsided set of seeds, which would leave one branch of the choice untested.
  EXPECT_GT(heads, 0);
  EXPECT_GT(tails, 0);
}

TEST_F(AdsManagerTest, SdkAdNeverRequestedIsNotLoaded) {
  sdk->readyFromInit = 1;
  AdSdkManager m(sdk);
  m.Initialize();
  EXPECT_FALSE(m.IsLoaded());
  EXPECT_FALSE(m.ShowInterstitialAd());
  m.RequestRewarded();
  // One loaded unit of either kind is enough for IsLoaded, yet showing an interstitial still fails
  // because only the rewarded unit was requested.
  EXPECT_TRUE(m.IsLoaded());
  EXPECT_FALSE(m.ShowInterstitialAd());
  EXPECT_TRUE(m.ShowRewardedAd());

  // This network needs no loading, so initialising is enough to make its ad ready.
  EngineAdsManager e(ads);
  EXPECT_FALSE(e.IsLoaded());
  ads->readyFromInit = 1;
  e.Initialize();
  EXPECT_TRUE(e.IsLoaded());
  EXPECT_TRUE(e.ShowInterstitialAd());
  EXPECT_EQ(journal.back(), "ads:Show video");
}

// Builds its own engine because the fixture would register networks. The missing service must end
// in a logged failure, with no routine left running.
TEST(AdsWithoutNetwork, NothingIsShownAndTheLogSaysSo) {
  Engine engine;
  engine.scenes.Register("Test", [](Scene&) {});
  engine.scenes.LoadScene("Test");
  engine.scenes.ApplyPending();
  Log::Capture log;
  auto* m = engine.scenes.activeScene()->CreateObject("Ads")->AddComponent<AdsManager>();
  m->loop = false;
  engine.Frame(0.1f);
  m->ShowAd(0);
  for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
  EXPECT_TRUE(log.Contains("ads: no ad network on this platform"));
  EXPECT_TRUE(log.Contains("interstitial not shown: no ad ready"));
  EXPECT_FALSE(log.Contains("showed interstitial"));
  EXPECT_EQ(engine.routineCount(), 0u);
}

}  // namespace
}  // namespace qh
