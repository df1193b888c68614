// Built-in Ludo players that go through the screens like a person: from the welcome view through the
// set-up popups to the game-over popup, home, and out through the back key and "Quit". And a monkey that
// taps, drags, types, resizes and presses back at random while checking the board after every frame; in
// most matches it also plays the people's turns between its random input, so that matches reach the end
// and the game-over popup gets random input too.

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/ludo_scene.h"
#include "app/ludo_scene_paths.h"
#include "engine/ads_sdk.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "ludo/board/board.h"
#include "ludo/board/dice.h"
#include "ludo/board/tile.h"
#include "ludo/board/token.h"
#include "ludo/board/token_tap_target.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/pop_up_game_over.h"
#include "ludo/screens/popup_exit.h"
#include "ludo/screens/view_welcome.h"

namespace app {

namespace {

using namespace app::ludo_paths;

using namespace Games::Ludo;

const auto& kColours = ludo_paths::kColourNames;

// Names people type: short, accented, too long for a label, and nothing at all.
const char* const kNames[] = {"Ana",        "Zoë",   "Łukasz",  "Émile-Jean", "Bartholomew Featherstone",
                              "",           "Ñandú", "O'Brien", "Þóra Björk", "Jo",
                              "Ümit Çelik", "Ada"};

// Shared by the players: taps with a person's pace and the match loop.
class LudoPerson : public Autoplayer {
protected:
    // Taps `path` once it can be tapped, then waits a few frames like a person would; false (after Fail)
    // when it never could.
    engine::TaskOf<bool> Tap(std::string path) {
        const bool tapped = co_await TapWhenReady(path, 20);
        if (!tapped) {
            Fail("could not tap " + path);
            co_return false;
        }
        // A person reads the screen before the next tap.
        co_await engine::WaitSeconds(0.3 + engine().random().Range(0, 40) / 100.0);
        co_return true;
    }

    // Closes an interstitial through its close button; true when one was showing.
    bool CloseAdIfShowing() {
        engine::InterstitialAd* ad = ShowingInterstitial();
        if (!ad || !ad->CloseButton()) return false;
        TapNow(*ad->CloseButton());
        return true;
    }

    // Plays the people's regions until the game-over popup is up; false (after Fail) when it never comes.
    engine::TaskOf<bool> PlayMatch() {
        const double start = engine().time();
        int cooldown = 0;
        while (true) {
            PopUpGameOver* go = PopUpGameOver::instance(engine());
            if (go && go->isVisible) break;
            if (engine().time() - start > 3600) {
                Fail("no game over after an hour of play");
                co_return false;
            }
            co_await engine::WaitNextFrame();
            if (cooldown > 0) {
                --cooldown;
                continue;
            }
            if (CloseAdIfShowing()) {
                cooldown = 8;
                continue;
            }
            BoardManager* bm = BoardManager::instance(engine());
            Region* r = bm ? bm->CurrentRegion() : nullptr;
            if (!r || r->isAI) continue;
            if (r->dice && r->dice->isEnabled) {
                if (TapNow(r->dice->gameObject())) cooldown = 6 + engine().random().Range(0, 10);
                continue;
            }
            if (r->activatedToken()) continue;
            std::vector<Token*> movable;
            for (auto& t : r->tokenList)
                if (t && t->isActivated) movable.push_back(t.Get());
            if (movable.size() < 2) continue;
            const int first = engine().random().Range(0, static_cast<int>(movable.size()));
            for (size_t i = 0; i < movable.size(); ++i)
                if (TapNow(movable[(static_cast<size_t>(first) + i) % movable.size()]->gameObject())) {
                    cooldown = 6 + engine().random().Range(0, 10);
                    break;
                }
        }
        co_return true;
    }

