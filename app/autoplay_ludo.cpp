// Built-in Ludo players. Until the set-up screens exist they start the match through the game manager,
// as the screens will; from then on they play the people's regions through taps only.

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/board/dice.h"
#include "ludo/board/winner_crown.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/pop_up_local_mode.h"
#include "ludo/screens/pop_up_vs_computer_mode.h"

namespace app {

namespace {

using namespace Games::Ludo;

// Plays one match on the board test scene without the set-up screens. Play loads the scene, writes
// the match settings straight into the board, the game manager and the set-up popup, starts the
// match, then calls PlayFor once a frame while a person's region has the turn. Once the log shows
// the end, CheckResult compares the board with what a finished match should look like.
class LudoRulesAutoplay : public Autoplayer {
public:
    LudoRulesAutoplay(GameType type, int players, GameMode mode)
        : type_(type), players_(players), mode_(mode) {}

    engine::Task Play() override {
        engine::Engine& e = engine();
        e.scenes().LoadScene("LudoBoardTest");
        // The managers and the board are looked up only once the new scene is active and one more
        // frame has passed.
        co_await engine::WaitUntil([&e] { return e.scenes().ActiveSceneName() == "LudoBoardTest"; });
        co_await engine::WaitNextFrame();
        GameManager* gm = GameManager::instance(engine());
        Board* board = Board::instance(engine());
        if (!gm || !board || !BoardManager::instance(engine())) {
            Fail("the Ludo board test scene has no board or managers");
            co_return;
        }
        // The time limit counts from here, so loading the scene does not use any of it up.
        start_ = e.time();
        board->gameMode = mode_;
        gm->currentGameType = type_;
        gm->LoadGame();
        Region* slots[] = {board->region1.Get(), board->region2.Get(), board->region3.Get(),
                           board->region4.Get()};
        if (type_ == GameType::VsComputer) {
            if (PopUpVsComputerMode* p = PopUpVsComputerMode::instance(engine())) {
                p->selectedColor = e.random().Range(0, 4);
                p->noOfActivePlayers = players_;
            }
            // All four slots are named even when two play: You, Computer2, Computer3, Computer4.
            for (int i = 0; i < 4; ++i)
                if (slots[i]) slots[i]->Setname(i == 0 ? "You" : "Computer" + std::to_string(i + 1));
        } else if (PopUpLocalMode* p = PopUpLocalMode::instance(engine())) {
            p->noOfActivePlayers = players_;
            RegionType colours[] = {RegionType::Red, RegionType::Green, RegionType::Blue, RegionType::Yellow};
            // Shuffles by swapping in place, so the four regions always get four different
            // colours. The upper bound of Range is exclusive: at i = 3 the partner is 0 to 3, at i
            // = 1 it is 0 or 1.
            for (int i = 3; i > 0; --i) std::swap(colours[i], colours[e.random().Range(0, i + 1)]);
            p->r1Color = colours[0];
            p->r2Color = colours[1];
            p->r3Color = colours[2];
            p->r4Color = colours[3];
            for (int i = 0; i < 4; ++i)
                if (slots[i]) slots[i]->Setname("Player " + std::to_string(i + 1));
        }
        gm->StartGame();

        while (!GameOverLogged()) {
            if (e.time() - start_ > 3600) {
                Fail("no game over after 3600 s of play");
                co_return;
            }
            // Looked up afresh each frame because the turn passes between regions; computer
            // regions are left to play for themselves.
            if (Region* r = BoardManager::instance(engine())
                                ? BoardManager::instance(engine())->CurrentRegion()
                                : nullptr)
                if (!r->isAI) PlayFor(*r);
            co_await engine::WaitNextFrame();
        }
        co_await engine::WaitNextFrame();
        std::string problem = CheckResult();
        if (!problem.empty()) {
            Fail(problem);
            co_return;
        }
        Succeed();
    }

private:
    // One action per frame at most, like a person: roll when the die waits, pick when two or more may move.
    void PlayFor(Region& r) {
        // Counts calls, not time: after a tap sets it to 10, the next ten calls only count down
        // and the eleventh may act. Frames in a computer's turn do not count, since PlayFor is not
        // called then.
        if (cooldown_ > 0) {
            --cooldown_;
            return;
        }
        if (r.dice && r.dice->isEnabled) {
            if (TapNow(r.dice->gameObject())) cooldown_ = 10;
            return;
        }
        // A token is already on the move, so there is nothing to choose until it is done.
        if (r.activatedToken()) return;
        // The member vector is reused so its capacity survives between frames. Its raw pointers
        // are refilled on every call that gets this far and must not be relied on in a later
        // frame.
        std::vector<Token*>& movable = movable_;
        movable.clear();
        for (auto& t : r.tokenList)
            if (t && t->isActivated) movable.push_back(t.Get());
        if (movable.size() < 2) return;
        // Starts at a random token and wraps round, so one that cannot be tapped, perhaps because
        // it is covered, does not block the others. With three tokens and first = 2 the order is
        // 2, 0, 1.
        const int first = engine().random().Range(0, static_cast<int>(movable.size()));
        for (size_t i = 0; i < movable.size(); ++i) {
            Token* t = movable[(static_cast<size_t>(first) + i) % movable.size()];
            if (TapNow(t->gameObject())) {
                cooldown_ = 10;
                return;
            }
        }
    }

