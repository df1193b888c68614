// Built-in solitaire players that go through the screens like a person, acting only through the input
// queue: from the Ludo welcome view into solitaire, a whole game by drags and taps, the result panel,
// a restart, back to Ludo and out through the back key ("solitaire-easy", "solitaire-hard"); a monkey
// that taps, drags, resizes and presses back at random over every solitaire screen while checking the
// table after every frame ("solitaire-monkey"); and a marathon of round trips and restarts that prints
// the resident memory after each ("solitaire-marathon").
//
//   tavrelle --headless --time-scale 0 --seed 7 --autoplay solitaire-hard
//   -> "solitaire-hard: won, score 720, moves 154, time 312.4 s"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/ludo_scene_paths.h"
#include "app/solitaire_scene_paths.h"
#include "app/solitaire_scenes.h"
#include "engine/ads_sdk.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/cards/table_invariants.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/time_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/dialog_system.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/loading_behaviour.h"

namespace app {

namespace {

using namespace Games::solitaire;
namespace sp = solitaire_paths;
namespace tp = solitaire_table_paths;

// Drives solitaire through queued taps, drags, key presses and resizes, and reads the game's
// managers to decide and to judge. The shared base class supplies the steps: entering from Ludo,
// picking a mode, making one move, using menus and dialogs, returning to the lobby. The players
// string these steps together as coroutines. Because input takes effect in later frames, a step
// sends it and then waits for a state or for a time limit. Steps that return false after calling
// Fail have already ended the run, so their callers just return. The references to the last and
// the next card carry over from one move to the next.
const std::string kSolitaireButton = ludo_paths::kWelcome + "SolitaireButton";

constexpr double kMaxGameSeconds = 3600;
// Engine seconds since the last successful MakeMove; undo, theme and hand changes do not restart
// this clock.
constexpr double kStuckSeconds = 30;

// Resident memory of this process in KiB (0 where /proc is missing).
long ResidentKiB() {
    // When the file cannot be opened the first read fails, the loop is skipped and the result is
    // 0.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        // Reads the first word of a line and skips the rest, so "VmRSS: 20480 kB" returns 20480.
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        // Uses key as a scratch buffer for the rest of the line, leaving the stream at the next
        // label.
        std::getline(status, key);
    }
    return 0;
}

// What a person does on the solitaire screens, through the input queue only.
class SolitairePerson : public Autoplayer {
protected:
    engine::Engine& E() const { return engine(); }
    GameManager* Manager() const { return GameManager::Instance(engine()); }
    GamePlay* Game() const { return GamePlay::Instance(engine()); }
    bool Ready() const { return Manager() && Manager()->IsGameReady(); }
    // Without a HUD no result can show, so this is false and not an error.
    bool ResultShowing() const {
        auto* hud = HudSystem::Instance(engine());
        return hud && hud->IsResultShowing();
    }
    bool InPlayingScene() const { return engine().scenes().ActiveSceneName() == kSolitairePlayingScene; }
    // A scene without a loading screen counts as idle, and so does one whose loading object is
    // switched off.
    bool LoadingIdle() const {
        auto* l = LoadingBehaviour::Instance(engine());
        return !l || !l->gameObject().activeSelf();
    }

    // The HUD root of the layout on screen.
    std::string Layout() const {
        // The same buttons exist under several layouts, so callers ask again before each tap: a
        // resize may have switched the active one. The result is empty when no layout is active.
        for (const char* n : sp::kLayoutNames) {
            std::string p = std::string(sp::kHud) + "/" + n;
            if (engine::GameObject* o = Find(p); o && o->activeInHierarchy()) return p;
        }
        return "";
    }

    // True means that a tap on the close button was sent, not that the ad has gone, so callers
    // wait a frame and ask again. An ad without a close button yet gives false.
    bool CloseAdIfShowing() {
        engine::InterstitialAd* ad = ShowingInterstitial();
        if (!ad || !ad->CloseButton()) return false;
        TapNow(*ad->CloseButton());
        return true;
    }