    // The game-over rows against the labels the match should show, finishers first.
    std::string CheckGameOver(int players, const std::set<std::string>& expectedNames) {
        PopUpGameOver* go = PopUpGameOver::instance(engine());
        BoardManager* bm = BoardManager::instance(engine());
        if (!go || !bm) return "the game-over popup or the turn controller is gone";
        int shown = 0;
        std::set<std::string> names;
        for (auto& row : go->activePlayers)
            if (row && row->IsShown()) {
                ++shown;
                names.insert(row->winnerName ? row->winnerName->text() : "");
            }
        if (shown != players) return "the game-over popup shows " + std::to_string(shown) + " rows";
        if (static_cast<int>(bm->winingPlayerNames.size()) != players - 1) return "wrong number of finishers";
        if (names != expectedNames) {
            std::string got;
            for (auto& n : names) got += "[" + n + "]";
            return "the game-over rows show " + got;
        }
        return {};
    }

    // Home, back at the welcome view, then out through the back key and "Quit".
    engine::Task LeaveThroughQuit() {
        const int loads = engine().scenes().LoadCount();
        bool ok = co_await Tap(kGameOver + "HomeButton");
        if (!ok) co_return;
        co_await engine::WaitUntil([this, loads] { return engine().scenes().LoadCount() > loads; });
        const double until = engine().time() + 10;
        co_await engine::WaitUntil([this, until] {
            engine::GameObject* b = Find(kWelcome + "ClassicButton");
            return (b && IsTappable(*b)) || engine().time() > until;
        });
        for (int i = 0; i < 10; ++i) co_await engine::WaitNextFrame();
        if (engine::GameObject* b = Find(kWelcome + "ClassicButton"); !b || !IsTappable(*b)) {
            Fail("home did not lead back to the welcome view");
            co_return;
        }
        PressBack();
        for (int i = 0; i < 15; ++i) co_await engine::WaitNextFrame();
        PopupExit* exit = PopupExit::instance(engine());
        if (!exit || !exit->isVisible || !exit->titleText || exit->titleText->text() != "Quit") {
            Fail("the back key on the welcome view did not offer Quit");
            co_return;
        }
        ok = co_await TapWhenReady(kExit + "YesButton", 5);
        if (!ok) {
            Fail("could not tap Yes");
            co_return;
        }
        // The tap was delivered in the frame TapWhenReady came back in.
        if (!engine().QuitRequested()) {
            Fail("Quit did not quit");
            co_return;
        }
        Succeed();
    }

    static std::string Label(const std::string& typed, int seat) {
        return typed.empty() ? "Player " + std::to_string(seat) : engine::Utf8Prefix(typed, 12);
    }
};

class VsComputerPlayer : public LudoPerson {
public:
    VsComputerPlayer(int players, GameMode mode) : players_(players), mode_(mode) {}

    engine::Task Play() override {
        const bool played = co_await PlayOneMatch();
        if (played) co_await LeaveThroughQuit();
    }

protected:
    // From the welcome view to a checked game-over popup.
    engine::TaskOf<bool> PlayOneMatch() {
        bool ok = co_await Tap(kWelcome + (mode_ == GameMode::Classic ? "ClassicButton" : "ReverseButton"));
        if (!ok) co_return false;
        ok = co_await Tap(kModes + "VsComputerButton");
        if (!ok) co_return false;
        ok = co_await Tap(kVs + (players_ == 2 ? "PlayersPage/TwoPlayers" : "PlayersPage/FourPlayers"));
        if (!ok) co_return false;
        ok = co_await Tap(kVs + "PlayersPage/NextButton");
        if (!ok) co_return false;
        const int colour = engine().random().Range(0, 4);
        ok = co_await Tap(kVs + "ColorPage/" + kColours[colour]);
        if (!ok) co_return false;
        ok = co_await Tap(kVs + "ColorPage/PlayButton");
        if (!ok) co_return false;
        Board* board = Board::instance(engine());
        if (!board || board->gameMode != mode_ || !board->region1 ||
            board->region1->regionType != RegionType(colour)) {
            Fail("the match did not start with the chosen mode and colour");
            co_return false;
        }
        ok = co_await PlayMatch();
        if (!ok) co_return false;
        for (int i = 0; i < 20; ++i) co_await engine::WaitNextFrame();
        const std::set<std::string> expected =
            players_ == 2 ? std::set<std::string>{"You", "Computer"}
                          : std::set<std::string>{"You", "Computer1", "Computer2", "Computer3"};
        if (std::string problem = CheckGameOver(players_, expected); !problem.empty()) {
            Fail(problem);
            co_return false;
        }
        co_return true;
    }

