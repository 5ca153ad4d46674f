/*
 * Picks a provider and runs a routine that tries to show an ad and, on failure, waits, initialises
 * again and retries. The constructor already makes both providers, so GetAdManager has objects to
 * return before Start; InitializeAd replaces those the setting uses. A show asked for before Start
 * is parked in pendingShow_, and Start runs it after the initialisation.
 */
#include "services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "services/AdNetwork.h"
#include "services/AdSdkManager.h"
#include "services/EngineAdsManager.h"

namespace qh {

AdsManager::AdsManager() {
  AdNetworks networks = AdNetworks::Of(Engine::current());
  adSdkManager = std::make_shared<AdSdkManager>(networks.sdk);
  engineAdsManager = std::make_shared<EngineAdsManager>(networks.engineAds);
}

void AdsManager::Start() {
  if (initializeOnStart) InitializeAd();
  if (pendingShow_ >= 0) ShowAd(pendingShow_);
  pendingShow_ = -1;
}

void AdsManager::ShowAdWhenStarted(float waitFirst) {
  // A negative wait is raised to 0, because a negative pendingShow_ means that nothing is parked.
  // A second call before Start replaces the first.
  if (started()) ShowAd(waitFirst);
  else pendingShow_ = waitFirst > 0 ? waitFirst : 0;
}

void AdsManager::InitializeAd() {
  AdNetworks networks = AdNetworks::Of(&engine());
  auto prepare = [this](const std::shared_ptr<IAdManager>& m) {
    m->Initialize();
    if (CurrentAddType == AddType::Interstitial) m->RequestInterstitial();
    else m->RequestRewarded();
  };
  if (CurrentAddProvider == AddProvider::AdSdk || CurrentAddProvider == AddProvider::Mixed) {
    adSdkManager = std::make_shared<AdSdkManager>(networks.sdk);
    prepare(adSdkManager);
  }
  if (CurrentAddProvider == AddProvider::EngineAds || CurrentAddProvider == AddProvider::Mixed) {
    engineAdsManager = std::make_shared<EngineAdsManager>(networks.engineAds);
    prepare(engineAdsManager);
  }
}

void AdsManager::ShowAd(float waitFirst) { StartRoutine(RunAd(waitFirst)); }

IAdManager* AdsManager::GetAdManager() { return GetAdManager(engine().random); }

IAdManager* AdsManager::GetAdManager(Random& random) {
  switch (CurrentAddProvider) {
    case AddProvider::None:
      return nullptr;
    case AddProvider::EngineAds:
      return engineAdsManager.get();
    case AddProvider::AdSdk:
      return adSdkManager.get();
    case AddProvider::Mixed:
      if (random.Range(0, 2) == 1) return engineAdsManager.get();
      // IsLoaded is true for either kind of ad, so the provider chosen here may still have none of
      // the kind wanted.
      return adSdkManager->IsLoaded() ? adSdkManager.get() : engineAdsManager.get();
  }
  return nullptr;
}

Routine AdsManager::RunAd(float waitFirst) {
  co_await WaitEndOfFrame{};
  if (waitFirst > 0) co_await WaitSeconds{waitFirst};
  // The run keeps the provider it chose, even after re-initialising replaces the objects.
  std::shared_ptr<IAdManager> provider;
  // GetAdManager returns a bare pointer, so it is matched with the member that owns it to share
  // the ownership. With the None setting the provider stays empty and no try shows anything.
  if (IAdManager* chosen = GetAdManager())
    provider = chosen == adSdkManager.get() ? adSdkManager : engineAdsManager;
  // When no try succeeds, the three tries are kRetrySeconds apart, and the last one is also
  // followed by a wait and an initialisation before the run ends.
  for (int attempts = 0;;) {
    bool shown = false;
    if (provider) {
      const bool rewarded = CurrentAddType == AddType::Rewarded;
      shown = rewarded ? provider->ShowRewardedAd() : provider->ShowInterstitialAd();
      const char* kind = rewarded ? "revarded" : "interstitial";
      // Only a show that happened is logged as one.
      Log::Write(shown ? std::string("showed ") + kind : std::string(kind) + " not shown: no ad ready");
    }
    if (!loop || shown) co_return;
    co_await WaitSeconds{kRetrySeconds};
    InitializeAd();
    if (++attempts >= kAttempts) co_return;
  }
}

}  // namespace qh
