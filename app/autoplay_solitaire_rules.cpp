// Built-in solitaire players for the rules alone: they play whole games from a seed through the game's
// own operations (the mode buttons, the cards' drag and tap handlers, the stock tap, undo), choosing
// moves with the game's move search, and end the run with one result line once the game is over.
//
//   tavrelle --headless --time-scale 0 --seed 7 --autoplay solitaire-rules-hard
//   -> "solitaire-rules-hard: won, score 720, moves 154, time 312.4 s"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/solitaire_flow.h"
#include "engine/engine.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/cards/table_invariants.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/time_system.h"
#include "solitaire/flow/undo_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/pool_system.h"
#include "solitaire/screens/sound_systems.h"
#include "solitaire/screens/touch_event_system.h"

namespace app {

namespace {

using namespace Games::solitaire;

// Plays one solitaire game by calling the handlers behind the buttons and cards directly, so a
// move begins and ends within one call. The player loads a scene with a table, picks the mode,
// waits for the deal, and then advances frame by frame. A frame of that loop first checks the
// table, then the time limits, and acts when the game is ready and the cards are at rest. Act
// turns the game's own move search into a tap, a drop or a stock tap, and these restart the clock
// that detects a stall. A broken invariant or an expired limit ends the run through Fail.
constexpr double kMaxGameSeconds = 3600;
// Counted in engine time since the last action or undo, so waiting for animations uses up this
// allowance too.
constexpr double kStuckSeconds = 20;
// Every so many actions the player takes its last action back once (and then plays on).
constexpr int kUndoEvery = 23;

// The table's invariants, checked after every frame: every card in exactly one pile, the face-down
// list exactly the face-down cards, columns face down below face up, stock face down and waste face
// up once settled, foundations built up by suit from the ace, at most 100 undo states. Empty: all hold.
std::string CheckTable(engine::Engine& e, bool playStarted) {
    // The managers are looked up on each call because a scene load can replace them; a missing one
    // is reported as a failure instead of being dereferenced below.
    auto* playing = PlayingCardsManager::Instance(e);
    auto* results = ResultCardsManager::Instance(e);
    auto* hiden = HidenCardsManager::Instance(e);
    GamePlay* game = GamePlay::Instance(e);
    if (!playing || !results || !hiden || !game) return "the table is incomplete";
    // Shared by the visits to all the piles, so a card is caught whether it appears twice in one
    // pile or once in two different piles.
    std::vector<const CardBehaviour*> seen;
    auto visit = [&seen](const CardList& pile, const char* what) -> std::string {
        for (auto& ref : pile) {
            const CardBehaviour* c = ref.Get();
            // The null test comes first because the later loops dereference the same references
            // without checking them again.
            if (!c) return std::string("a destroyed card in the ") + what;
            if (std::find(seen.begin(), seen.end(), c) != seen.end())
                return std::string("a card twice, again in the ") + what;
            seen.push_back(c);
        }
        return {};
    };
    for (int k = 0; k < 7; ++k) {
        // Column is dereferenced directly, so it must return a list for all seven values of k.
        const CardList& col = *playing->Column(static_cast<Enums::CardPlayingEnums>(k));
        if (std::string v = visit(col, "tableau"); !v.empty()) return v;
        // Walks from the first card to the last: down, down, up, up passes, while down, up, down
        // fails at the third card.
        bool faceUp = false;
        for (auto& ref : col) {
            if (ref->IsUnlocked())
                faceUp = true;
            else if (faceUp)
                return "a face-down card above a face-up one in column " + std::to_string(k + 1);
        }
    }
    for (int f = 0; f < 4; ++f) {
        const CardList& pile = *results->Foundation(static_cast<Enums::ResultManager>(f));
        if (std::string v = visit(pile, "foundations"); !v.empty()) return v;
        // Position i must hold value i + 1, so the third card (i = 2) must be a 3. At i = 0 the
        // null test covers pile[0] itself, which makes it usable for the suit comparison in later
        // rounds.
        for (size_t i = 0; i < pile.size(); ++i) {
            const CardDataPtr& d = pile[i]->GetDataCard();
            if (!d || d->GetCardValue() != static_cast<int>(i) + 1 ||
                d->GetCardType() != pile[0]->GetDataCard()->GetCardType())
                return "foundation " + std::to_string(f + 1) + " is not built up by suit";
        }
    }
    if (std::string v = visit(hiden->cardsUsingLock, "stock"); !v.empty()) return v;
    if (std::string v = visit(hiden->cardUsingUnlock, "waste"); !v.empty()) return v;
    // Duplicates were rejected by the visits, so a total below the full deck means a card has
    // dropped out of the piles.
    if (seen.size() != static_cast<size_t>(Contains::NumberCards))
        return std::to_string(seen.size()) + " cards in the piles instead of 52";
    for (const CardBehaviour* c : seen) {
        // Being listed and being face up must be opposites; equal values mean a face-up card is
        // still listed or a face-down one is missing from the list.
        const bool listed = std::any_of(game->CardLocked.begin(), game->CardLocked.end(),
                                        [c](const engine::Ref<CardBehaviour>& r) { return r.Get() == c; });
        if (listed == c->IsUnlocked()) return "the face-down list disagrees with a card's side";
    }
    for (auto& ref : hiden->cardUsingUnlock)
        if (!ref->IsUnlocked()) return "a face-down card in the waste";
    for (auto& ref : hiden->cardsUsingLock)
        if (ref->IsUnlocked()) return "a face-up card in the stock";
    // A table without an undo system passes, and so does a history that holds exactly
    // MaximumRecord states.
    if (auto* undo = UndoSystem::Instance(e); undo && undo->StateCount() > undo->MaximumRecord)
        return "more undo states than the cap";
    TableCheck check;
    // Stays false until Play has seen the deal finish, so the shared check knows that the table
    // may still be in the making.
    check.stockMarked = playStarted;
    auto* helper = HelperCardsManager::Instance(e);
    // Without a helper manager the table counts as unsettled here, whereas the player's own
    // Settled lets a missing helper pass.
    check.settled = helper && helper->FlyingCards().empty() && !helper->draggedCard;
    const std::vector<std::string> broken = TableInvariants::Check(e, check);
    // One reason is enough for Fail, so the first violation stands for the rest.
    return broken.empty() ? std::string() : broken.front();
}

class SolitaireRulesAutoplay : public Autoplayer {
public:
    // The name is used for the result line and the mode for ChooseMode; the game itself starts in
    // Play.
    SolitaireRulesAutoplay(std::string name, Enums::ModeGame mode) : name_(std::move(name)), mode_(mode) {}

