// When the banner and the interstitial are asked for, shown and hidden, as a player goes through the game.

#include <algorithm>
#include <cctype>

#include "ads/ad_manager.h"
#include "engine/ads_sdk.h"
#include "ludo/screens/pop_up_game_over.h"
#include "ludo/screens/popup_exit.h"
#include "ludo/screens/view_exit.h"
#include "tests/ludo_screens/ludo_scene_fixture.h"

using namespace ludo_test;
using Games::AdManager;

namespace {

// The accessors read the manager's field at each call instead of keeping a pointer, because a new
// request puts another interstitial there. They give null when there is no manager or no ad.
struct AdMoments : LudoScene {
    engine::BannerView* Banner() {
        return AdManager::instance(h.engine()) ? AdManager::instance(h.engine())->bannerView.Get() : nullptr;
    }
    engine::InterstitialAd* Interstitial() {
        return AdManager::instance(h.engine()) ? AdManager::instance(h.engine())->interstitial.Get()
                                               : nullptr;
    }
    // A missing banner counts as not shown, so a test that expects false here should also check
    // Banner() if the banner has to exist.
    bool BannerShown() { return Banner() && Banner()->IsVisible(); }
};

TEST_F(AdMoments, BannerLoadsHiddenAndShowsOnlyWithASetUpPopup) {
    EXPECT_TRUE(h.log().Contains("banner id:" + std::string(AdManager::kDefaultBannerId)));
    EXPECT_TRUE(h.log().Contains("interstitial id:" + std::string(AdManager::kDefaultInterstitialId)));
    // At the default delay 1.1 s is enough for both ads to finish loading. The banner then has to
    // stay hidden although it is ready.
    h.RunSeconds(1.1);
    ASSERT_TRUE(Banner() && Banner()->IsLoaded());
    EXPECT_EQ(h.log().Count("OnAdLoaded event received."), 2);  // banner and interstitial
    EXPECT_FALSE(BannerShown());

    TapAndSettle(kWelcome + "ClassicButton");
    EXPECT_FALSE(BannerShown());
    TapAndSettle(kModes + "LocalButton");
    EXPECT_TRUE(BannerShown());
    TapAndSettle(kLocal + "CloseButton");
    EXPECT_FALSE(BannerShown());
    // Closing the local popup returned to the mode choice with the banner hidden, so this shows
    // that the other set-up popup brings it up by itself.
    TapAndSettle(kModes + "VsComputerButton");
    EXPECT_TRUE(BannerShown());
}
// The interstitial has to be loaded before the match starts, hence the wait at the top. The two
// requests counted are the one from the scene load and the one made when the shown ad closes.
TEST_F(AdMoments, AMatchShowsALoadedInterstitialAndClosingItRequestsTheNext) {
    h.RunSeconds(1.1);
    StartVsMatch(*this, 2, 0);  // closes the interstitial it shows
    EXPECT_EQ(h.log().Count("interstitial id:" + std::string(AdManager::kDefaultInterstitialId)), 2);
    ASSERT_TRUE(Interstitial());
    // The manager already holds the new ad, whose load has only just begun. It needs its own 1.1 s
    // before it is ready.
    EXPECT_FALSE(Interstitial()->IsLoaded());
    EXPECT_TRUE(BannerShown());  // from the set-up popup through the match
    h.RunSeconds(1.1);
    EXPECT_TRUE(Interstitial()->IsLoaded());
}

// The set-up is tapped through step by step because StartVsMatch closes the interstitial, and here
// it must still be on screen when the back key is pressed.
TEST_F(AdMoments, BackClosesTheInterstitialAndRaisesNoExitPopupBehindIt) {
    h.RunSeconds(1.1);
    TapAndSettle(kWelcome + "ClassicButton");
    TapAndSettle(kModes + "VsComputerButton");
    TapAndSettle(kVs + "PlayersPage/NextButton");
    TapAndSettle(kVs + "ColorPage/PlayButton");
    ASSERT_TRUE(Interstitial() && Interstitial()->IsShowing());
    // This press must be used up by the ad. If it also reached the game, the exit popup and its
    // view would be up behind the closed ad, which the checks below rule out.
    h.BackKey();
    h.RunSeconds(0.3);
    EXPECT_FALSE(Interstitial()->IsShowing());
    EXPECT_FALSE(Games::Ludo::PopupExit::instance(h.engine())->isVisible);
    EXPECT_FALSE(Games::Ludo::ViewExit::instance(h.engine())->IsShown());
    EXPECT_EQ(h.log().Count("interstitial id:" + std::string(AdManager::kDefaultInterstitialId)), 2)
        << "closed by back like by its button: the next one is asked for";
    // With the ad gone, back is the game's again.
    h.BackKey();
    h.RunSeconds(0.3);
    EXPECT_TRUE(Games::Ludo::PopupExit::instance(h.engine())->isVisible);
}

TEST_F(AdMoments, AnInterstitialThatIsNotLoadedYetIsNotShown) {
    // The longer delay is set before the new request so that this load is still pending when the
    // match starts.
    h.engine().settings().SetFloat("ads.loadDelay", 30);
    AdManager::instance(h.engine())->RequestInterstitial();
    StartVsMatch(*this, 2, 0);
    EXPECT_FALSE(Interstitial()->IsShowing());
    // A tappable menu button shows that no ad covers the board.
    EXPECT_TRUE(Tappable(kInPlay + "MenuButton"));
}

TEST_F(AdMoments, HomeAndExitHideTheBannerAndReloadsKeepOneManager) {
    h.RunSeconds(1.1);
    // Kept to compare addresses after the reload: the manager must outlive the scene, or the
    // banner would be requested a second time.
    AdManager* manager = AdManager::instance(h.engine());
    StartVsMatch(*this, 2, 0);
    ASSERT_TRUE(BannerShown());
    h.BackKey();
    h.RunSeconds(0.3);
    TapAndSettle(kExit + "YesButton");
    h.Frame();
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(AdManager::instance(h.engine()), manager);
    EXPECT_EQ(h.log().Count("banner id:" + std::string(AdManager::kDefaultBannerId)), 1);

    // Second match: the interstitial asked for on this load is ready a second later.
    h.RunSeconds(1.1);
    StartVsMatch(*this, 2, 1);
    // Loaded: the banner, the first interstitial and the one asked for on the reload (it replaced the one
    // requested when the first closed); the second match showed it and asked for a fourth.
    EXPECT_EQ(h.log().Count("OnAdLoaded event received."), 3);
    // The four requests are the first scene load, the closing of the first ad, the reload after
    // the exit, and the closing of the second ad.
    EXPECT_EQ(h.log().Count("interstitial id:" + std::string(AdManager::kDefaultInterstitialId)), 4);
    ASSERT_TRUE(BannerShown());
    // The result is written by hand, with slot 3 as the only finisher, so that the game-over popup
    // can be opened without playing the match out.
    Games::Ludo::BoardManager::instance(h.engine())->winingPlayerNames = {
        engine::Ref<Games::Ludo::Region>(&Slot(3))};
    Games::Ludo::PopUpGameOver::instance(h.engine())->Show(true);
    h.RunSeconds(0.3);
    TapAndSettle(kGameOver + "HomeButton");
    h.Frame();
    EXPECT_FALSE(BannerShown());
    // The first load, the reload from the exit popup and the reload from the game-over popup make
    // three.
    EXPECT_EQ(h.engine().scenes().LoadCount(), 3);
}

TEST(AdFailures, FailedLoadsAreLoggedAndNothingShows) {
    engine::Harness h({.setup = [](engine::Engine& e) {
        // The failure rate is set in the set-up, before the scene is loaded, so that it already
        // holds for the first requests.
        e.settings().SetFloat("ads.failRate", 1);
        app::RegisterScenes(e);
    }});
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    h.RunSeconds(1.2);
    EXPECT_TRUE(h.log().Contains("Interstitial Failed to load: Request Error: No fill."));
    EXPECT_TRUE(h.log().Contains("Request Error: No fill."));
    EXPECT_FALSE(h.log().Contains("OnAdLoaded event received."));
    // Asking to show ads that failed to load must do nothing, so both calls are made outright and
    // neither ad may appear.
    AdManager::instance(h.engine())->ShowInterstitial();
    AdManager::instance(h.engine())->ShowBanner();
    h.Frame();
    EXPECT_FALSE(AdManager::instance(h.engine())->interstitial->IsShowing());
    EXPECT_FALSE(AdManager::instance(h.engine())->bannerView->IsVisible());
}

TEST(AdIdentifiers, OurDefaultsHaveThePublishedShapes) {
    for (const char* id :
         {AdManager::kDefaultBannerId, AdManager::kDefaultInterstitialId, AdManager::kDefaultRewardedId}) {
        const std::string s = id;
        // With the slash at index 27 there are 27 characters before it and 10 after it, 38 in all.
        EXPECT_EQ(s.size(), 38u) << s;
        EXPECT_EQ(s.find('/'), 27u) << s;
    }
    const std::string a = AdManager::kDefaultTestDeviceA, b = AdManager::kDefaultTestDeviceB;
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(b.size(), 40u);
    // The two tests on each character leave digits and A to F for the first identifier, digits and
    // a to f for the second.
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](char c) { return std::isxdigit(c) && !std::islower(c); }));
    EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
}

