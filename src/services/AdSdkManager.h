#pragma once
// The provider over the mobile-ads SDK: one interstitial and one rewarded ad object, each
// made and loaded when requested.
#include <memory>
#include <optional>
#include <string>

#include "services/AdNetwork.h"
#include "services/IAdManager.h"

namespace qh {

class AdSdkManager : public IAdManager {
 public:
  explicit AdSdkManager(std::shared_ptr<AdNetwork> network) : network_(std::move(network)) {}

  // An ad object of the SDK: the unit it was made for.
  struct Ad {
    std::string unit;
  };
  std::optional<Ad> interstitial;  // none until requested
  std::optional<Ad> rewarded;
  // Deployment settings: the ad unit identifiers.
  std::string interstitialAdKey = "quernhollow-interstitial";
  std::string rewardedAdKey = "quernhollow-rewarded";

  void Initialize() override;
  void RequestInterstitial() override;
  void RequestRewarded() override;
  bool IsLoaded() override;
  bool ShowInterstitialAd() override;
  bool ShowRewardedAd() override;

 private:
  bool Loaded(const std::optional<Ad>& ad) { return ad && network_->IsReady(ad->unit); }
  std::shared_ptr<AdNetwork> network_;
};

}  // namespace qh
