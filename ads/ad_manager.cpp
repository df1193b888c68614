/*
 * Turns game calls into ad SDK requests and reacts to the events that come back. Awake has to
 * register the component and fill in the unit ids before OnEnable subscribes to the rewarded video
 * and requests the first banner. After a close the formats differ: an interstitial requests its
 * successor, a banner is dropped, and a rewarded video waits for the next explicit request. For
 * interstitials and rewarded videos, a show call made before the ad has loaded is dropped, not
 * queued. The isRewarded flag is the only record kept here of an earned reward.
 */
#include "ads/ad_manager.h"

#include "engine/engine.h"

namespace Games {

// Not the base's persistent rule: a duplicate removes only this component, never its object.
void AdManager::Awake() {
    // The test against this lets a component that is already registered run Awake again without
    // destroying itself.
    if (AdManager* current = Instance(engine()); current && current != this) {
        Destroy();
        return;
    }
    gameObject().DontDestroyOnLoad();
    // Registered before any later component's Awake looks, so that one finds this instance and
    // removes itself.
    engine().instances().Set<AdManager>(this);
    auto& s = engine().settings();
    // The ids are copied once here, so a setting changed later does not reach these fields until
    // Awake runs again.
    android_banner_id = s.GetString("ads.bannerUnitId", kDefaultBannerId);
    android_interstitial_id = s.GetString("ads.interstitialUnitId", kDefaultInterstitialId);
    android_rewardedVideo_id = s.GetString("ads.rewardedUnitId", kDefaultRewardedId);
}

void AdManager::OnEnable() {
    // A duplicate left Awake before its ids were read, so it must neither subscribe nor request a
    // banner with an empty id.
    if (!IsTheInstance()) return;
    rewardBasedVideo = engine::RewardBasedVideoAd::Instance(engine());
    // The flag pairs one set of Adds with one set of Removes: enabling twice in a row does not
    // subscribe twice, while the banner below is requested again on each enable.
    if (auto* r = rewardBasedVideo.Get(); r && !subscribedRewarded_) {
        r->OnAdLoaded.Add<&AdManager::HandleRewardBasedVideoLoaded>(*this);
        r->OnAdFailedToLoad.Add<&AdManager::HandleRewardBasedVideoFailedToLoad>(*this);
        r->OnAdOpening.Add<&AdManager::HandleRewardBasedVideoOpened>(*this);
        r->OnAdStarted.Add<&AdManager::HandleRewardBasedVideoStarted>(*this);
        r->OnAdRewarded.Add<&AdManager::HandleRewardBasedVideoRewarded>(*this);
        r->OnAdClosed.Add<&AdManager::HandleRewardBasedVideoClosed>(*this);
        r->OnAdLeavingApplication.Add<&AdManager::HandleRewardBasedVideoLeftApplication>(*this);
        subscribedRewarded_ = true;
    }
    RequestBanner();
}

void AdManager::OnDisable() {
    // The rewarded video object is shared and not destroyed here, so the handlers bound to this
    // component have to be taken off one by one, mirroring the list in OnEnable.
    if (auto* r = rewardBasedVideo.Get(); r && subscribedRewarded_) {
        r->OnAdLoaded.Remove<&AdManager::HandleRewardBasedVideoLoaded>(*this);
        r->OnAdFailedToLoad.Remove<&AdManager::HandleRewardBasedVideoFailedToLoad>(*this);
        r->OnAdOpening.Remove<&AdManager::HandleRewardBasedVideoOpened>(*this);
        r->OnAdStarted.Remove<&AdManager::HandleRewardBasedVideoStarted>(*this);
        r->OnAdRewarded.Remove<&AdManager::HandleRewardBasedVideoRewarded>(*this);
        r->OnAdClosed.Remove<&AdManager::HandleRewardBasedVideoClosed>(*this);
        r->OnAdLeavingApplication.Remove<&AdManager::HandleRewardBasedVideoLeftApplication>(*this);
    }
    // Cleared even when the ad object is gone, so that the next OnEnable subscribes afresh.
    subscribedRewarded_ = false;
}

void AdManager::RequestBanner() {
    engine().log().Info("banner id:" + android_banner_id);
    // A banner asked for again replaces the old one instead of leaving a second strip behind.
    if (auto* old = bannerView.Get()) old->Destroy();
    bannerView =
        engine::BannerView::Create(engine(), android_banner_id, engine::AdSize::Banner(), bannerPosition);
    auto* b = bannerView.Get();
    if (!b) return;
    // Subscribed before LoadAd, so a result reported from within that call would still reach these
    // handlers.
    b->OnAdLoaded.Add<&AdManager::HandleOnAdLoadedBanner>(*this);
    b->OnAdFailedToLoad.Add<&AdManager::HandleOnAdFailedToLoadBanner>(*this);
    b->OnAdClosed.Add<&AdManager::HandleOnAdClosedBanner>(*this);
    b->LoadAd(engine::AdRequest());
}

void AdManager::ShowBanner() {
    if (auto* b = bannerView.Get()) b->Show();
}

void AdManager::HideBanner() {
    if (auto* b = bannerView.Get()) b->Hide();
}

// Keeps the banner object, so ShowBanner can bring it back without a new request.
void AdManager::RemoveBanner() { HideBanner(); }

void AdManager::RequestInterstitial() {
    // One on screen asks for the next itself when it closes; replacing it now would leave it in the SDK
    // once closed (its close would remove the new one instead), one more ad object per request.
    if (auto* shown = interstitial.Get(); shown && shown->IsShowing()) return;
    // The interstitial it replaces would otherwise stay loaded in the SDK for the rest of the run.
    if (auto* old = interstitial.Get()) old->Destroy();
    interstitial = engine::InterstitialAd::Create(engine(), android_interstitial_id);
    engine().log().Info("interstitial id:" + android_interstitial_id);
    auto* ad = interstitial.Get();
    if (!ad) return;
    ad->LoadAd(engine::AdRequest());
    ad->OnAdLoaded.Add<&AdManager::HandleOnAdLoadedInterstitial>(*this);
    ad->OnAdFailedToLoad.Add<&AdManager::HandleOnAdFailedToLoadInterstitial>(*this);
    ad->OnAdClosed.Add<&AdManager::HandleOnAdClosedInterstitial>(*this);
}

void AdManager::ShowInterstitial() {
    if (auto* ad = interstitial.Get(); ad && ad->IsLoaded()) ad->Show();
}

// Only the rewarded video uses this request; the banner and the interstitial load with a plain
// one. The device ids are read from the settings on each call, unlike the unit ids.
engine::AdRequest AdManager::CreateAdRequest() const {
    auto& s = engine().settings();
    return engine::AdRequest::Builder()
        .AddTestDevice(s.GetString("ads.testDevice1", kDefaultTestDeviceA))
        .AddTestDevice(s.GetString("ads.testDevice2", kDefaultTestDeviceB))
        .Build();
}

void AdManager::RequestRewardBasedVideo() {
    if (auto* r = rewardBasedVideo.Get()) r->LoadAd(CreateAdRequest(), android_rewardedVideo_id);
    // A new request forgets the previous reward, even when there is no ad object to load.
    isRewarded = false;
}

void AdManager::ShowRewardBasedVideo() {
    if (auto* r = rewardBasedVideo.Get(); r && r->IsLoaded()) {
        r->Show();
        return;
    }
    engine().log().Info("Reward based video ad is not ready yet");
}

bool AdManager::isRewardedAdLoaded() const {
    auto* r = rewardBasedVideo.Get();
    // Also false before OnEnable has fetched the ad object.
    return r && r->IsLoaded();
}

void AdManager::HandleOnAdLoadedBanner() {
    engine().log().Info("OnAdLoaded event received.");
    // A freshly loaded banner is hidden at once and appears only when ShowBanner is called, so the
    // request made in OnEnable acts as a preload.
    HideBanner();
}

void AdManager::HandleOnAdFailedToLoadBanner(const std::string& message) { engine().log().Info(message); }

void AdManager::HandleOnAdClosedBanner() {
    if (auto* b = bannerView.Get()) b->Destroy();
    bannerView.Reset();
}

void AdManager::HandleOnAdLoadedInterstitial() { engine().log().Info("OnAdLoaded event received."); }

void AdManager::HandleOnAdFailedToLoadInterstitial(const std::string& message) {
    // A failed load is not retried. The object stays in place until another RequestInterstitial
    // destroys and replaces it.
    engine().log().Info("Interstitial Failed to load: " + message);
}

void AdManager::HandleOnAdClosedInterstitial() {
    if (auto* ad = interstitial.Get()) ad->Destroy();
    // Emptied before the new request: RequestInterstitial returns early if it still finds an
    // interstitial that is showing, and the chain of preloaded ads would stop there.
    interstitial.Reset();
    RequestInterstitial();
}

void AdManager::HandleRewardBasedVideoLoaded() {
    engine().log().Info("HandleRewardBasedVideoLoaded event received");
}

void AdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine().log().Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdManager::HandleRewardBasedVideoOpened() {
    engine().log().Info("HandleRewardBasedVideoOpened event received");
}

void AdManager::HandleRewardBasedVideoStarted() {
    engine().log().Info("HandleRewardBasedVideoStarted event received");
}

void AdManager::HandleRewardBasedVideoRewarded(const engine::Reward&) {
    // The reward's contents are ignored; only the fact that one was earned is kept.
    isRewarded = true;
    engine().log().Info("rewarded buddy");
}

void AdManager::HandleRewardBasedVideoClosed() {
    engine().log().Info("HandleRewardBasedVideoClosed event received");
    // The flag is therefore true only from the reward event until the close or a new request, and
    // code that polls it after the close reads false.
    isRewarded = false;
}

void AdManager::HandleRewardBasedVideoLeftApplication() {
    engine().log().Info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace Games
