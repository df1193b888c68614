#pragma once
// The solitaire scenes entered from the Ludo welcome view, headless, with helpers that tap like a
// player and find the HUD of the layout on screen.

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/solitaire_scenes.h"
#include "engine/ads_sdk.h"
#include "engine/headless/harness.h"
#include "engine/ui.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/screens/dialog_system.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/loading_behaviour.h"

namespace solitaire_screens_test {

namespace paths = app::solitaire_paths;
inline const std::string kSolitaireButton = "ViewWelcome/UICanvas/ViewContent/SolitaireButton";

// For tests with a harness of their own (another screen size): from the welcome view into the playing
// scene, as a player taps it, and a second on; false when the scene never came.
inline bool EnterSolitaire(engine::Harness& h) {
    if (!h.LoadScene("Ludo 1")) return false;
    h.Frame();
    if (!h.Tap(kSolitaireButton)) return false;
    if (!h.RunUntil([&] { return h.engine().scenes().ActiveSceneName() == app::kSolitairePlayingScene; }, 10))
        return false;
    h.RunSeconds(1);
    return true;
}

struct SolitaireScreens : ::testing::Test {
    engine::Harness h{{.setup = app::RegisterScenes}};

    void SetUp() override { EnterFromLudo(); }

    void EnterFromLudo() {
        ASSERT_TRUE(h.LoadScene("Ludo 1"));
        h.Frame();
        ASSERT_TRUE(h.Tap(kSolitaireButton));
        ASSERT_TRUE(WaitForPlayingScene());
        CloseAds();
    }
    // Closes the test interstitials the game shows on entering and on leaving, as a player would.
    void CloseAds(double seconds = 1) {
        const double until = e().time() + seconds;
        while (e().time() < until) {
            if (engine::GameObject* host = e().FindObject("AdsSdk"))
                for (size_t i = 0; i < host->ChildCount(); ++i)
                    if (auto* ad = host->Child(i).GetComponent<engine::InterstitialAd>();
                        ad && ad->IsShowing() && ad->CloseButton())
                        h.Tap(*ad->CloseButton());
            h.Frame();
        }
    }
    // Until the playing scene is on screen and the loading screen has gone idle.
    bool WaitForPlayingScene(double seconds = 10) {
        return h.RunUntil(
            [this] {
                auto* l = Games::solitaire::LoadingBehaviour::Instance(h.engine());
                return h.engine().scenes().ActiveSceneName() == app::kSolitairePlayingScene && l &&
                       !l->gameObject().activeSelf();
            },
            seconds);
    }
    // Picks a mode on the mode panel and waits until the deal is over and play begins.
    bool ChooseMode(bool hard = false) {
        if (!h.Tap(hard ? paths::kHardButton : paths::kEasyButton)) return false;
        return h.RunUntil([this] { return Manager() && Manager()->IsGameReady(); }, 5);
    }
    engine::Engine& e() { return h.engine(); }
    Games::solitaire::GamePlay* Play() { return Games::solitaire::GamePlay::Instance(e()); }
    Games::solitaire::HudSystem* Hud() { return Games::solitaire::HudSystem::Instance(e()); }
    Games::solitaire::DialogSystem* Dialogs() { return Games::solitaire::DialogSystem::Instance(e()); }
    Games::solitaire::GameManager* Manager() { return Games::solitaire::GameManager::Instance(e()); }

    // The HUD root of the layout on screen ("SolitaireHud/PortraitLeft", ...); empty when none is.
    std::string ActiveLayout() {
        for (const char* n : paths::kLayoutNames) {
            std::string p = std::string(paths::kHud) + "/" + n;
            if (engine::GameObject* o = h.Find(p); o && o->activeInHierarchy()) return p;
        }
        return "";
    }
    std::string Command(const char* name) { return ActiveLayout() + "/" + name; }
    bool Tappable(const std::string& path) {
        engine::GameObject* o = h.Find(path);
        return o && o->activeInHierarchy() && h.IsTappable(*o);
    }
    void TapAndSettle(const std::string& path, double seconds = 0.5) {
        ASSERT_TRUE(h.Tap(path)) << "cannot tap " << path;
        h.RunSeconds(seconds);
    }
    // The dialog's content for the theme in use.
    std::string DialogContent(const char* dialog) {
        for (const char* c : {"/Panel/Content_Default", "/Panel/Content_Candy"}) {
            std::string p = std::string(dialog) + c;
            if (engine::GameObject* o = h.Find(p); o && o->activeInHierarchy()) return p;
        }
        return "";
    }
    bool Showing(const char* path) {
        engine::GameObject* o = h.Find(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace solitaire_screens_test