    // Taps once the object can be tapped (closing ads in the way); false after `timeout` seconds.
    engine::TaskOf<bool> TapPath(std::string path, double timeout = 10) {
        // The path is taken by value, so the coroutine owns it across its suspensions even when
        // the caller built it from temporaries.
        const double until = engine().time() + timeout;
        while (engine().time() < until) {
            CloseAdIfShowing();
            if (TapNow(path)) {
                // The tap is only queued, so one frame passes before the caller looks at its
                // effect.
                co_await engine::WaitNextFrame();
                co_return true;
            }
            co_await engine::WaitNextFrame();
        }
        co_return false;
    }

    // Waits for a fixed time whatever the table does; Settled is the test for cards at rest.
    engine::Task Settle(double seconds) { co_await engine::WaitSeconds(seconds); }

    engine::Vec2 WorldToScreen(engine::Vec3 world) const {
        // The object found under the table path carries the camera. Without it the result is the
        // zero point, the same as a real point there, so the table scene must be loaded.
        if (auto* cam = engine().FindObject(tp::kTable))
            if (auto* c = cam->GetComponent<engine::Camera>()) return c->WorldToScreen({world.x, world.y});
        return {};
    }

    engine::Task DragScreen(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        co_await Drag(from, to, steps);
    }

    // Drags a card by the visible strip near its top (cards lie fanned over each other) to a world spot.
    engine::Task DragCard(CardBehaviour& card, engine::Vec3 target) {
        // Grip and drop are both raised by 0.75, so the pointer travels exactly from the card's
        // position to the target. With the card at y = 1 and the target at y = -2 it goes from
        // 1.75 to -1.25, which is 3 down.
        const engine::Vec3 p = card.transform().position();
        const engine::Vec2 grab = WorldToScreen({p.x, p.y + 0.75f, 0});
        const engine::Vec2 drop = WorldToScreen({target.x, target.y + 0.75f, 0});
        co_await DragScreen(grab, drop);
    }

    void TapCard(CardBehaviour& card) {
        // Aims at the same upper strip as DragCard, since the middle of a fanned card may lie
        // under the next one.
        const engine::Vec3 p = card.transform().position();
        TapScreen(WorldToScreen({p.x, p.y + 0.75f, 0}));
    }

    // Drags here stretch over several frames, so a card still held counts as unsettled, besides
    // flying cards and the stock animation.
    bool Settled() const {
        auto* helper = HelperCardsManager::Instance(engine());
        auto* hiden = HidenCardsManager::Instance(engine());
        return (!helper || (helper->FlyingCards().empty() && !helper->draggedCard)) &&
               !(hiden && hiden->IsWaitingAnimation);
    }

    // Enters solitaire from the welcome view and waits for the mode choice; false (after Fail) when the
    // playing scene never comes.
    engine::TaskOf<bool> EnterSolitaire() {
        // The result goes into a variable first and is tested afterwards, a pattern kept for the
        // awaited steps in these players.
        bool ok = co_await TapPath(kSolitaireButton, 20);
        if (!ok) {
            Fail("could not tap the solitaire button");
            co_return false;
        }
        // A fresh limit of 20 seconds that starts after the tap, so the whole step can take up to
        // about 40.
        const double until = engine().time() + 20;
        co_await engine::WaitUntil(
            [this, until] { return (InPlayingScene() && LoadingIdle()) || engine().time() > until; });
        // The wait also ends when time runs out, so the condition is evaluated again to tell
        // arrival from timeout.
        ok = InPlayingScene() && LoadingIdle();
        if (!ok) Fail("the playing scene never came");
        co_return ok;
    }

    // Picks the mode and waits for the deal; false (after Fail) when it never ends.
    engine::TaskOf<bool> PickMode(bool hard) {
        // The choice buttons must already be on their way: the tap is retried for ten seconds, and
        // the deal then gets ten more.
        bool ok = co_await TapPath(hard ? sp::kHardButton : sp::kEasyButton, 10);
        if (!ok) {
            Fail("could not pick the mode");
            co_return false;
        }
        const double until = engine().time() + 10;
        co_await engine::WaitUntil([this, until] { return Ready() || engine().time() > until; });
        // Asked again because the wait above ends on the timeout as well.
        ok = Ready();
        if (!ok) Fail("the deal never ended");
        co_return ok;
    }

