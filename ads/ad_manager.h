#pragma once
// The ad manager shared by both games: one banner, one interstitial and the SDK's shared rewarded video.
// It lives from the first load of the Ludo scene to the end of the application.

#include <string>

#include "common/single_instance.h"
#include "engine/ads_sdk.h"
#include "engine/object.h"

namespace Games {

class AdManager : public Games::SingleInstance<AdManager> {
public:
    std::string android_banner_id;
    std::string android_interstitial_id;
    std::string android_rewardedVideo_id;
    std::string ios_banner_id;
    std::string ios_interstitial_id;
    std::string ios_rewardedVideo_id;
    engine::AdPosition bannerPosition = engine::AdPosition::Bottom;
    engine::Ref<engine::BannerView> bannerView;
    engine::Ref<engine::InterstitialAd> interstitial;
    engine::Ref<engine::RewardBasedVideoAd> rewardBasedVideo;
    bool isRewarded = false;

    // Defaults of the settings that hold our identifiers (publisher part / unit part, 38 characters).
    static constexpr const char* kDefaultBannerId = "tv-app-pub-5550100020003000/4000500060";
    static constexpr const char* kDefaultInterstitialId = "tv-app-pub-5550100020003000/4000500071";
    static constexpr const char* kDefaultRewardedId = "tv-app-pub-5550100020003000/4000500082";
    static constexpr const char* kDefaultTestDeviceA = "7A3F0C1D2B4E5F60718293A4B5C6D7E8";
    static constexpr const char* kDefaultTestDeviceB = "0f1e2d3c4b5a69788796a5b4c3d2e1f00a1b2c3d";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RemoveBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    engine::AdRequest CreateAdRequest() const;
    void ShowRewardBasedVideo();
    void LoadRewardedAd() { RequestRewardBasedVideo(); }
    void ShowRewardedAd() { ShowRewardBasedVideo(); }
    bool isRewardedAdLoaded() const;

    void HandleOnAdLoadedBanner();
    void HandleOnAdFailedToLoadBanner(const std::string& message);
    void HandleOnAdClosedBanner();
    void HandleOnAdLoadedInterstitial();
    void HandleOnAdFailedToLoadInterstitial(const std::string& message);
    void HandleOnAdClosedInterstitial();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const engine::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

private:
    bool subscribedRewarded_ = false;
};

}  // namespace Games
