// Plays through every solitaire screen headless and saves a picture of each, for looking them over:
//   solitaire_screenshots OUTDIR [WxH] [seed]
// Pictures: the loading screen at mid-progress, the mode choice, the deal, a mid-game table in both
// themes and all four layouts, a hint glide, the stock hint, each dialog over the blur, the lose and
// the win panel over a history of games in both themes, and a mode's first win.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/solitaire_extras.h"
#include "app/solitaire_scenes.h"
#include "engine/ads_sdk.h"
#include "engine/headless/harness.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/game_statistics.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/dialog_system.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/loading_behaviour.h"
#include "tools/screen_shooter.h"

namespace {

namespace paths = app::solitaire_paths;
using namespace Games::solitaire;

class Shooter : public tools::ScreenShooter {
public:
    explicit Shooter(const tools::ShooterArgs& a) : ScreenShooter("solitaire_screenshots", a) {}
    bool Tap(const std::string& path, double settle = 0.4) { return ScreenShooter::Tap(path, settle); }
    void CloseAds() {
        for (int i = 0; i < 90; ++i) {
            if (engine::GameObject* host = h_.Find("AdsSdk"))
                for (size_t c = 0; c < host->ChildCount(); ++c)
                    if (auto* ad = host->Child(c).GetComponent<engine::InterstitialAd>();
                        ad && ad->IsShowing() && ad->CloseButton())
                        h_.Tap(*ad->CloseButton());
            h_.Frame();
        }
    }
    std::string ActiveLayout() {
        for (const char* n : paths::kLayoutNames) {
            std::string p = std::string(paths::kHud) + "/" + n;
            if (engine::GameObject* o = h_.Find(p); o && o->activeInHierarchy()) return p;
        }
        return "";
    }
    // Lays the table out for a hand, as the options dialog's switch does.
    void Hand(bool right) {
        Contains::SetIsRightHanded(e(), right);
        if (auto* play = GamePlay::Instance(e()))
            e().IsPortrait() ? play->UpdatePortrait() : play->UpdateLandscape();
        h_.RunSeconds(0.3);
    }
    void Theme(Enums::Themes t) {
        if (auto* play = GamePlay::Instance(e())) play->ChangeStyleCards(t);
        h_.RunSeconds(0.2);
    }
    // A few moves like a player: stock taps and taps on the face-up cards, which go where they fit.
    void PlaySomeMoves(int taps) {
        auto* play = GamePlay::Instance(e());
        if (!play) return;
        for (int i = 0; i < taps; ++i) {
            bool moved = false;
            for (auto& ref : play->cardGet) {
                CardBehaviour* c = ref.Get();
                if (!c || !c->IsUnlocked() || !c->gameObject().activeInHierarchy()) continue;
                const engine::Vec3 before = c->targetPositionCards;
                if (h_.Tap(c->gameObject())) h_.RunSeconds(0.25);
                const engine::Vec3 after = c->targetPositionCards;
                if (after.x != before.x || after.y != before.y) {
                    moved = true;
                    break;
                }
            }
            if (!moved) Tap(paths::kStockButton, 0.3);
        }
    }
    // Ends the game with a result panel (a win at `score`, or a lose) and pictures it once it has
    // settled; then starts the next game from its restart button.
    void Result(bool win, int score, const std::string& name) {
        if (score >= 0) Contains::Score(e()) = score;
        if (auto* hud = HudSystem::Instance(e())) win ? hud->EnableWin() : hud->EnableLose();
        h_.RunSeconds(4.2);
        Shot(name);
        Tap(paths::kNewGameButton, 0);
    }
    // After a restart: the theme, then through the new game's mode panel until its deal is over.
    void NextGame(bool hard, Enums::Themes theme) {
        h_.RunUntil([&] {
            return GameManager::Instance(e()) &&
                   GameManager::Instance(e())->stateGame != Enums::StateGame::GameOver;
        });
        h_.RunSeconds(0.5);
        CloseAds();
        Theme(theme);
        Tap(hard ? paths::kHardButton : paths::kEasyButton, 3);
    }
};

// A history of games in a mode: records to beat, a streak under way.
void PlantStatistics(engine::Engine& e, Enums::ModeGame mode, int played, int won, int streak) {
    ModeStatistics st;
    st.played = played;
    st.won = won;
    st.currentStreak = streak;
    st.longestStreak = streak + 2;
    st.bestScore = 900;
    st.fewestMoves = 180;
    st.bestTime = 412;
    st.totalTime = 9000;
    st.inProgress = true;  // the game on the table is one of them
    GameStatistics::Write(e, mode, st);
}

}  // namespace