// Follows the rewarded video through its whole order: a show before loading only logs, then come
// load, show, reward and close.
TEST_F(AdMoments, RewardedVideoRewardsAtItsEndAndClosingEndsIt) {
    AdManager& m = *AdManager::instance(h.engine());
    m.ShowRewardedAd();
    EXPECT_TRUE(h.log().Contains("Reward based video ad is not ready yet"));
    m.LoadRewardedAd();
    h.RunSeconds(1.1);
    ASSERT_TRUE(m.isRewardedAdLoaded());
    m.ShowRewardedAd();
    EXPECT_TRUE(h.log().Contains("HandleRewardBasedVideoOpened event received"));
    EXPECT_TRUE(h.log().Contains("HandleRewardBasedVideoStarted event received"));
    // Runs just past the end of the video. The reward has to be there at this point, before the
    // close button is tapped.
    h.RunSeconds(engine::RewardBasedVideoAd::kVideoSeconds + 0.1);
    EXPECT_TRUE(m.isRewarded);
    EXPECT_TRUE(h.log().Contains("rewarded buddy"));
    ASSERT_TRUE(h.Tap(*m.rewardBasedVideo->CloseButton()));
    // Closing clears the flag again, so code that wants to know about the reward must read it
    // before the close.
    EXPECT_FALSE(m.isRewarded);
    EXPECT_TRUE(h.log().Contains("HandleRewardBasedVideoClosed event received"));
}

}  // namespace