    int players_;
    GameMode mode_;
};

// Twenty matches in a row in one process, each ending with home and a reload of the scene; logs the
// resident memory after each, so that a leak shows as a rising line.
class MarathonPlayer : public VsComputerPlayer {
public:
    static constexpr int kMatches = 20;
    MarathonPlayer() : VsComputerPlayer(4, GameMode::Classic) {}

    engine::Task Play() override {
        // The in-memory log keeps its last lines for tests; a short one keeps it out of the figures.
        engine().log().SetCapacity(256);
        for (int match = 1; match <= kMatches; ++match) {
            bool ok = co_await PlayOneMatch();
            if (!ok) co_return;
            engine().log().Info("marathon: match " + std::to_string(match) + " rss " +
                                std::to_string(ResidentKb()) + " kB, " +
                                std::to_string(engine().RootObjects().size()) + " root objects");
            if (match == kMatches) break;
            const int loads = engine().scenes().LoadCount();
            ok = co_await Tap(kGameOver + "HomeButton");
            if (!ok) co_return;
            co_await engine::WaitUntil([this, loads] { return engine().scenes().LoadCount() > loads; });
        }
        co_await LeaveThroughQuit();
    }

private:
    static long ResidentKb() {
        std::FILE* f = std::fopen("/proc/self/status", "r");
        if (!f) return -1;
        char line[256];
        long kb = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
        std::fclose(f);
        return kb;
    }
};

class LocalPlayer : public LudoPerson {
public:
    LocalPlayer(int players, GameMode mode) : players_(players), mode_(mode) {}

    engine::Task Play() override {
        bool ok = co_await Tap(kWelcome + (mode_ == GameMode::Classic ? "ClassicButton" : "ReverseButton"));
        if (!ok) co_return;
        ok = co_await Tap(kModes + "LocalButton");
        if (!ok) co_return;
        const char* tab = players_ == 2 ? "TwoPlayers" : (players_ == 3 ? "ThreePlayers" : "FourPlayers");
        ok = co_await Tap(kLocal + tab);
        if (!ok) co_return;

        std::vector<std::string> fields;
        if (players_ == 2) {
            const bool groupB = engine().random().Range(0, 2) == 1;
            if (groupB) {
                ok = co_await Tap(kLocal + "TwoPlayerWindow/GroupBButton");
                if (!ok) co_return;
            }
            const std::string row = kLocal + "TwoPlayerWindow/" + (groupB ? "GroupBRow/" : "GroupARow/");
            fields = {row + "Name1", row + "Name2"};
        } else {
            const std::string window = kLocal + (players_ == 3 ? "ThreePlayerWindow/" : "FourPlayerWindow/");
            for (int i = 1; i <= players_; ++i) fields.push_back(window + "Name" + std::to_string(i));
        }
        std::set<std::string> expected;
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string typed = kNames[engine().random().Range(0, static_cast<int>(std::size(kNames)))];
            if (!typed.empty()) {
                ok = co_await Tap(fields[i]);
                if (!ok) co_return;
                TypeText(typed);
                co_await engine::WaitNextFrame();
            }
            expected.insert(Label(typed, static_cast<int>(i) + 1));
        }
        if (players_ == 3) {
            // Each player taps a colour or two; the popup keeps them distinct.
            for (int p = 1; p <= 3; ++p)
                for (int taps = engine().random().Range(0, 3); taps > 0; --taps) {
                    const std::string c = kColours[engine().random().Range(0, 4)];
                    ok = co_await Tap(kLocal + "ThreePlayerWindow/Colours" + std::to_string(p) + "/" + c);
                    if (!ok) co_return;
                }
        }
        ok = co_await Tap(kLocal + "PlayButton");
        if (!ok) co_return;
        if (Board* board = Board::instance(engine()); !board || board->gameMode != mode_) {
            Fail("the match did not start in the chosen board mode");
            co_return;
        }
        ok = co_await PlayMatch();
        if (!ok) co_return;
        for (int i = 0; i < 20; ++i) co_await engine::WaitNextFrame();
        if (std::string problem = CheckGameOver(players_, expected); !problem.empty()) {
            Fail(problem);
            co_return;
        }
        co_await LeaveThroughQuit();
    }

private:
    int players_;
    GameMode mode_;
};

// --- the monkey -----------------------------------------------------------------------------------------

class LudoMonkey : public Autoplayer {
public:
    explicit LudoMonkey(int budget) : budget_(budget) {}