int main(int argc, char** argv) {
    tools::ShooterArgs args;
    if (!tools::ReadShooterArgs(argc, argv, "solitaire_screenshots", args)) return 2;
    Shooter s(args);
    engine::Harness& h = s.h();
    engine::Engine& e = s.e();
    h.LoadScene("Ludo 1");
    h.RunSeconds(1.0);
    s.CloseAds();
    s.Tap("ViewWelcome/UICanvas/ViewContent/SolitaireButton", 0);
    // The loading screen as it fades in (the playing scene then loads within one frame).
    h.RunUntil(
        [&] {
            auto* l = LoadingBehaviour::Instance(e);
            return l && l->canvasGroup && l->canvasGroup->alpha() >= 0.85f;
        },
        3);
    s.Shot("01-loading");
    h.RunUntil([&] {
        auto* l = LoadingBehaviour::Instance(e);
        return l && !l->gameObject().activeSelf();
    });
    s.CloseAds();
    s.Shot("02-mode-choice");
    s.Tap(paths::kEasyButton, 1.25);
    s.Shot("03-deal");
    h.RunUntil([&] { return GameManager::Instance(e) && GameManager::Instance(e)->IsGameReady(); }, 5);
    // A hint glide: the first moment the hint points at a card rather than the stock.
    if (auto* play = GamePlay::Instance(e)) {
        for (int tries = 0; tries < 12; ++tries) {
            play->ShowHintGame();
            // Early in the glide: the copy is on its way from the card to its target.
            h.RunSeconds(0.07);
            engine::GameObject* glide = h.Find("SolitaireTable/TableCanvas/HintHolder");
            const bool gliding = glide && glide->activeInHierarchy();
            if (gliding) s.Shot("06-hint");
            h.RunSeconds(1.5);
            play->DisableHintGame();
            if (gliding) break;
            s.PlaySomeMoves(1);
        }
    }
    s.PlaySomeMoves(8);
    const bool portrait = e.IsPortrait();
    for (bool right : {false, true}) {
        s.Hand(right);
        for (Enums::Themes t : {Enums::Themes::Default, Enums::Themes::Candy}) {
            s.Theme(t);
            s.Shot(std::string("04-table-") + (portrait ? "portrait" : "landscape") +
                   (right ? "-right" : "-left") + (t == Enums::Themes::Candy ? "-candy" : "-default"));
        }
    }
    // The other orientation, both hands.
    e.SetScreenSize(args.height, args.width);
    h.RunSeconds(0.4);
    for (bool right : {false, true}) {
        s.Hand(right);
        s.Shot(std::string("05-table-") + (portrait ? "landscape" : "portrait") +
               (right ? "-right" : "-left") + "-candy");
    }
    e.SetScreenSize(args.width, args.height);
    h.RunSeconds(0.4);
    s.Theme(Enums::Themes::Default);
    s.Hand(false);

    if (auto* stock = HidenCardsManager::Instance(e)) {
        stock->EnableHintAnimation();
        h.RunSeconds(0.3);
        s.Shot("07-stock-hint");
        stock->DisableHintAnimation();
    }
    s.Tap(s.ActiveLayout() + "/" + paths::kMenuButton);
    s.Shot("08-settings-menu");
    s.Tap(paths::kMenuOptions);
    s.Shot("09-options-dialog");
    s.Tap(std::string(paths::kDialogOptions) + "/Panel/Content_Default/" +
          app::solitaire_extras_paths::kStatisticsButton);
    s.Shot("09-statistics");
    s.Tap(app::solitaire_extras_paths::kStatisticsClose, 0.2);
    s.Tap(std::string(paths::kDialogOptions) + "/Panel/Content_Default/ThemesButton");
    s.Shot("10-themes-dialog");
    if (auto* d = DialogSystem::Instance(e)) d->dialogThemes->Hide();
    h.RunSeconds(0.4);
    s.Tap(s.ActiveLayout() + "/" + paths::kRestartButton);
    s.Shot("11-restart-question");
    if (auto* d = DialogSystem::Instance(e)) d->dialogYesNo->Close();
    h.RunSeconds(0.4);
    // The result panels over a player's history, in both themes: a lose that ends a streak, a win
    // that breaks two records, one that breaks another, a lose with no streak, and a mode's first win.
    PlantStatistics(e, Enums::ModeGame::Easy, 14, 6, 3);
    s.Tap(paths::kStockButton, 0.3);
    s.Result(false, -1, "12-lose-panel");
    s.NextGame(true, Enums::Themes::Default);
    PlantStatistics(e, Enums::ModeGame::Hard, 29, 11, 2);
    s.Tap(paths::kStockButton, 0.3);
    s.Result(true, 655, "13-win-panel");
    s.NextGame(true, Enums::Themes::Candy);
    s.Tap(paths::kStockButton, 0.3);
    s.Result(true, 700, "13-win-panel-candy");
    s.NextGame(false, Enums::Themes::Candy);
    s.Tap(paths::kStockButton, 0.3);
    s.Result(false, -1, "12-lose-panel-candy");
    GameStatistics::Reset(e, Enums::ModeGame::Easy);
    s.NextGame(false, Enums::Themes::Default);
    s.Tap(paths::kStockButton, 0.3);
    s.Result(true, 480, "14-first-win-panel");
    return 0;
}