    // One move chosen with the game's own search, made by a tap or a drag. False when nothing moved.
    engine::TaskOf<bool> MakeMove() {
        // True means that input was sent, not that the table accepted the move; repeated refusals
        // are recognised further down by the card and its place. The order is the pending
        // follow-up, then the search, then the stock.
        engine::Engine& e = engine();
        GamePlay* game = Game();
        auto* playing = PlayingCardsManager::Instance(e);
        auto* hiden = HidenCardsManager::Instance(e);
        auto* results = ResultCardsManager::Instance(e);
        if (!game || !playing || !hiden || !results) co_return false;
        if (CardBehaviour* c = follow_.Get();
            c && followOnto_ && c->IsUnlocked() && playing->IsThisLastCard(followOnto_.Get())) {
            // Looked up before the resets, because the column is found through followOnto_.
            const Enums::CardPlayingEnums column = playing->ReturnEnumHolder(followOnto_.Get());
            follow_.Reset();
            followOnto_.Reset();
            co_await DragCard(*c, playing->GetLastPositionInHolder(column));
            co_return true;
        }
        // A follow-up that no longer fits the table is forgotten, so it cannot be played later in
        // a different position.
        follow_.Reset();
        followOnto_.Reset();
        bool stockLeft = false;
        const UsefulMove m = game->FindUsefulMove(&stockLeft);
        CardBehaviour* card = m.card.Get();
        if (card) {
            // A useful card buried in the waste is brought to the top by stock taps, one per call.
            if (hiden->IsHaveCardsOnShower(card) && !hiden->IsLastedCard(card)) {
                co_await TapStock();
                co_return true;
            }
            // With inPlace set the target is not looked at, so it may be empty in that case.
            const bool toFoundation = m.inPlace || (m.target && results->ReturnEnumHolder(m.target.Get()) !=
                                                                    Enums::ResultManager::None);
            // Compares the position the card is meant to rest at, which does not depend on where
            // an animation has it at the moment.
            const engine::Vec3 before = card->targetPositionCards;
            const bool retry = card == lastTried_.Get() && before.x == lastFrom_.x && before.y == lastFrom_.y;
            lastTried_ = card;
            lastFrom_ = before;
            // The first try of a card leaves retries_ at 0. If the search offers the same card
            // from the same place again it becomes 1 and the move is repeated; on the third offer
            // it reaches 2 and this branch takes over.
            if (retry && ++retries_ >= 2) {
                // The table refused this move twice: try the card's own tap, then the stock.
                retries_ = 0;
                // Forgetting the card makes its next offer count as a first try, so the fallback
                // cannot fire twice in a row.
                lastTried_.Reset();
                TapCard(*card);
                co_await engine::WaitNextFrame();
                co_await TapStock();
                co_return true;
            }
            // Another card, or the same card from a new place, shows that the table has changed,
            // so the count starts again.
            if (!retry) retries_ = 0;
            if (toFoundation) {
                TapCard(*card);
                co_await engine::WaitNextFrame();
            } else if (m.emptyColumn != Enums::CardPlayingEnums::None) {
                co_await DragCard(*card, playing->GetLastPositionInHolder(m.emptyColumn));
            } else if (m.target) {
                const Enums::CardPlayingEnums column = playing->ReturnEnumHolder(m.target.Get());
                // Two cards have to move: this one now, and m.follow onto it in the next call.
                // Both are stored before the drag, which suspends this coroutine.
                if (m.follow) {
                    follow_ = m.follow;
                    followOnto_ = m.card;
                }
                co_await DragCard(*card, playing->GetLastPositionInHolder(column));
            }
            co_return true;
        }
        // Tapping is still worthwhile with an empty stock while the waste holds cards, since those
        // can be gone through again.
        if (stockLeft || !hiden->cardUsingUnlock.empty()) {
            co_await TapStock();
            co_return true;
        }
        // Nothing to play and nothing to turn over; SolitaireUiPlayer answers this by asking for a
        // hint.
        co_return false;
    }

    // The outcome of the tap is dropped, so a stock button that stays blocked costs two seconds
    // and the move search simply runs again.
    engine::Task TapStock() { co_await TapPath(sp::kStockButton, 2); }

    engine::Task Command(const char* name) {
        // The layout is looked up at the moment of the call, so the button belongs to the HUD that
        // is on screen then.
        co_await TapPath(Layout() + "/" + name, 3);
        co_await Settle(0.4);
    }

