// CPU time of one complete four-player match against the computer, headless, at the fixed step, with the
// computer playing every slot. No drawing: only the game's own frame work.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/ludo_board_layout.h"
#include "engine/headless/harness.h"
#include "ludo/ai/ai.h"
#include "ludo/board/board.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/pop_up_vs_computer_mode.h"

// Counts allocations, so the match can report how many happen per frame in play.
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes the replacement pair for a mismatch of new and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace Games::Ludo;

long gPlayAllocations = 0;  // during the frames of the last match, after its set-up

// Plays one match; returns the number of frames it took.
int64_t PlayMatch(uint64_t seed) {
    engine::Harness h({.seed = seed, .setup = app::RegisterLudoRulesScene});
    h.engine().log().SetEcho(false);
    h.LoadScene("LudoBoardTest");
    GameManager& gm = *GameManager::instance(h.engine());
    gm.currentGameType = GameType::VsComputer;
    gm.LoadGame();
    PopUpVsComputerMode::instance(h.engine())->noOfActivePlayers = 4;
    PopUpVsComputerMode::instance(h.engine())->selectedColor = static_cast<int>(seed % 4);
    gm.StartGame();
    Region& first = *Board::instance(h.engine())->region1;
    first.ai->currentRegion = &first;
    first.isAI = true;
    first.ai->StartCoroutine(first.ai->RollDice());
    BoardManager& bm = *BoardManager::instance(h.engine());
    int64_t frames = 0;
    const long before = gAllocations.load();
    while (bm.ActiveRegions().size() > 1 && frames < 60 * 3600) {
        h.engine().Step(engine::Harness::kStep);
        ++frames;
    }
    gPlayAllocations = gAllocations.load() - before;
    return frames;
}

void BM_LudoMatchVsComputer4(benchmark::State& state) {
    PlayMatch(1);  // draws the art once, outside the measurement
    uint64_t seed = 1;
    int64_t frames = 0;
    long allocations = 0;
    for (auto _ : state) {
        frames += PlayMatch(seed++);
        allocations += gPlayAllocations;
    }
    state.counters["game_s_per_match"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kAvgIterations);
    // Moves, rolls and turns allocate (tasks, tweens); an idle frame should not.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_LudoMatchVsComputer4)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
