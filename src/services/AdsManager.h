#pragma once
// Asks an ad provider for an ad, a bounded number of times. Nothing in the game waits for
// it or depends on whether an ad was shown.
#include <memory>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "services/IAdManager.h"

namespace qh {

class AdsManager : public Component {
 public:
  enum class AddType { Interstitial = 0, Rewarded = 1 };
  enum class AddProvider { AdSdk = 0, EngineAds = 1, Mixed = 2, None = 3 };

  AdsManager();

  AddType CurrentAddType = AddType::Interstitial;
  AddProvider CurrentAddProvider = AddProvider::AdSdk;
  std::shared_ptr<IAdManager> adSdkManager;
  std::shared_ptr<IAdManager> engineAdsManager;
  bool initializeOnStart = true;
  bool loop = true;  // retry when no ad could be shown

  static constexpr int kAttempts = 3;
  static constexpr float kRetrySeconds = 10;

  void Start() override;
  // Fresh provider objects for the provider setting, initialised and asked for the ad type.
  void InitializeAd();
  // Tries to show an ad after waitFirst seconds, retrying while none is ready.
  void ShowAd(float waitFirst);
  // ShowAd once the component has started (its providers initialised); at once if it has.
  void ShowAdWhenStarted(float waitFirst);
  // The provider for the setting: none for None; for Mixed a coin from the engine's
  // generator (the overload takes the generator to draw from).
  IAdManager* GetAdManager();
  IAdManager* GetAdManager(Random& random);

 private:
  Routine RunAd(float waitFirst);
  float pendingShow_ = -1;
};

}  // namespace qh