namespace {

// The interstitial shown as the player leaves solitaire is still on screen when the Ludo scene asks for
// the next one: after closing it the SDK holds one interstitial, not one more per trip.
TEST_F(AdMoments, ARequestWhileTheInterstitialShowsLeavesNoClosedAdBehind) {
    // The first ad has to be loaded, since an interstitial that is not ready is not shown.
    h.RunSeconds(1.1);
    // Counts the ads under the SDK's own object, because the manager's field holds just one. An ad
    // left behind after each trip would show up here as 2, 3 and 4.
    auto interstitials = [this] {
        int n = 0;
        if (engine::GameObject* host = h.Find("AdsSdk"))
            for (size_t i = 0; i < host->ChildCount(); ++i)
                n += host->Child(i).GetComponent<engine::InterstitialAd>() != nullptr;
        return n;
    };
    for (int trip = 0; trip < 3; ++trip) {
        AdManager::instance(h.engine())->ShowInterstitial();
        // The pointer is taken before the scene load, whose request puts a new ad into the
        // manager's field. The test has to close the one on screen, which must therefore survive
        // that request.
        engine::InterstitialAd* shown = Interstitial();
        ASSERT_TRUE(shown && shown->IsShowing());
        ASSERT_TRUE(h.LoadScene("Ludo 1"));  // its welcome view asks for an interstitial
        h.Frame();
        ASSERT_TRUE(shown->CloseButton() && h.Tap(*shown->CloseButton()));
        // Gives the replacement time to load, so that it is ready for the next trip's
        // ShowInterstitial.
        h.RunSeconds(1.1);
        EXPECT_EQ(interstitials(), 1) << "after trip " << trip + 1;
        ASSERT_TRUE(Interstitial());
        EXPECT_TRUE(Interstitial()->IsLoaded()) << "the next one is ready";
    }
}

}  // namespace