    // Opens the menu and taps one of its entries; false when either could not be tapped.
    engine::TaskOf<bool> MenuEntry(const char* entry) {
        bool ok = co_await TapPath(Layout() + "/" + sp::kMenuButton, 3);
        if (!ok) co_return false;
        // Gives the menu time to open before one of its entries is tapped.
        co_await Settle(0.4);
        ok = co_await TapPath(entry, 3);
        co_await Settle(0.4);
        co_return ok;
    }

    engine::Task ChangeTheme() {
        co_await TapPath(Layout() + "/" + sp::kThemesButton, 3);
        co_await Settle(0.4);
        // Read before the tap, so the button pressed is the one for the other theme: Candy leads
        // to Default, and anything else leads to Candy.
        const bool candy = Contains::CurrentStyle(engine()) == Enums::Themes::Candy;
        // The dialog has one content per theme. The active one is used and the loop stops there,
        // since the tap may switch which content is active.
        for (const char* c : {"/Panel/Content_Default", "/Panel/Content_Candy"}) {
            std::string p = std::string(sp::kDialogThemes) + c;
            if (engine::GameObject* o = Find(p); o && o->activeInHierarchy()) {
                co_await TapPath(p + (candy ? "/DefaultButton" : "/CandyButton"), 3);
                break;
            }
        }
        co_await Settle(0.4);
    }

    engine::Task ChangeHand() {
        co_await MenuEntry(sp::kMenuOptions);
        // As with the themes, the controls are looked up under whichever content is active,
        // because the dialog follows the current theme.
        for (const char* c : {"/Panel/Content_Default", "/Panel/Content_Candy"}) {
            std::string p = std::string(sp::kDialogOptions) + c;
            if (engine::GameObject* o = Find(p); o && o->activeInHierarchy()) {
                co_await TapPath(p + "/HandleRow/Switch", 3);
                co_await Settle(0.3);
                // The dialog has to be closed again, or it would stay in front of the table for
                // the moves that follow.
                co_await TapPath(p + "/CloseButton", 3);
                break;
            }
        }
        co_await Settle(0.5);
    }

    // Back to Ludo through the menu's lobby entry.
    engine::TaskOf<bool> Lobby() {
        // The result of the tap is not needed: whether the entry worked is judged by the scene
        // that is active in the end.
        co_await MenuEntry(sp::kMenuLobby);
        const double until = engine().time() + 10;
        co_await engine::WaitUntil([this, until] {
            return engine().scenes().ActiveSceneName() == "Ludo 1" || engine().time() > until;
        });
        const bool ok = engine().scenes().ActiveSceneName() == "Ludo 1";
        if (!ok) Fail("the lobby did not lead back to Ludo");
        co_return ok;
    }

    // The table's invariants after every frame; false (after Fail) when one breaks.
    bool TableSound() {
        // Outside the playing scene, or before its table exists, there is nothing to judge, and
        // that counts as sound.
        if (!InPlayingScene() || !PlayingCardsManager::Instance(engine())) return true;
        // A pause holds the game between two steps of a change (the orientation switch): no verdict on
        // a table caught in between. The player itself runs on through a pause.
        if (engine().tasks().IsPaused()) return true;
        TableCheck check;
        // Worked out from the game's state and not from a flag, so it turns false again by itself
        // when a restart deals a new table.
        check.stockMarked = Ready() || (Manager() && Manager()->IsGameEnd());
        check.settled = Settled();
        const std::vector<std::string> broken = TableInvariants::Check(engine(), check);
        if (broken.empty()) return true;
        GameManager* gm = Manager();
        // Adds the state, the mode and the time to the first violation, because a random run
        // leaves little else to go by.
        Fail("table: " + broken.front() + " (state " +
             std::to_string(gm ? static_cast<int>(gm->stateGame) : -1) + ", mode " +
             std::to_string(gm ? static_cast<int>(gm->ModeGame) : -1) + ", settled " +
             std::to_string(Settled()) + ", time " + std::to_string(engine().time()) + ")");
        return false;
    }

