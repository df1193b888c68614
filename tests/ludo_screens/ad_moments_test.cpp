// When the banner and the interstitial are asked for, shown and hidden, as a player goes through the game.

#include "ads/ad_manager.h"
#include "engine/ads_sdk.h"
#include "ludo/screens/pop_up_game_over.h"
#include "tests/ludo_screens/ludo_scene_fixture.h"

using namespace ludo_test;
using Games::AdManager;

namespace {

struct AdMoments : LudoScene {
    engine::BannerView* Banner() { return AdManager::instance ? AdManager::instance->bannerView.Get() : nullptr; }
    engine::InterstitialAd* Interstitial() {
        return AdManager::instance ? AdManager::instance->interstitial.Get() : nullptr;
    }
    bool BannerShown() { return Banner() && Banner()->IsVisible(); }
};

TEST_F(AdMoments, BannerLoadsHiddenAndShowsOnlyWithASetUpPopup) {
    EXPECT_TRUE(h.log().Contains("banner id:" + std::string(AdManager::kDefaultBannerId)));
    EXPECT_TRUE(h.log().Contains("interstitial id:" + std::string(AdManager::kDefaultInterstitialId)));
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
    TapAndSettle(kModes + "VsComputerButton");
    EXPECT_TRUE(BannerShown());
}
}  // namespace