    // Searches from the newest line back through at most 64, which keeps the check cheap enough to
    // run every frame. The text must match exactly, and a line pushed further back than that
    // between two checks would be missed.
    bool GameOverLogged() const {
        const auto& lines = engine().log().Lines();
        int looked = 0;
        for (auto it = lines.rbegin(); it != lines.rend() && looked < 64; ++it, ++looked)
            if (it->text == "gameover") return true;
        return false;
    }

    // Returns an empty string when the result is right, otherwise the reason that Play hands to
    // Fail.
    std::string CheckResult() const {
        BoardManager* bm = BoardManager::instance(engine());
        if (!bm) return "the turn controller is gone";
        const int playing = players_;
        // The last player never finishes, so a match of four must list three winners and a match
        // of two just one.
        if (static_cast<int>(bm->winingPlayerNames.size()) != playing - 1)
            return "expected " + std::to_string(playing - 1) + " winners, got " +
                   std::to_string(bm->winingPlayerNames.size());
        for (size_t i = 0; i < bm->winingPlayerNames.size(); ++i) {
            Region* r = bm->winingPlayerNames[i].Get();
            if (!r || !r->winnerCrown || !r->winnerCrown->IsShown()) return "a winner shows no crown";
            // Winners are stored in finishing order, so the entry at index 0 must show 1 on its
            // crown.
            if (!r->winnerCrown->number || r->winnerCrown->number->text() != std::to_string(i + 1))
                return "winner " + std::to_string(i + 1) + " shows the wrong place";
            if (r->tokenInHome() != static_cast<int>(r->tokenList.size())) return "a winner has tokens out";
        }
        // The turn must have stayed with the one region that did not finish, and that region must
        // not show a crown.
        Region* left = bm->CurrentRegion();
        if (!left || (left->winnerCrown && left->winnerCrown->IsShown()))
            return "the region left over is wrong";
        return {};
    }

    GameType type_;
    int players_;
    GameMode mode_;
    double start_ = 0;
    int cooldown_ = 0;
    std::vector<Token*> movable_;
};

}  // namespace

// Each player is listed as "ludo-rules-..." for the board test scene alone; the plain names belong to
// the screen-driven players of app/autoplay_ludo_ui.cpp.
std::vector<AutoplayEntry> LudoRulesAutoplays() {
    std::vector<AutoplayEntry> list;
    auto add = [&list](const std::string& name, GameType type, int players,
                       GameMode mode = GameMode::Classic) {
        // Dropping the first five characters turns ludo-vs-4 into ludo-rules-vs-4, so names passed
        // to add must begin with the five characters of "ludo-". The settings are captured by
        // value because the factory runs after this function has returned.
        list.push_back({"ludo-rules-" + name.substr(5), [type, players, mode](engine::GameObject& host) {
                            host.AddComponent<LudoRulesAutoplay>(type, players, mode);
                        }});
    };
    add("ludo-vs-4", GameType::VsComputer, 4);
    add("ludo-vs-2", GameType::VsComputer, 2);
    add("ludo-vs-4-reverse", GameType::VsComputer, 4, GameMode::Reverse);
    add("ludo-local-2", GameType::LocalMode, 2);
    add("ludo-local-3", GameType::LocalMode, 3);
    add("ludo-local-4", GameType::LocalMode, 4);
    return list;
}

}  // namespace app
