#pragma once
// A whole solitaire game headless: from the Ludo welcome view into the playing scene and through the
// mode panel, with the helpers the solver tests need.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/application.h"
#include "app/solitaire_scenes.h"
#include "engine/ads_sdk.h"
#include "engine/headless/harness.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/solver_bridge.h"
#include "solitaire/solver/klondike_solver.h"

namespace solver_test {

using namespace Games::solitaire;

struct SolitaireGame {
    engine::Harness h;
    explicit SolitaireGame(uint64_t seed = 1, std::string settings = "")
        : h({.seed = seed, .settingsPath = std::move(settings), .setup = app::RegisterScenes}) {}
    engine::Engine& e() { return h.engine(); }
    GameManager* Manager() { return GameManager::Instance(e()); }

    void CloseAds() {
        if (engine::GameObject* host = e().FindObject("AdsSdk"))
            for (size_t i = 0; i < host->ChildCount(); ++i)
                if (auto* ad = host->Child(i).GetComponent<engine::InterstitialAd>();
                    ad && ad->IsShowing() && ad->CloseButton())
                    h.Tap(*ad->CloseButton());
    }
    // From the Ludo welcome view into the playing scene.
    bool Enter() {
        if (!h.LoadScene("Ludo 1")) return false;
        h.Frame();
        return h.Tap("ViewWelcome/UICanvas/ViewContent/SolitaireButton");
    }
    // Through the mode panel (closing the interstitial first) until the deal is over.
    bool ChooseMode(bool hard) {
        h.RunUntil(
            [&] {
                CloseAds();
                return h.Tap(hard ? app::solitaire_paths::kHardButton : app::solitaire_paths::kEasyButton);
            },
            10);
        return h.RunUntil([&] { return Manager() && Manager()->IsGameReady(); }, 10);
    }
    bool Start(bool hard) { return Enter() && ChooseMode(hard); }

    // Frames until `condition` holds, pausing a millisecond of real time after each: the solver's
    // worker threads run on the wall clock, far slower than headless frames.
    bool RunUntilWorkersAnswer(const std::function<bool()>& condition, double wallSeconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < until) {
            if (condition()) return true;
            h.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    // Plays the line through the game's moves, a flight's time apart; false at the first refusal.
    bool Play(const std::vector<SolverMove>& moves) {
        auto* hiden = HidenCardsManager::Instance(e());
        for (const SolverMove& m : moves) {
            if (m.kind == SolverMove::Kind::StockTap)
                h.RunUntil([&] { return !hiden->IsWaitingAnimation; }, 2);
            if (!PlaySolverMove(e(), m)) {
                ADD_FAILURE() << "the game refused " << ToString(m);
                return false;
            }
            h.Frame(7);
        }
        return true;
    }
};

}  // namespace solver_test