    // The second card of a two-step move; followOnto_ is the card it goes on. Both are cleared
    // before use or when they no longer fit.
    engine::Ref<CardBehaviour> follow_;
    engine::Ref<CardBehaviour> followOnto_;
    // Together with lastFrom_ this identifies a repeated move: same card, same resting place.
    engine::Ref<CardBehaviour> lastTried_;
    engine::Vec3 lastFrom_{};
    // Counts repeats and not tries, so the value 2 is reached on the third offer of one move.
    int retries_ = 0;
};

class SolitaireUiPlayer : public SolitairePerson {
public:
    // Starts nothing by itself; the name is kept for the result line and the difficulty for both
    // games that Play deals.
    SolitaireUiPlayer(std::string name, bool hard) : name_(std::move(name)), hard_(hard) {}

    engine::Task Play() override {
        bool ok = co_await EnterSolitaire();
        if (!ok) co_return;
        ok = co_await PickMode(hard_);
        if (!ok) co_return;
        // Taken once the deal is over, so the reported time and the one-hour limit leave out the
        // way through the menus.
        const double start = engine().time();
        double lastProgress = start;
        int actions = 0;
        // Each flag is set before its step is awaited, so the step is attempted once even if its
        // buttons could not be tapped.
        bool undone = false, themed = false, handed = false;
        while (!ResultShowing()) {
            // Runs on each pass before any input, so a violation is reported close to the step
            // that caused it.
            if (!TableSound()) co_return;
            if (engine().time() - start > kMaxGameSeconds) {
                Fail("no result after an hour of play" + Where(actions));
                co_return;
            }
            if (engine().time() - lastProgress > kStuckSeconds) {
                Fail("no move and no result" + Where(actions));
                co_return;
            }
            // Moves wait until the ad is closed, the deal is done and the cards are at rest; a
            // frame passes and the checks above run again.
            if (CloseAdIfShowing() || !Ready() || !Settled()) {
                co_await engine::WaitNextFrame();
                continue;
            }
            // The three extras are spread over the opening: undo once two moves are made, the
            // theme after the third, the hand after the fourth. Each ends in continue, so the
            // table has to settle again before the next move.
            if (actions >= 2 && !undone) {
                undone = true;
                co_await Command(sp::kUndoButton);
                continue;
            }
            if (actions >= 3 && !themed) {
                themed = true;
                co_await ChangeTheme();
                continue;
            }
            if (actions >= 4 && !handed) {
                handed = true;
                co_await ChangeHand();
                continue;
            }
            // The stall clock moves on only when a move was sent, so asking for hints over and
            // over still runs into the limit.
            const bool moved = co_await MakeMove();
            if (moved) {
                ++actions;
                lastProgress = engine().time();
            } else {
                // Stuck: ask for a hint, as a person would, and look again.
                co_await Command(sp::kHintButton);
                co_await Settle(0.5);
            }
            co_await engine::WaitNextFrame();
        }
        // A game can end before its fourth move, and then the run would not have covered what it
        // is meant to exercise.
        if (!undone || !themed || !handed) {
            Fail("the game ended before an undo, a theme change and a change of hand");
            co_return;
        }
        // Reads the live score, moves and foundations, so it has to come before the restart that
        // replaces them.
        Report(start);
        // The panel refuses a restart for its first four seconds.
        co_await Settle(1);
        // A deliberate early tap, about one second in: the panel must still be showing a frame
        // later.
        TapNow(sp::kNewGameButton);
        co_await engine::WaitNextFrame();
        if (!ResultShowing()) {
            Fail("the result panel restarted within its first four seconds");
            co_return;
        }
        // With the second already waited this makes about 4.2 seconds, just past the time in which
        // the panel refuses.
        co_await Settle(3.2);
        // Noted before the tap. A restart loads the same scene again, so the scene's name would
        // not show that anything happened, but the counter does.
        const int loads = engine().scenes().LoadCount();
        co_await TapPath(sp::kNewGameButton, 5);
        co_await engine::WaitUntil([this, loads] { return engine().scenes().LoadCount() > loads; });
        co_await Settle(0.5);
        ok = co_await PickMode(hard_);
        if (!ok) co_return;
        // A few moves show that the restarted table can be played before the player leaves it.
        for (int i = 0; i < 3; ++i) {
            while (!Settled() || CloseAdIfShowing()) co_await engine::WaitNextFrame();
            co_await MakeMove();
            co_await Settle(0.3);
        }
        ok = co_await Lobby();
        if (!ok) co_return;
        co_await LeaveThroughQuit();
    }

private:
    // Missing managers give -1 or 0, so the failure text can be built in any scene.
    std::string Where(int actions) const {
        engine::Engine& e = engine();
        auto* hiden = HidenCardsManager::Instance(e);
        auto* results = ResultCardsManager::Instance(e);
        return " (state " + std::to_string(Manager() ? static_cast<int>(Manager()->stateGame) : -1) +
               ", actions " + std::to_string(actions) + ", moves " + std::to_string(Contains::Moves(e)) +
               ", stock " + std::to_string(hiden ? hiden->cardsUsingLock.size() : 0) + ", waste " +
               std::to_string(hiden ? hiden->cardUsingUnlock.size() : 0) + ", foundations " +
               std::to_string(results ? results->CardCount() : 0) + ", settled " + std::to_string(Settled()) +
               ")";
    }
    // Counts the cards on the foundations to tell a win from a loss; start is handed in because it
    // is local to Play.
    void Report(double start) {
        engine::Engine& e = engine();
        auto* results = ResultCardsManager::Instance(e);
        const bool won = results && results->CardCount() == Contains::NumberCards;
        char line[160];
        std::snprintf(line, sizeof line, "%s: %s, score %d, moves %d, time %.1f s", name_.c_str(),
                      won ? "won" : "lost", Contains::Score(e), Contains::Moves(e), e.time() - start);
        e.log().Info(line);
        std::printf("%s\n", line);
        std::fflush(stdout);
    }