    engine::Task Play() override {
        engine::Engine& e = engine();
        // Registered before the lookup below, so that there is a scene to fall back on when the
        // full playing scene does not exist.
        RegisterSolitaireRulesScene(e);
        scene_ =
            e.scenes().Exists("PlayingScreenSolitaire") ? "PlayingScreenSolitaire" : kSolitaireRulesScene;
        e.scenes().LoadScene(scene_);
        // LoadScene does not make the scene active at once, so the player waits for the name to
        // change and then one frame more before it looks for the managers.
        co_await engine::WaitUntil([this, &e] { return e.scenes().ActiveSceneName() == scene_; });
        co_await engine::WaitNextFrame();
        if (!PoolSystem::Instance(e) && scene_ != kSolitaireRulesScene) {
            // The playing scene without its table yet: play on the table and flow alone.
            e.scenes().LoadScene(kSolitaireRulesScene);
            // Compares with the constant because scene_ still holds the name of the scene that was
            // tried first.
            co_await engine::WaitUntil([&e] { return e.scenes().ActiveSceneName() == kSolitaireRulesScene; });
            co_await engine::WaitNextFrame();
        }
        // Checked once before play; the helpers below still test their managers for null whenever
        // they fetch them.
        if (!GamePlay::Instance(e) || !GameManager::Instance(e) || !PoolSystem::Instance(e)) {
            Fail("the solitaire scene has no game controller or card pool");
            co_return;
        }

        ChooseMode();
        // The deal gets ten seconds of engine time, counted from the choice of mode.
        const double chosen = e.time();
        while (!Ready()) {
            // The invariants are held during the deal as well; started_ is still false, so the
            // stock is not yet expected to be marked.
            if (Broken()) co_return;
            if (e.time() - chosen > 10) {
                Fail("the deal never ended" + Where());
                co_return;
            }
            co_await engine::WaitNextFrame();
        }
        // Set after the deal, so the reported time leaves out loading and dealing.
        start_ = e.time();
        // From here on Broken asks for the stricter stock check.
        started_ = true;
        lastProgress_ = e.time();
        while (!GameEnded()) {
            // Checked before acting, so a failure describes the table as the previous action and
            // frame left it.
            if (Broken()) co_return;
            if (e.time() - start_ > kMaxGameSeconds) {
                Fail("no result after an hour of play" + Where());
                co_return;
            }
            if (e.time() - lastProgress_ > kStuckSeconds) {
                Fail("no move and no result" + Where());
                co_return;
            }
            // At most one action per frame, and none while cards fly or the stock animates,
            // because the move search should see a table at rest.
            if (Ready() && Settled()) Act();
            co_await engine::WaitNextFrame();
        }
        // The result panel (or, without a HUD, the end of the win or lose task).
        while (IsEnding()) {
            // The table must stay consistent while the win or lose task is still running.
            if (Broken()) co_return;
            co_await engine::WaitNextFrame();
        }
        Report();
        Succeed();
    }

private:
    // Ends the run when the table breaks an invariant.
    bool Broken() {
        // An empty string means that the invariants hold. Otherwise the run has already been
        // failed here, and the caller has nothing left to do but return.
        const std::string v = CheckTable(engine(), started_);
        if (v.empty()) return false;
        Fail(v);
        return true;
    }
    // Where the game stands, for a failure's reason.
    std::string Where() const {
        engine::Engine& e = engine();
        auto* hiden = HidenCardsManager::Instance(e);
        auto* results = ResultCardsManager::Instance(e);
        GameManager* gm = Manager();
        // A missing manager shows as -1 for state and mode, and missing piles show as 0, so the
        // text can be built even from an incomplete scene.
        return " (state " + std::to_string(gm ? static_cast<int>(gm->stateGame) : -1) + ", mode " +
               std::to_string(gm ? static_cast<int>(gm->ModeGame) : -1) + ", moves " +
               std::to_string(Contains::Moves(e)) + ", stock " +
               std::to_string(hiden ? hiden->cardsUsingLock.size() : 0) + ", waste " +
               std::to_string(hiden ? hiden->cardUsingUnlock.size() : 0) + ", foundations " +
               std::to_string(results ? results->CardCount() : 0) + ")";
    }
    GamePlay* Game() const { return GamePlay::Instance(engine()); }
    GameManager* Manager() const { return GameManager::Instance(engine()); }
    bool Ready() const { return Manager() && Manager()->IsGameReady(); }
    bool GameEnded() const { return Manager() && Manager()->IsGameEnd(); }
    // False when there is no game controller, so the closing wait in Play cannot hang on it.
    bool IsEnding() const {
        GamePlay* g = Game();
        return g && (g->winingHandle.IsRunning() || g->lostHandle.IsRunning());
    }
    // There is no test for a dragged card, because Drop starts and finishes its drag inside one
    // call.
    bool Settled() const {
        auto* helper = HelperCardsManager::Instance(engine());
        auto* hiden = HidenCardsManager::Instance(engine());
        return (!helper || helper->FlyingCards().empty()) && !(hiden && hiden->IsWaitingAnimation);
    }

