#pragma once
// One ad provider. A show returns true when it started showing an ad, false when none was
// ready (which is not an error).
namespace qh {

class IAdManager {
 public:
  virtual ~IAdManager() = default;
  virtual void Initialize() = 0;
  virtual void RequestInterstitial() = 0;
  virtual void RequestRewarded() = 0;
  virtual bool IsLoaded() = 0;
  virtual bool ShowInterstitialAd() = 0;
  virtual bool ShowRewardedAd() = 0;
};

}  // namespace qh
