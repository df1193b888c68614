// Plays through every Ludo screen headless and saves a picture of each, for looking the layout over:
//   ludo_screenshots OUTDIR [WxH] [seed]
// Pictures: welcome, mode selection, each set-up popup and page, the interstitial, the start sign, a
// match with stacked tokens and the turn highlight, a crown, the game-over popup, settings and exit.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/ludo_scene_paths.h"
#include "engine/ads_sdk.h"
#include "engine/headless/harness.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "ludo/board/board.h"
#include "ludo/board/dice.h"
#include "ludo/board/tile.h"
#include "ludo/board/token.h"
#include "ludo/board/winner_crown.h"
#include "ludo/match/board_manager.h"
#include "ludo/screens/pop_up_game_over.h"
#include "tools/screen_shooter.h"

namespace {

using namespace app::ludo_paths;

using namespace Games::Ludo;

class Shooter : public tools::ScreenShooter {
public:
    explicit Shooter(const tools::ShooterArgs& a) : ScreenShooter("ludo_screenshots", a) {}
    // Hides the base class's Tap to give it a default settling time, so that a picture can follow
    // a tap directly.
    bool Tap(const std::string& path, double settle = 0.35) { return ScreenShooter::Tap(path, settle); }
    // The tap comes first to put the focus on the field; the text then goes to the harness without
    // a path.
    void Type(const std::string& path, const std::string& text) {
        Tap(path, 0.1);
        h_.Type(text);
    }
};

// Looks through the children of the AdsSdk object and taps the close button of the first ad that
// is showing. Returns false when there is no such object or no ad showing, which callers may
// ignore.
bool CloseInterstitial(engine::Harness& h) {
    engine::GameObject* host = h.Find("AdsSdk");
    for (size_t i = 0; host && i < host->ChildCount(); ++i)
        if (auto* ad = host->Child(i).GetComponent<engine::InterstitialAd>(); ad && ad->IsShowing()) {
            h.Tap(*ad->CloseButton());
            return true;
        }
    return false;
}

// Looks for a tile with two or more tokens, for a picture of a stack. An activated token in a
// region reached before a stack is found gives false. The last tile of each path does not count,
// so tokens gathered there are not taken for a stack.
bool Stacked(engine::Harness& h) {
    Board* b = Board::instance(h.engine());
    if (!b) return false;
    for (Region* r : {b->region1.Get(), b->region2.Get(), b->region3.Get(), b->region4.Get()}) {
        if (!r) continue;
        if (r->activatedToken()) return false;
        for (auto& t : r->tokenPath)
            if (t && t->tokenInTile.size() >= 2 && t != r->tokenPath.back()) return true;
    }
    return false;
}

// True as soon as one region shows its winner's crown; regions without a crown object are passed
// over.
bool AnyCrown(engine::Harness& h) {
    Board* b = Board::instance(h.engine());
    if (!b) return false;
    for (Region* r : {b->region1.Get(), b->region2.Get(), b->region3.Get(), b->region4.Get()})
        if (r && r->winnerCrown && r->winnerCrown->IsShown()) return true;
    return false;
}

// One action of the person whose turn it is: roll, or pick a token when two or more may move.
void PlayForPerson(engine::Harness& h) {
    BoardManager* bm = BoardManager::instance(h.engine());
    Region* r = bm ? bm->CurrentRegion() : nullptr;
    // Nothing to do before a match has a current region, or while the computer has the turn.
    if (!r || r->isAI) return;
    if (r->dice && r->dice->isEnabled) {
        h.Tap(r->dice->gameObject());
        return;
    }
    if (r->activatedToken()) return;
    // Goes on to the next activated token when a tap reports false, and stops after the first that
    // succeeds, so one call makes one choice.
    for (auto& t : r->tokenList)
        if (t && t->isActivated && h.Tap(t->gameObject())) return;
}

}  // namespace

