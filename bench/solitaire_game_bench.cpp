// CPU time of one whole solitaire game played by the rules players, headless at the fixed step, from
// entering the scene to the result line: the game's own frame work, no drawing. Seeds cycle over 1..50.
// Each game runs in a fresh engine; the set-up alone (engine, art, scene) is measured separately.
//
//   tavrelle_bench --benchmark_filter=Solitaire

#include <benchmark/benchmark.h>

#include <string>

#include "app/application.h"
#include "app/autoplay.h"
#include "app/solitaire_flow.h"
#include "engine/headless/harness.h"

namespace {

struct GameRun {
    int64_t frames = 0;
    bool won = false;
};

// One game; `wholeScene`: the playing scene with its HUD, dialogs and sound, else the table and flow alone.
GameRun PlayGame(const char* player, uint64_t seed, bool wholeScene) {
    engine::Harness h(engine::HarnessConfig{540, 960, seed, "", [wholeScene](engine::Engine& e) {
                                                if (wholeScene) app::RegisterScenes(e);
                                                app::RegisterSolitaireRulesScene(e);
                                            }});
    h.engine().log().SetEcho(false);
    app::AttachAutoplay(h.engine(), player);
    GameRun run;
    while (!h.engine().QuitRequested() && run.frames < 60 * 3600) {
        h.engine().Step(engine::Harness::kStep);
        ++run.frames;
    }
    for (const auto& line : h.log().Lines())
        if (line.text.find(": won, score ") != std::string::npos) run.won = true;
    return run;
}

void Game(benchmark::State& state, const char* player, bool wholeScene) {
    uint64_t seed = 0;
    int64_t frames = 0, won = 0, games = 0;
    for (auto _ : state) {
        const GameRun run = PlayGame(player, 1 + seed++ % 50, wholeScene);
        frames += run.frames;
        won += run.won ? 1 : 0;
        ++games;
    }
    state.counters["frames/game"] = static_cast<double>(frames) / static_cast<double>(games);
    state.counters["won"] = static_cast<double>(won) / static_cast<double>(games);
}

// The fixed cost inside every game above: a fresh engine, its art and the scene built once.
void BM_SolitaireSceneSetUpOnly(benchmark::State& state) {
    for (auto _ : state) {
        engine::Harness h(engine::HarnessConfig{540, 960, 1, "", [](engine::Engine& e) {
                                                    app::RegisterScenes(e);
                                                    app::RegisterSolitaireRulesScene(e);
                                                }});
        h.engine().log().SetEcho(false);
        h.LoadScene(app::kSolitaireRulesScene);
        h.Frame(2);
    }
}

void BM_SolitaireGameEasy(benchmark::State& s) { Game(s, "solitaire-rules-easy", true); }
void BM_SolitaireGameHard(benchmark::State& s) { Game(s, "solitaire-rules-hard", true); }
void BM_SolitaireTableOnlyEasy(benchmark::State& s) { Game(s, "solitaire-rules-easy", false); }
void BM_SolitaireTableOnlyHard(benchmark::State& s) { Game(s, "solitaire-rules-hard", false); }

BENCHMARK(BM_SolitaireSceneSetUpOnly)->Unit(benchmark::kMillisecond)->Iterations(50)->MeasureProcessCPUTime();
BENCHMARK(BM_SolitaireGameEasy)->Unit(benchmark::kMillisecond)->Iterations(50)->MeasureProcessCPUTime();
BENCHMARK(BM_SolitaireGameHard)->Unit(benchmark::kMillisecond)->Iterations(50)->MeasureProcessCPUTime();
BENCHMARK(BM_SolitaireTableOnlyEasy)->Unit(benchmark::kMillisecond)->Iterations(50)->MeasureProcessCPUTime();
BENCHMARK(BM_SolitaireTableOnlyHard)->Unit(benchmark::kMillisecond)->Iterations(50)->MeasureProcessCPUTime();

}  // namespace
