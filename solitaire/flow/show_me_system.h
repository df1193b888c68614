#pragma once
// "Show me": the solver looks at the table on a worker thread (the frame loop never waits for it); when
// it finds the position winnable, the game plays the rest itself through the ordinary card moves, one
// move every half second, until the game is won or the player taps anywhere. Otherwise it says "No
// winning line from here". Every move it makes is an ordinary move, so undo takes them back.

#include <atomic>
#include <future>
#include <memory>
#include <string>

#include "engine/task.h"
#include "engine/ui.h"
#include "solitaire/screens/singleton.h"
#include "solitaire/solver/klondike_solver.h"

namespace Games::solitaire {

class ShowMeSystem : public Singleton<ShowMeSystem> {
public:
    static constexpr float kSecondsPerMove = 0.5f;
    static constexpr float kMessageSeconds = 2.5f;
    static constexpr int64_t kSolveMilliseconds = 3000;
    static constexpr const char* kNoLine = "No winning line from here";
    static constexpr const char* kLooking = "Looking for a winning line...";

    // Where the system speaks to the player (may be absent).
    engine::Ref<engine::Text> message;
    // A clear screen-wide target shown while looking or playing: a tap on it stops (and reaches
    // nothing else). May be absent.
    engine::Ref<engine::GameObject> catcher;

    // Starts looking while a game is being played; ignored while it is already looking or playing.
    void ShowMe();
    // Stops looking or playing at once (a tap on the catcher does this).
    void Stop();
    bool IsBusy() const { return busy_; }
    bool IsPlaying() const { return playing_; }

    void Update() override;
    void OnDestroy() override;

private:
    engine::Task Run();
    void Say(const std::string& text, bool stay = false);
    void CancelSearch();
    void SetBusy(bool busy);

    struct Search {
        KlondikeSolver solver;
        std::atomic<bool> stop{false};
    };
    std::shared_ptr<Search> search_;  // a new one for every look, so a stopped one never stops the next
    std::future<SolverResult> result_;
    engine::TaskHandle task_;
    bool busy_ = false;
    bool playing_ = false;
    double messageUntil_ = -1;
};

}  // namespace Games::solitaire
