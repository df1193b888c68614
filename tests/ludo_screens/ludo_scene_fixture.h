#pragma once
// The scene "Ludo 1" loaded headless, with the paths a player's taps go to.

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/ludo_scene_paths.h"
#include "engine/ads_sdk.h"
#include "engine/headless/harness.h"
#include "engine/ui.h"
#include "ludo/board/board.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"

namespace ludo_test {

inline Games::Ludo::Board& BoardOf(engine::Engine& e) { return *Games::Ludo::Board::instance(e); }
// The region in board slot k (1..4).
inline Games::Ludo::Region& SlotOf(engine::Engine& e, int k) {
    Games::Ludo::Board& b = BoardOf(e);
    return *(k == 1 ? b.region1 : k == 2 ? b.region2 : k == 3 ? b.region3 : b.region4);
}
inline std::string YardLabelOf(engine::Engine& e, int k) {
    Games::Ludo::Region& r = SlotOf(e, k);
    return r.yard && r.yard->yardName ? r.yard->yardName->text() : "";
}

// The paths a player's taps go to, as the scene builder names them.
using namespace app::ludo_paths;

struct LudoScene : ::testing::Test {
    engine::Harness h{{.setup = app::RegisterScenes}};

    void SetUp() override {
        ASSERT_TRUE(h.LoadScene("Ludo 1"));
        h.Frame();  // the first frame: views and popups hide, the welcome view becomes current
    }
    // Taps like a player and lets the popup animations settle.
    Games::Ludo::Board& TheBoard() { return BoardOf(h.engine()); }
    Games::Ludo::Region& Slot(int k) { return SlotOf(h.engine(), k); }
    std::string YardLabel(int k) { return YardLabelOf(h.engine(), k); }
    void TapAndSettle(const std::string& path) {
        ASSERT_TRUE(h.Tap(path)) << "cannot tap " << path;
        h.RunSeconds(0.3);
    }
    bool Tappable(const std::string& path) {
        engine::GameObject* o = h.Find(path);
        return o && h.IsTappable(*o);
    }
    void TypeInto(const std::string& path, const std::string& text) {
        TapAndSettle(path);
        h.Type(text);
    }
};

// Closes the test interstitial with its close button, as a player does; false when none is showing.
inline bool CloseInterstitial(LudoScene& t) {
    engine::GameObject* host = t.h.Find("AdsSdk");
    for (size_t i = 0; host && i < host->ChildCount(); ++i)
        if (auto* ad = host->Child(i).GetComponent<engine::InterstitialAd>(); ad && ad->IsShowing()) {
            t.TapAndSettle(ad->CloseButton()->Path());
            return true;
        }
    return false;
}

// Starts a match against the computer through the screens (colour by RegionType number) and closes the
// interstitial that comes with it.
inline void StartVsMatch(LudoScene& t, int players, int colour) {
    const auto& colours = app::ludo_paths::kColourNames;
    t.TapAndSettle(kWelcome + "ClassicButton");
    t.TapAndSettle(kModes + "VsComputerButton");
    t.TapAndSettle(kVs + (players == 2 ? "PlayersPage/TwoPlayers" : "PlayersPage/FourPlayers"));
    t.TapAndSettle(kVs + "PlayersPage/NextButton");
    t.TapAndSettle(kVs + "ColorPage/" + colours[colour]);
    t.TapAndSettle(kVs + "ColorPage/PlayButton");
    CloseInterstitial(t);
}

}  // namespace ludo_test