    engine::Task LeaveThroughQuit() {
        const double until = engine().time() + 10;
        // The condition also acts: it closes an ad on each poll, since an ad over the welcome view
        // would keep the button from being tappable.
        co_await engine::WaitUntil([this, until] {
            CloseAdIfShowing();
            engine::GameObject* b = Find(kSolitaireButton);
            return (b && IsTappable(*b)) || engine().time() > until;
        });
        // Lets the welcome view run for some frames before the back key, and gives the exit dialog
        // some frames to open after it.
        for (int i = 0; i < 10; ++i) co_await engine::WaitNextFrame();
        PressBack();
        for (int i = 0; i < 15; ++i) co_await engine::WaitNextFrame();
        bool ok = co_await TapPath(ludo_paths::kExit + "YesButton", 5);
        // TapPath waits a frame after its tap, so the request to quit should have been registered
        // by now. The run succeeds through this path alone.
        if (!ok || !engine().QuitRequested()) {
            Fail("could not quit through the back key");
            co_return;
        }
        Succeed();
    }

    std::string name_;
    bool hard_;
};

// 200 round trips Ludo -> solitaire -> a few moves -> lobby, then 200 restarts, printing the resident
// memory after each.
class SolitaireMarathon : public SolitairePerson {
public:
    // The same number serves both halves, so 200 means 200 trips and then 200 restarts.
    explicit SolitaireMarathon(int rounds) : rounds_(rounds) {}

