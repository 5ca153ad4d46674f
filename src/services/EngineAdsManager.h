/*
 * Passes calls on to the network under one placement name for plain videos and one for rewarded
 * videos. It keeps no record of requests: readiness is asked of the network each time, and a show
 * is tried only when its placement is ready.
 */
#pragma once
// The provider over the engine's ads service, which loads its placements by itself.
#include <memory>
#include <string>

#include "services/AdNetwork.h"
#include "services/IAdManager.h"

namespace qh {

class EngineAdsManager : public IAdManager {
 public:
  explicit EngineAdsManager(std::shared_ptr<AdNetwork> network) : network_(std::move(network)) {}

  std::string adsGameId = "quernhollow";  // deployment setting
  std::string videoPlacement = "video";
  std::string revardedVideoPlacement = "rewardedVideo";
  bool testMode = false;

  void Initialize() override { network_->Initialize(adsGameId, testMode); }
  void RequestInterstitial() override {}
  void RequestRewarded() override {}
  // True when either placement is ready, so it does not promise an ad of one particular kind.
  bool IsLoaded() override { return network_->IsReady(videoPlacement) || network_->IsReady(revardedVideoPlacement); }
  bool ShowInterstitialAd() override { return Show(videoPlacement); }
  bool ShowRewardedAd() override { return Show(revardedVideoPlacement); }

 private:
  bool Show(const std::string& placement) { return network_->IsReady(placement) && network_->Show(placement); }
  std::shared_ptr<AdNetwork> network_;
};

}  // namespace qh