    void ChooseMode() {
        if (auto* touch = TouchEventSystem::Instance(engine())) {
            // Any mode other than Easy takes the hard button.
            if (mode_ == Enums::ModeGame::Easy)
                touch->TouchGameEasy();
            else
                touch->TouchGameHard();
        }
        // Without the commands the mode is set as the buttons set it.
        if (GameManager* gm = Manager(); gm && gm->ModeGame == Enums::ModeGame::None) {
            gm->ModeGame = mode_;
            if (auto* sound = SoundSystems::Instance(engine())) sound->StopMusic();
        }
    }

    // Makes at most one action, tried in a fixed order: the periodic undo, the second half of a
    // two-step move, the move found by the search, and last the stock.
    void Act() {
        engine::Engine& e = engine();
        GamePlay* game = Game();
        auto* playing = PlayingCardsManager::Instance(e);
        auto* hiden = HidenCardsManager::Instance(e);
        if (!game || !playing || !hiden) return;

        // Undo does not raise actions_, so lastUndoAt_ is what prevents a loop: at 23 actions it
        // undoes once and stores 23, the next call finds 23 equal to 23 and plays on, and the next
        // undo comes at 46.
        if (actions_ > 0 && actions_ % kUndoEvery == 0 && lastUndoAt_ != actions_) {
            lastUndoAt_ = actions_;
            Undo();
            return;
        }

        // The second half of a foundation card brought down: the column card it was brought down for.
        if (CardBehaviour* c = follow_.Get();
            c && followOnto_ && c->IsUnlocked() && playing->IsThisLastCard(followOnto_.Get())) {
            // The column must be read before the references are reset, since it is found through
            // followOnto_.
            const Enums::CardPlayingEnums column = playing->ReturnEnumHolder(followOnto_.Get());
            follow_.Reset();
            followOnto_.Reset();
            Drop(*c, playing->GetLastPositionInHolder(column));
            return;
        }
        // A follow-up whose conditions no longer hold, for instance after an undo, is dropped, and
        // the search decides afresh.
        follow_.Reset();
        followOnto_.Reset();

        bool stockLeft = false;
        // stockLeft is filled in by the search and matters below when no card was found.
        const UsefulMove m = game->FindUsefulMove(&stockLeft);
        CardBehaviour* card = m.card.Get();
        if (card) {
            // Only the top card of the waste can be played, so a useful card deeper down is
            // reached by further stock taps, one per call.
            const bool inWaste = hiden->IsHaveCardsOnShower(card);
            if (inWaste && !hiden->IsLastedCard(card)) {
                TapStock();  // cycle the waste until the card is on top
                return;
            }
            auto* results = ResultCardsManager::Instance(e);
            // The target may lie in a column or on a foundation; a holder other than None means a
            // foundation.
            const bool targetOnFoundation =
                m.target && results &&
                results->ReturnEnumHolder(m.target.Get()) != Enums::ResultManager::None;
            // Moves to a foundation go through the card's own tap handler, without a drop
            // position.
            if (m.inPlace || targetOnFoundation) {
                Tap(*card);
            } else if (m.emptyColumn != Enums::CardPlayingEnums::None) {
                Drop(*card, playing->GetLastPositionInHolder(m.emptyColumn));
            } else if (m.target) {
                const Enums::CardPlayingEnums column = playing->ReturnEnumHolder(m.target.Get());
                // The search found a pair of moves. Both cards are remembered before the drop, so
                // the next call can put m.follow onto the card that is moved now.
                if (m.follow) {
                    follow_ = m.follow;
                    followOnto_ = m.card;
                }
                Drop(*card, playing->GetLastPositionInHolder(column));
            }
            return;
        }
        // With an empty waste and nothing left in the stock no action is made, and the stall clock
        // runs until the game ends or Play gives up.
        if (stockLeft || !hiden->cardUsingUnlock.empty()) TapStock();
    }