    engine::Task Play() override {
        for (int i = 0; i < rounds_; ++i) {
            bool ok = co_await EnterSolitaire();
            if (!ok) co_return;
            // Alternates the modes: the first trip (i = 0) is easy, the second is hard.
            ok = co_await PickMode(i % 2 == 1);
            if (!ok) co_return;
            for (int m = 0; m < 3; ++m) {
                while (!Settled() || CloseAdIfShowing()) co_await engine::WaitNextFrame();
                co_await MakeMove();
                // Checked after each move and not on each frame, as the aim here is memory over
                // many rounds.
                if (!TableSound()) co_return;
            }
            ok = co_await Lobby();
            if (!ok) co_return;
            // Printed back in Ludo after the solitaire scene was left, so the figures of different
            // trips are comparable.
            Print("trip", i + 1);
        }
        // The trips end in Ludo, so solitaire is entered once more and the restarts then stay
        // inside it.
        bool ok = co_await EnterSolitaire();
        if (!ok) co_return;
        for (int i = 0; i < rounds_; ++i) {
            // A restart leads back to the choice of mode, so each round begins by picking one.
            ok = co_await PickMode(false);
            if (!ok) co_return;
            co_await MakeMove();
            // Must be read before the restart command, or a quick load would already be included
            // and the wait below would not end.
            const int loads = engine().scenes().LoadCount();
            co_await Command(sp::kRestartButton);
            // The confirmation dialog has one content per theme as well; the Yes button of an
            // active one is tapped.
            for (const char* c : {"/Panel/Content_Default", "/Panel/Content_Candy"})
                if (engine::GameObject* o = Find(std::string(sp::kDialogYesNo) + c);
                    o && o->activeInHierarchy())
                    co_await TapPath(std::string(sp::kDialogYesNo) + c + "/YesButton", 3);
            co_await engine::WaitUntil([this, loads] { return engine().scenes().LoadCount() > loads; });
            co_await Settle(0.3);
            Print("restart", i + 1);
        }
        Succeed();
    }

private:
    void Print(const char* what, int n) {
        char line[96];
        // Cut to the buffer if it were ever longer; the resident size reads 0 where /proc is
        // missing.
        std::snprintf(line, sizeof line, "solitaire-marathon: %s %d, resident %ld KiB", what, n,
                      ResidentKiB());
        engine().log().Info(line);
        std::printf("%s\n", line);
        std::fflush(stdout);
    }
    int rounds_;
};

// Random taps, drags, resizes, back presses and commands over every solitaire screen and dialog, the way
// to Ludo and back included, with the table checked after every frame.
class SolitaireMonkey : public SolitairePerson {
public:
    // The number counts rounds of the loop, including those spent finding the way back from Ludo.
    explicit SolitaireMonkey(int actions) : actions_(actions) {}

