/*
 * Forwards requests and shows to the network, remembering for each kind of ad the unit it was last
 * requested with. Without an earlier request a show returns false and the network is not asked.
 */
#include "services/AdSdkManager.h"

namespace qh {

void AdSdkManager::Initialize() { network_->Initialize(std::string(), false); }

void AdSdkManager::RequestInterstitial() {
  interstitial = Ad{interstitialAdKey};
  network_->Load(interstitial->unit);
}

void AdSdkManager::RequestRewarded() {
  rewarded = Ad{rewardedAdKey};
  network_->Load(rewarded->unit);
}

bool AdSdkManager::IsLoaded() { return Loaded(interstitial) || Loaded(rewarded); }

bool AdSdkManager::ShowInterstitialAd() { return Loaded(interstitial) && network_->Show(interstitial->unit); }

bool AdSdkManager::ShowRewardedAd() { return Loaded(rewarded) && network_->Show(rewarded->unit); }

}  // namespace qh