    // The run ends from LateUpdate, not from a task: a task would wait for ever if the last random action
    // left the exit popup open over a match, which pauses every task.
    engine::Task Play() override { co_return; }

    // After everything else of the frame: check the board, then queue the next action. What is on screen
    // now is what the next frame's input delivery will find.
    void LateUpdate() override {
        if (failed_ || done_) return;
        if (actions_ >= budget_) {
            done_ = true;
            engine().log().Info("monkey: " + std::to_string(actions_) + " actions, " +
                                std::to_string(checks_) + " checked frames, " +
                                std::to_string(engine().scenes().LoadCount()) + " scene loads, " +
                                std::to_string(matchesStarted_) + " matches started, " +
                                std::to_string(engine().log().Count("gameover")) + " matches to the end");
            Succeed();
            return;
        }
        if (std::string problem = CheckBoard(); !problem.empty()) {
            failed_ = true;
            Fail(problem + " (after " + std::to_string(actions_) + " actions)");
            return;
        }
        if (dragSteps_ > 0) {
            ContinueDrag();
            return;
        }
        NoteMatchStart();
        Act();
        ++actions_;
    }

private:
    static constexpr int kDeterminedPercent = 25;  // of the later matches, those it means to finish
    static constexpr int kTurnStepPercent = 50;    // of its actions while a person's turn waits

    bool InMatch() const {
        GameManager* gm = GameManager::instance(engine());
        return gm && gm->gameStatus != GameStatus::InMenu;  // the exit popup pauses a match, not ends it
    }

    // Decides, as each match starts, whether to play it to the end between the random input.
    void NoteMatchStart() {
        const bool inMatch = InMatch();
        if (inMatch && !wasInMatch_) {
            ++matchesStarted_;
            // The first one always: every run, however short, sees the end of a match.
            determined_ = matchesStarted_ == 1 || engine().random().Range(0, 100) < kDeterminedPercent;
        }
        wasInMatch_ = inMatch;
        if (!inMatch) determined_ = false;
    }

    // Rolls a person's die when it waits, or picks one of the tokens that may move; false when no
    // person's turn waits for a tap.
    bool PlayATurnStep() {
        BoardManager* bm = BoardManager::instance(engine());
        Region* r = bm ? bm->CurrentRegion() : nullptr;
        if (!r || r->isAI) return false;
        if (r->dice && r->dice->isEnabled) return TapNow(r->dice->gameObject());
        if (r->activatedToken()) return false;
        std::vector<Token*> movable;
        for (auto& t : r->tokenList)
            if (t && t->isActivated) movable.push_back(t.Get());
        if (movable.empty()) return false;
        return TapNow(movable[engine().random().Range(0, static_cast<int>(movable.size()))]->gameObject());
    }

