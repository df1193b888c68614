#pragma once
// "Winnable deals only" (setting "WinnableDealsOnly", 1 = on, off by default): a new game takes the
// first deal number from the one drawn for it that the solver proves winnable in the chosen mode.
// The solver runs on a worker thread from the moment the table is laid out, for both modes, while the
// start music plays; the deal waits for it only if it is still looking when the deal is due, and the
// frame loop never waits. A number whose search runs out of budget is passed over. A replayed or
// requested deal is dealt as asked.

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>

#include "engine/task.h"
#include "solitaire/screens/singleton.h"
#include "solitaire/solver/klondike_solver.h"

namespace Games::solitaire {

class WinnableDeals : public Singleton<WinnableDeals> {
public:
    static constexpr const char* kSettingKey = "WinnableDealsOnly";
    static constexpr int kMaxTries = 200;
    static constexpr int64_t kMillisecondsPerTry = 300;

    static bool IsOn(engine::Engine& e);
    static void SetOn(engine::Engine& e, bool on);

    void Start() override;
    void OnDestroy() override;

    // Run by the game controller just before the deal: waits (as a frame task) for the search of the
    // chosen mode and puts that deal into the stock. Does nothing when the switch is off.
    engine::Task PrepareDeal();

    // The winnable number found for draw one / draw three; 0 while looking or if none was found.
    uint64_t Found(int drawCount) const;
    bool IsLooking() const;

private:
    engine::Task Begin();
    void Cancel();

    struct Search {
        std::atomic<bool> stop{false};
        std::atomic<uint64_t> found[2] = {0, 0};
        KlondikeSolver solver;
    };
    std::shared_ptr<Search> search_;
    std::future<void> worker_;
};

}  // namespace Games::solitaire