    engine::Task Play() override {
        bool ok = co_await EnterSolitaire();
        if (!ok) co_return;
        // The engine's own generator, taken by reference, so the player's draws and the game's
        // come from one sequence.
        engine::Random& rng = engine().random();
        for (int i = 0; i < actions_; ++i) {
            if (!TableSound()) co_return;
            // Read again in each round because a resize in an earlier one changes the area to aim
            // at.
            const int w = engine().screenWidth(), h = engine().screenHeight();
            // The upper bound is exclusive, as the array picks below rely on, so kind runs from 0
            // to 99 and the thresholds are percentages: 30 taps, 25 drags, 20 HUD commands, 10
            // dialog or panel buttons, 5 stock, 4 near the centre, 3 resizes, 2 back, 1 lobby.
            const int kind = rng.Range(0, 100);
            if (engine().scenes().ActiveSceneName() == "Ludo 1") {
                // Back into solitaire, closing whatever is in the way.
                CloseAdIfShowing();
                // Back is pressed in about one of four rounds in which the button is covered,
                // which leaves dialogs and loading some time in between.
                if (!TapNow(kSolitaireButton) && rng.Range(0, 4) == 0) PressBack();
            } else if (kind < 30) {
                TapScreen({static_cast<float>(rng.Range(0, w)), static_cast<float>(rng.Range(0, h))});
            } else if (kind < 55) {
                const engine::Vec2 a{static_cast<float>(rng.Range(0, w)),
                                     static_cast<float>(rng.Range(0, h))};
                const engine::Vec2 b{static_cast<float>(rng.Range(0, w)),
                                     static_cast<float>(rng.Range(0, h))};
                // One to five steps, so both abrupt and smoother drags occur.
                co_await DragScreen(a, b, rng.Range(1, 6));
            } else if (kind < 75) {
                const char* cmds[] = {sp::kMenuButton, sp::kThemesButton, sp::kHintButton, sp::kUndoButton,
                                      sp::kRestartButton};
                // The bound must match the length of the array. A button that cannot be tapped is
                // simply passed over, since the result is ignored.
                TapNow(Layout() + "/" + cmds[rng.Range(0, 5)]);
            } else if (kind < 85) {
                const char* any[] = {sp::kEasyButton,    sp::kHardButton,       sp::kStockButton,
                                     sp::kMenuOptions,   sp::kMenuThemes,       sp::kMenuClose,
                                     sp::kNewGameButton, sp::kResultLobbyButton};
                // Most of these are hidden at a given moment; trying them blindly reaches each
                // screen in whatever state it is in.
                TapNow(any[rng.Range(0, 8)]);
            } else if (kind < 90) {
                TapNow(sp::kStockButton);
            } else if (kind < 94) {
                // Dialog buttons, wherever a dialog is open.
                TapScreen({static_cast<float>(w / 2 + rng.Range(-w / 3, w / 3)),
                           static_cast<float>(h / 2 + rng.Range(-h / 6, h / 6))});
            } else if (kind < 97) {
                const bool portrait = rng.Range(0, 2) == 0;
                // b is drawn below a, so a is the longer side: 900 and 500 give 500 x 900 in
                // portrait and 900 x 500 in landscape. The lowest a, 480, still leaves room above
                // the 300 where b starts.
                const int a = rng.Range(480, 1100), b = rng.Range(300, a);
                engine().input().Resize(portrait ? b : a, portrait ? a : b);
            } else if (kind < 99) {
                PressBack();
            } else {
                // Now and then the lobby: the way to Ludo and back.
                TapNow(sp::kMenuLobby);
            }
            co_await engine::WaitNextFrame();
        }
        Succeed();
    }

private:
    int actions_;
};

// Enters solitaire, picks easy and leaves the dealt table alone (the clock runs): for measuring the
// idle cost of a static table. It never quits by itself.
class SolitaireIdle : public SolitairePerson {
public:
    // quiet adds the step that switches the music off, so that the idle cost can be measured
    // without it.
    explicit SolitaireIdle(bool quiet) : quiet_(quiet) {}
    engine::Task Play() override {
        bool ok = co_await EnterSolitaire();
        if (!ok) co_return;
        ok = co_await PickMode(false);
        if (!ok) co_return;
        // Close the interstitial the game shows, then stop acting altogether.
        const double until = engine().time() + 3;
        // Looks for an ad four times a second for three seconds, since it may appear some time
        // after the deal.
        while (engine().time() < until) {
            CloseAdIfShowing();
            co_await engine::WaitSeconds(0.25);
        }
        if (quiet_) {
            // Music off through the options dialog, as a player would.
            co_await MenuEntry(sp::kMenuOptions);
            for (const char* c : {"/Panel/Content_Default", "/Panel/Content_Candy"}) {
                std::string p = std::string(sp::kDialogOptions) + c;
                if (engine::GameObject* o = Find(p); o && o->activeInHierarchy()) {
                    // Toggles the switch without reading it, so it turns the music off provided
                    // that it was on.
                    co_await TapPath(p + "/MusicRow/Switch", 3);
                    co_await Settle(0.5);
                    co_await TapPath(p + "/CloseButton", 3);
                    break;
                }
            }
            co_await Settle(1);
        }
        // Marks the start of the idle stretch in the log. The coroutine ends without Succeed or
        // Fail, so the run goes on until it is stopped from outside.
        engine().log().Info("solitaire-idle: table dealt, idling");
    }

private:
    bool quiet_;
};

}  // namespace

std::vector<AutoplayEntry> SolitaireUiAutoplays() {
    using engine::GameObject;
    // Each entry adds one player component to the host. The short variants run the same classes
    // with smaller counts, so a change to a class affects both lengths.
    return {
        {"solitaire-idle", [](GameObject& host) { host.AddComponent<SolitaireIdle>(false); }},
        {"solitaire-idle-quiet", [](GameObject& host) { host.AddComponent<SolitaireIdle>(true); }},
        {"solitaire-easy",
         [](GameObject& host) { host.AddComponent<SolitaireUiPlayer>("solitaire-easy", false); }},
        {"solitaire-hard",
         [](GameObject& host) { host.AddComponent<SolitaireUiPlayer>("solitaire-hard", true); }},
        {"solitaire-monkey", [](GameObject& host) { host.AddComponent<SolitaireMonkey>(100000); }},
        // Shortened versions for the test suite.
        {"solitaire-monkey-short", [](GameObject& host) { host.AddComponent<SolitaireMonkey>(3000); }},
        {"solitaire-marathon", [](GameObject& host) { host.AddComponent<SolitaireMarathon>(200); }},
        {"solitaire-marathon-short", [](GameObject& host) { host.AddComponent<SolitaireMarathon>(3); }},
    };
}

}  // namespace app