    // Counts attempts: the callers do not ask whether the table accepted the move.
    void Progress() {
        ++actions_;
        lastProgress_ = engine().time();
    }

    void Tap(CardBehaviour& card) {
        card.OnPointerClick(engine::PointerEvent{});
        Progress();
    }

    // A drag of the card (with what lies on it) dropped with its centre on `position`.
    void Drop(CardBehaviour& card, engine::Vec3 position) {
        // The card has to be moved between the two handlers, because the end of the drag judges
        // the card where it then lies.
        engine::PointerEvent ev;
        card.OnBeginDrag(ev);
        card.transform().SetPosition(position);
        card.OnEndDrag(ev);
        Progress();
    }

    void TapStock() {
        // Prefers the handler behind the stock button and goes to the pile manager when the scene
        // has no touch system.
        if (auto* touch = TouchEventSystem::Instance(engine()))
            touch->TouchShowHintCards();
        else if (auto* hiden = HidenCardsManager::Instance(engine()))
            hiden->DoShowingLockedCards();
        Progress();
    }

    void Undo() {
        if (auto* touch = TouchEventSystem::Instance(engine())) {
            touch->TouchUndo();
        } else if (auto* undo = UndoSystem::Instance(engine())) {
            // Without the button's handler the hint is switched off first, before the table under
            // it changes.
            if (GamePlay* g = Game()) g->DisableHintGame();
            undo->UndoState();
        }
        // Restarts the stall clock without raising actions_, which the undo interval in Act relies
        // on.
        lastProgress_ = engine().time();
    }

    void Report() {
        engine::Engine& e = engine();
        auto* results = ResultCardsManager::Instance(e);
        // The game is won when the foundations hold the whole deck; any other ending is reported
        // as lost.
        const bool won = results && results->CardCount() == Contains::NumberCards;
        char line[160];
        std::snprintf(line, sizeof line, "%s: %s, score %d, moves %d, time %.1f s", name_.c_str(),
                      won ? "won" : "lost", Contains::Score(e), Contains::Moves(e), e.time() - start_);
        e.log().Info(line);
        std::printf("%s\n", line);
        // Flushed at once so that the line gets out even when stdout is a pipe or a file.
        std::fflush(stdout);
    }

    std::string name_;
    std::string scene_;
    Enums::ModeGame mode_;
    double start_ = 0;
    bool started_ = false;
    double lastProgress_ = 0;
    int actions_ = 0;
    int lastUndoAt_ = 0;
    // References instead of raw pointers: Get gives null once the card is destroyed, which Act
    // tests before using it.
    engine::Ref<CardBehaviour> follow_;
    engine::Ref<CardBehaviour> followOnto_;
};

}  // namespace

// Each name appears twice, as the key of the entry and as the prefix of the result line, and the
// two should stay equal.
std::vector<AutoplayEntry> SolitaireRulesAutoplays() {
    return {{"solitaire-rules-easy",
             [](engine::GameObject& host) {
                 host.AddComponent<SolitaireRulesAutoplay>("solitaire-rules-easy", Enums::ModeGame::Easy);
             }},
            {"solitaire-rules-hard", [](engine::GameObject& host) {
                 host.AddComponent<SolitaireRulesAutoplay>("solitaire-rules-hard", Enums::ModeGame::Hard);
             }}};
}

}  // namespace app