int main(int argc, char** argv) {
    tools::ShooterArgs args;
    if (!tools::ReadShooterArgs(argc, argv, "ludo_screenshots", args)) return 2;
    Shooter s(args);
    engine::Harness& h = s.h();
    // From here on the order matters: each step starts from the screen that the taps before it
    // left open.
    h.LoadScene("Ludo 1");
    h.RunSeconds(1.2);
    s.Shot("01-welcome");
    s.Tap(kWelcome + "ClassicButton");
    s.Shot("02-mode-selection");
    s.Tap(kModes + "LocalButton");
    // Accented letters and a long name show how the fields draw and fit them.
    s.Type(kLocal + "TwoPlayerWindow/GroupARow/Name1", "Zoë");
    s.Type(kLocal + "TwoPlayerWindow/GroupARow/Name2", "Bartholomew Featherstone");
    h.RunSeconds(0.3);
    s.Shot("03-local-two-players");
    s.Tap(kLocal + "TwoPlayerWindow/GroupBButton");
    s.Shot("04-local-two-players-group-b");
    s.Tap(kLocal + "ThreePlayers");
    s.Tap(kLocal + "ThreePlayerWindow/Colours2/blue");
    s.Type(kLocal + "ThreePlayerWindow/Name1", "Ümit");
    s.Shot("05-local-three-players");
    s.Tap(kLocal + "FourPlayers");
    s.Type(kLocal + "FourPlayerWindow/Name2", "Łukasz");
    s.Shot("06-local-four-players");
    // Closing the local popup leads back to the mode selection, where the next button is.
    s.Tap(kLocal + "CloseButton");
    s.Tap(kModes + "VsComputerButton");
    s.Tap(kVs + "PlayersPage/FourPlayers");
    s.Shot("07-vs-players");
    s.Tap(kVs + "PlayersPage/NextButton");
    s.Tap(kVs + "ColorPage/yellow");
    s.Shot("08-vs-colour");
    s.Tap(kVs + "ColorPage/PlayButton", 0.3);
    s.Shot("09-interstitial");
    // The ad has to go before the start sign can be seen.
    CloseInterstitial(h);
    // The picture is taken when the sign's image is enabled, or when the wait of at most 3 runs
    // out.
    h.RunUntil(
        [&h] {
            auto* img = h.Find("ViewInPlay/UICanvas/ViewContent/StartSign")->GetComponent<engine::Image>();
            return img->enabled() && h.engine().time() > 1;
        },
        3);
    h.RunSeconds(0.2);
    s.Shot("10-start-sign");

    // Each is set once its picture is taken, so that there is one of each; both also decide the
    // exit code.
    bool mid = false, crown = false;
    // The bound of 240000 turns ends the loop even if the game-over popup never appears.
    for (int frame = 0; frame < 60 * 4000; ++frame) {
        PopUpGameOver* go = PopUpGameOver::instance(h.engine());
        if (go && go->isVisible) break;
        // The person acts on one turn in eight; the other seven each advance the game by a frame,
        // which leaves time for the dice and tokens to move.
        if (frame % 8 == 0)
            PlayForPerson(h);
        else
            h.Frame();
        // Tested again after a short wait, so that a token merely passing over another is not
        // pictured as a stack. If the stack is gone, a later one gets its chance.
        if (!mid && Stacked(h)) {
            h.RunSeconds(0.2);
            if (Stacked(h)) {
                s.Shot("11-match-stacked-tokens");
                mid = true;
            }
        }
        if (!crown && AnyCrown(h)) {
            // Gives the crown time to finish appearing.
            h.RunSeconds(0.6);
            s.Shot("12-crown");
            crown = true;
        }
    }
    h.RunSeconds(0.9);
    s.Shot("13-game-over");
    s.Tap("ViewInPlay/UICanvas/ViewContent/PopUpGameOver/HomeButton", 0.5);
    h.RunSeconds(0.5);
    s.Tap(kWelcome + "SettingsButton");
    s.Tap("ViewExit/UICanvas/ViewContent/PopUpSettings/ShareButton", 0.3);
    s.Shot("14-settings");
    s.Tap("ViewExit/UICanvas/ViewContent/PopUpSettings/MusicButton");
    s.Tap("ViewExit/UICanvas/ViewContent/PopUpSettings/FastMovesButton");
    s.Shot("14b-settings-muted-fast");
    // Tapping the same two buttons again undoes the change, so the second match is not played
    // muted and fast.
    s.Tap("ViewExit/UICanvas/ViewContent/PopUpSettings/MusicButton");
    s.Tap("ViewExit/UICanvas/ViewContent/PopUpSettings/FastMovesButton");
    s.Tap("ViewExit/UICanvas/ViewContent/PopUpSettings/BackButton");
    h.BackKey();
    h.RunSeconds(0.4);
    s.Shot("15-exit");
    // Answering no keeps the game running for the second match.
    s.Tap("ViewExit/UICanvas/ViewContent/PopupExit/NoButton");

    // A local two-player match on the reverse board: the empty seats, a choice of tokens, the exit
    // question during a match and a two-player result.
    s.Tap(kWelcome + "ReverseButton");
    s.Tap(kModes + "LocalButton");
    s.Type(kLocal + "TwoPlayerWindow/GroupARow/Name1", "Maximilian-Alexander");
    h.RunSeconds(0.3);
    s.Tap(kLocal + "PlayButton", 0.3);
    CloseInterstitial(h);
    h.RunSeconds(3.2);
    s.Shot("16-local-reverse-first-roll");
    bool choice = false, exitShot = false;
    for (int frame = 0; frame < 60 * 4000; ++frame) {
        PopUpGameOver* go = PopUpGameOver::instance(h.engine());
        if (go && go->isVisible) break;
        BoardManager* bm = BoardManager::instance(h.engine());
        Region* r = bm ? bm->CurrentRegion() : nullptr;
        // Counts the tokens that may be picked. It stays 0 while activatedToken reports one, as
        // there is then no choice to show.
        int active = 0;
        if (r && !r->activatedToken())
            for (auto& t : r->tokenList) active += t && t->isActivated ? 1 : 0;
        // This comes before PlayForPerson in the same turn, since that call would pick a token and
        // end the choice.
        if (!choice && active >= 2) {
            h.RunSeconds(0.4);
            s.Shot("17-local-reverse-choose-token");
            choice = true;
        }
        // Waits for the choice picture and for a die ready to roll, so the exit question appears
        // during a running match. Answering no lets the match go on to its result.
        if (choice && !exitShot && r && r->dice && r->dice->isEnabled) {
            h.BackKey();
            h.RunSeconds(0.4);
            s.Shot("18-exit-during-match");
            s.Tap("ViewExit/UICanvas/ViewContent/PopupExit/NoButton");
            exitShot = true;
        }
        if (frame % 8 == 0)
            PlayForPerson(h);
        else
            h.Frame();
    }
    h.RunSeconds(0.9);
    s.Shot("19-local-two-player-game-over");
    SDL_Quit();
    // The exit code is 1 when the first match ended without a picture of stacked tokens or of a
    // crown.
    return mid && crown ? 0 : 1;
}