    void Act() {
        auto& rnd = engine().random();
        if (determined_) {
            // The exit popup (opened by a random back key) is closed again, the turn played on.
            PopupExit* exit = PopupExit::instance(engine());
            if (exit && exit->isVisible) {
                if (rnd.Range(0, 100) < 30 && TapNow(kExit + "NoButton")) return;
            } else if (rnd.Range(0, 100) < kTurnStepPercent && PlayATurnStep()) {
                return;
            }
        }
        const int roll = rnd.Range(0, 100);
        if (roll < 45) {
            RandomTap();
        } else if (roll < 75) {
            TapSomethingTappable();
        } else if (roll < 82) {
            StartDrag();
        } else if (roll < 90) {
            const char* chars[] = {"a", "Z", "é", "ß", " ", "7", "\u00f1", "-", "\xc5\x81", "x"};
            TypeText(chars[rnd.Range(0, 10)]);
        } else if (roll < 92) {
            const int sizes[][2] = {{540, 960},  {1080, 1920}, {1280, 720},
                                    {720, 1280}, {800, 800},   {960, 540}};
            const auto& sz = sizes[rnd.Range(0, 6)];
            engine().input().Resize(sz[0], sz[1]);
        } else if (roll < 95) {
            PressBack();
        } else {
            engine().input().Key(engine::KeyCode::Backspace);
        }
    }

    void StartDrag() {
        dragFrom_ = RandomPoint();
        dragTo_ = RandomPoint();
        if (WouldQuit(dragFrom_)) return;  // a short drag from the yes button would still be a tap
        dragTotal_ = dragSteps_ = engine().random().Range(2, 8);
        engine().input().PointerDown(dragFrom_);
    }

    void ContinueDrag() {
        --dragSteps_;
        const float t = static_cast<float>(dragTotal_ - dragSteps_) / static_cast<float>(dragTotal_);
        const engine::Vec2 at = dragFrom_ + (dragTo_ - dragFrom_) * t;
        engine().input().PointerMove(at);
        if (dragSteps_ > 0) return;
        if (WouldQuit(at)) {
            // Let go away from everything, off the yes button.
            engine().input().PointerMove({0, 0});
            engine().input().PointerUp({0, 0});
        } else {
            engine().input().PointerUp(at);
        }
    }

    // True on the yes button when it would quit the application, or abandon a match it means to finish.
    bool WouldQuit(engine::Vec2 p) {
        engine::Graphic* hit = engine().input().Raycast(engine(), p);
        if (!hit) return false;
        GameManager* gm = GameManager::instance(engine());
        const bool inMenu = !gm || gm->gameStatus == GameStatus::InMenu;
        for (engine::GameObject* o = &hit->gameObject(); o; o = o->parent())
            if (o->name() == "YesButton" && (inMenu || determined_)) return true;
        return false;
    }

    engine::Vec2 RandomPoint() {
        auto& rnd = engine().random();
        return {static_cast<float>(rnd.Range(0, engine().screenWidth())),
                static_cast<float>(rnd.Range(0, engine().screenHeight()))};
    }

    void RandomTap() {
        const engine::Vec2 p = RandomPoint();
        if (!WouldQuit(p)) TapScreen(p);
    }

    // Like a curious child: most taps land on something that reacts.
    void TapSomethingTappable() {
        std::vector<engine::GameObject*> targets;
        for (engine::GameObject* root : engine().RootObjects()) {
            for (auto* s : root->GetComponentsInChildren<engine::Selectable>())
                targets.push_back(&s->gameObject());
            for (auto* t : root->GetComponentsInChildren<TokenTapTarget>())
                targets.push_back(&t->gameObject());
        }
        if (targets.empty()) return;
        const int first = engine().random().Range(0, static_cast<int>(targets.size()));
        for (size_t i = 0; i < targets.size() && i < 40; ++i) {
            engine::GameObject* t = targets[(static_cast<size_t>(first) + i) % targets.size()];
            if (!IsTappable(*t)) continue;
            const engine::Vec2 p = ScreenPositionOf(*t);
            if (WouldQuit(p)) continue;
            TapScreen(p);
            return;
        }
    }

    static std::string TokenName(const Token& k) {
        return k.gameObject().Path() + " inYard " + std::to_string(k.inYard) + " inHome " +
               std::to_string(k.inHome) + " pathIndex " + std::to_string(k.pathIndex);
    }

