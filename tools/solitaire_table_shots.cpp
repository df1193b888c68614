// Pictures of a solitaire table in the middle of a game, for judging the table's look:
//   solitaire_table_shots OUTDIR [seed]
// For 540x960, 1080x1920, 960x540 and 1920x1080, right-handed, both card themes: the playing scene
// after the deal and a few dozen moves played by taps on the cards and the stock.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/solitaire_scene_paths.h"
#include "app/solitaire_scenes.h"
#include "engine/ads_sdk.h"
#include "engine/headless/harness.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/screens/contains.h"

namespace {

using namespace Games::solitaire;

// Where a card is, as a pile number (columns 0-6, foundations 10-13, waste 20, stock 21).
int PileOf(engine::Engine& e, const CardBehaviour* c) {
    const auto col = PlayingCardsManager::Instance(e)->ReturnEnumHolder(c);
    if (col != Enums::CardPlayingEnums::None) return static_cast<int>(col);
    const auto f = ResultCardsManager::Instance(e)->ReturnEnumHolder(c);
    if (f != Enums::ResultManager::None) return 10 + static_cast<int>(f);
    return HidenCardsManager::Instance(e)->IsHaveCardsOnShower(c) ? 20 : 21;
}

bool Shoot(const std::string& dir, int w, int h, uint64_t seed) {
    engine::Harness harness({.width = w, .height = h, .seed = seed, .setup = app::RegisterScenes});
    engine::Engine& e = harness.engine();
    Contains::SetIsRightHanded(e, true);
    Contains::SetCurrentStyle(e, Enums::Themes::Default);
    if (!harness.LoadScene(app::kSolitairePlayingScene)) return false;
    harness.RunSeconds(0.5);
    GameManager* gm = GameManager::Instance(e);
    if (!gm) return false;
    if (!harness.Tap(app::solitaire_paths::kEasyButton)) gm->ModeGame = Enums::ModeGame::Easy;
    harness.RunUntil([gm] { return gm->IsGameReady(); }, 30);
    // Close whatever the ads left on screen.
    for (int i = 0; i < 60; ++i) {
        if (engine::GameObject* host = harness.Find("AdsSdk"))
            for (size_t c = 0; c < host->ChildCount(); ++c)
                if (auto* ad = host->Child(c).GetComponent<engine::InterstitialAd>();
                    ad && ad->IsShowing() && ad->CloseButton())
                    harness.Tap(*ad->CloseButton());
        harness.Frame();
    }
    engine::Camera* cam = harness.FindComponent<engine::Camera>(app::solitaire_table_paths::kTable);
    auto tapCard = [&](CardBehaviour* c) {
        const engine::Vec3 p = c->transform().position() + engine::Vec3{0, 0.85f, 0};
        harness.TapScreen(cam->WorldToScreen(p.xy()));
        harness.RunSeconds(0.2);
    };
    // Play the moves the game's own search finds; draw from the stock when it finds none.
    int moved = 0;
    for (int round = 0; round < 150 && (moved < 30 || ResultCardsManager::Instance(e)->CardCount() < 4);
         ++round) {
        auto* play = GamePlay::Instance(e);
        bool stockLeft = false;
        const UsefulMove mv = play->FindUsefulMove(&stockLeft);
        CardBehaviour* c = mv.card.Get();
        if (c) {
            const int before = PileOf(e, c);
            tapCard(c);
            if (PileOf(e, c) != before) {
                ++moved;
                continue;
            }
        }
        // Stop short of emptying the stock: that would end the game on the lose panel.
        auto* hid = HidenCardsManager::Instance(e);
        if (hid->cardsUsingLock.size() <= 3 && moved >= 10) break;
        hid->DoShowingLockedCards();
        harness.RunSeconds(0.3);
    }
    // Leave a few cards showing on the waste.
    for (int i = 0; i < 3 && HidenCardsManager::Instance(e)->cardsUsingLock.size() > 3; ++i) {
        HidenCardsManager::Instance(e)->DoShowingLockedCards();
        harness.RunSeconds(0.3);
    }
    harness.RunSeconds(1.2);

    auto target = std::make_unique<engine::sdl::OffscreenTarget>(w, h);
    auto renderer = std::make_unique<engine::sdl::Renderer>(target->renderer());
    bool ok = true;
    for (auto [theme, name] :
         {std::pair{Enums::Themes::Default, "default"}, std::pair{Enums::Themes::Candy, "candy"}}) {
        GamePlay::Instance(e)->ChangeStyleCards(theme);
        harness.RunSeconds(0.3);
        renderer->Draw(e);
        int pw = 0, ph = 0;
        const auto pixels = engine::sdl::ReadPixels(target->renderer(), pw, ph);
        const std::string path =
            dir + "/table-" + name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        std::string error;
        if (!engine::sdl::WritePng(path, pixels, pw, ph, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ok = false;
        } else {
            std::printf("%s (%d moves played)\n", path.c_str(), moved);
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: solitaire_table_shots OUTDIR [seed]\n");
        return 2;
    }
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 5;
    std::filesystem::create_directories(argv[1]);
    bool ok = true;
    for (auto [w, h] :
         {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{960, 540}, std::pair{1920, 1080}})
        ok = Shoot(argv[1], w, h, seed) && ok;
    return ok ? 0 : 1;
}
