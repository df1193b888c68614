#pragma once
// Our ads SDK: a local simulation that behaves like a mobile ads SDK run with test identifiers.
//
// Ads load after a delay of game time (setting "ads.loadDelay", default 1 s) delivered through delayed
// calls, and fail with the probability of the setting "ads.failRate" (default 0, and then no random
// number is drawn, so runs stay reproducible). Banners and interstitials are drawn on one overlay
// canvas of a high sort order that survives scene loads: a banner is a strip marked "Test Ad —
// Tavrelle", an interstitial a full-screen card with a close button, whose tap raises OnAdClosed.
//
// Every ad is a component on its own child of the SDK's host object "AdsSdk"; the game holds them
// through weak references, so a destroyed ad reads as empty. Create ads from lifecycle hooks or later,
// never from a scene builder.

#include <string>
#include <vector>

#include "engine/callback_list.h"
#include "engine/object.h"
#include "engine/task.h"

namespace engine {

class Engine;
class Text;
class Image;

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Size in density-independent points, as the SDK's standard sizes.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize LargeBanner() { return {320, 100}; }
};

class AdRequest {
public:
    class Builder {
    public:
        Builder& AddTestDevice(std::string id) {
            devices_.push_back(std::move(id));
            return *this;
        }
        AdRequest Build() const { return AdRequest(devices_); }

    private:
        std::vector<std::string> devices_;
    };
    AdRequest() = default;
    const std::vector<std::string>& testDevices() const { return testDevices_; }

private:
    explicit AdRequest(std::vector<std::string> d) : testDevices_(std::move(d)) {}
    std::vector<std::string> testDevices_;
};

struct Reward {
    std::string type = "coins";
    double amount = 10;
};

// The host of every ad: the overlay canvas, the load timing and the failure draw.
class AdsSdk : public Component {
public:
    static constexpr int kOverlaySortOrder = 1000;
    // The host of this engine, created (and kept across scene loads) on first use.
    static AdsSdk& Of(Engine& engine);
    // Seconds an ad takes to load.
    double LoadDelay() const;
    // Decides whether a load fails; fills `message` when it does.
    bool DrawFailure(std::string& message) const;
    // A new child of the host for one ad.
    GameObject& NewAdObject(const std::string& name);
    int loadsStarted = 0;
};

// What every ad shares: its unit, the SDK's events, and a delayed load that may fail.
class Ad : public Component {
public:
    const std::string& unitId() const { return unitId_; }
    bool IsLoaded() const { return loaded_; }
    bool IsLoading() const { return loading_; }

    CallbackList<> OnAdLoaded;
    CallbackList<const std::string&> OnAdFailedToLoad;
    CallbackList<> OnAdOpening;
    CallbackList<> OnAdClosed;
    CallbackList<> OnAdLeavingApplication;

protected:
    // Starts a load that delivers after the SDK's delay (or fails, at the SDK's failure rate).
    void StartLoad();
    // Runs when a load has succeeded, just before OnAdLoaded.
    virtual void Loaded() {}
    std::string unitId_;
    bool loaded_ = false;

private:
    void Deliver();
    bool loading_ = false;
};

class BannerView : public Ad {
public:
    static Ref<BannerView> Create(Engine& engine, std::string unitId, AdSize size, AdPosition position);

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Removes the banner and its strip (at the end of the frame).
    void Destroy();

    // True while the strip is on screen.
    bool IsVisible() const;

    // A tap on the strip: the ad opens its landing page and the player comes back.
    void Click();

private:
    // A loaded banner shows itself unless the game hid it.
    void Loaded() override { Refresh(); }
    void Refresh();
    AdSize size_;
    AdPosition position_ = AdPosition::Bottom;
    bool hidden_ = false;
};

// What the interstitial and the rewarded video share: a delayed load that may fail, and a full-screen
// view with a close button, shown once per load.
class FullScreenAd : public Ad {
public:
    bool IsShowing() const { return showing_; }
    // The close button (taps reach it like any button); the back key closes the ad too.
    GameObject* CloseButton() const { return close_.Get(); }
    // Hides the view and raises OnAdClosed; nothing when it is not showing.
    virtual void Close() = 0;

protected:
    // Shows the view when an ad is loaded; false when there is nothing to show.
    bool BeginShow();
    // Hides the view; false when nothing was showing.
    bool EndShow();
    Ref<GameObject> close_;

private:
    bool showing_ = false;
};

class InterstitialAd : public FullScreenAd {
public:
    static Ref<InterstitialAd> Create(Engine& engine, std::string unitId);

    void LoadAd(const AdRequest& request);
    // Covers the screen until the close button is tapped; an ad is shown once.
    void Show();
    void Destroy();
    void Close() override;
};

// The SDK's one rewarded video, shared by the whole application.
class RewardBasedVideoAd : public FullScreenAd {
public:
    static constexpr double kVideoSeconds = 5;
    static Ref<RewardBasedVideoAd> Instance(Engine& engine);

    void LoadAd(const AdRequest& request, const std::string& unitId);
    // Plays the video; the reward comes when it has run to its end, the close button ends it.
    void Show();

    CallbackList<> OnAdStarted;
    CallbackList<const Reward&> OnAdRewarded;

    void Close() override;
};

}  // namespace engine