    std::string CheckBoard() {
        ++checks_;
        Board* board = Board::instance(engine());
        BoardManager* bm = BoardManager::instance(engine());
        if (!board || !bm) return {};
        std::vector<Region*> regions;
        for (auto* r :
             {board->region1.Get(), board->region2.Get(), board->region3.Get(), board->region4.Get()})
            if (r) regions.push_back(r);
        // Every tile, and every token listed on each.
        std::set<Tile*> tiles;
        for (Region* r : regions)
            for (auto& t : r->tokenPath)
                if (t) tiles.insert(t.Get());
        std::map<const Token*, std::vector<Tile*>> listed;
        for (Tile* t : tiles)
            for (auto& k : t->tokenInTile)
                if (k) listed[k.Get()].push_back(t);
        // A region that has finished keeps its last token as the moving one (its turn ends there, without the
        // clearing step), but never moves again: only the others count.
        int walking = 0;
        for (Region* r : regions)
            if (r->activatedToken() && r->tokenInHome() < static_cast<int>(r->tokenList.size())) ++walking;
        if (walking > 1) return "two tokens walk at once";
        for (Region* r : regions) {
            for (auto& ref : r->tokenList) {
                Token* k = ref.Get();
                if (!k) continue;
                if (k->inYard && k->inHome) return "a token is in its yard and home at once";
                if (r->activatedToken() == k) continue;  // walking
                const auto it = listed.find(k);
                const size_t count = it == listed.end() ? 0 : it->second.size();
                Tile* home = k->residingTile.Get();
                // Being sent back: the capturer still stands on the tile and this token has left its list.
                bool sentBack = false;
                for (Region* other : regions)
                    if (Token* mover = other->activatedToken();
                        mover && home && mover->residingTile.Get() == home)
                        sentBack = true;
                if (sentBack && count == 0) continue;
                if (k->inYard != (k->pathIndex < 0))
                    return "a settled token's yard state and path index disagree (" + TokenName(*k) + ")";
                if (k->inYard) {
                    if (count != 0) return "a token in its yard is listed on a tile";
                    continue;
                }
                if (!home) return "a token on the path has no tile";
                if (count != 1 || it->second.front() != home)
                    return "a token is listed on " + std::to_string(count) + " tiles, not just its own";
            }
        }
        std::set<const Region*> finished;
        for (auto& w : bm->winingPlayerNames)
            if (w) finished.insert(w.Get());
        for (auto& ref : bm->ActiveRegions()) {
            const Region* r = ref.Get();
            if (!r) continue;
            if (finished.count(r)) return "a finished region is still in the ring";
            if (!r->tokenList.empty() && r->tokenInHome() >= static_cast<int>(r->tokenList.size()))
                return "a region with every token home is still in the ring";
        }
        return {};
    }

    const int budget_;  // actions in the run
    int actions_ = 0;
    long checks_ = 0;
    bool done_ = false;
    int matchesStarted_ = 0;
    bool wasInMatch_ = false;
    bool determined_ = false;
    bool failed_ = false;
    int dragSteps_ = 0;
    int dragTotal_ = 0;
    engine::Vec2 dragFrom_, dragTo_;
};

}  // namespace

std::vector<AutoplayEntry> LudoUiAutoplays() {
    std::vector<AutoplayEntry> list;
    for (GameMode mode : {GameMode::Classic, GameMode::Reverse}) {
        const std::string suffix = mode == GameMode::Reverse ? "-reverse" : "";
        for (int players : {2, 4})
            list.push_back(
                {"ludo-vs-" + std::to_string(players) + suffix, [players, mode](engine::GameObject& h) {
                     h.AddComponent<VsComputerPlayer>(players, mode);
                 }});
        for (int players : {2, 3, 4})
            list.push_back(
                {"ludo-local-" + std::to_string(players) + suffix,
                 [players, mode](engine::GameObject& h) { h.AddComponent<LocalPlayer>(players, mode); }});
    }
    list.push_back({"ludo-monkey", [](engine::GameObject& h) { h.AddComponent<LudoMonkey>(100000); }});
    list.push_back({"ludo-monkey-short", [](engine::GameObject& h) { h.AddComponent<LudoMonkey>(5000); }});
    list.push_back({"ludo-marathon", [](engine::GameObject& h) { h.AddComponent<MarathonPlayer>(); }});
    return list;
}

}  // namespace app
