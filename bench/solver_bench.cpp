// The solver over a fixed run of numbered deals, per mode, with a budget of tables (not of time) so
// every run does the same work: time per deal, tables searched per second and the share of verdicts.
// The 10,000-deal measurement with the 1 s budget is `tavrelle --solve 1..10000 --mode easy|hard`.

#include <benchmark/benchmark.h>

#include "solitaire/solver/klondike_solver.h"
#include "solitaire/solver/numbered_deal.h"

namespace {

using Games::solitaire::KlondikePosition;
using Games::solitaire::KlondikeSolver;
using Games::solitaire::NumberedDeal;
using Games::solitaire::SolverBudget;
using Games::solitaire::SolverResult;

void BM_SolveNumberedDeals(benchmark::State& state) {
    const int draw = static_cast<int>(state.range(0));
    constexpr int kDeals = 100;
    std::vector<KlondikePosition> deals;
    for (int n = 1; n <= kDeals; ++n) deals.push_back(NumberedDeal(static_cast<uint64_t>(n)));
    KlondikeSolver solver;
    int64_t states = 0;
    int counts[4] = {};
    for (auto _ : state) {
        for (const auto& d : deals) {
            const SolverResult r =
                solver.Solve(d, draw, SolverBudget{.maxStates = 100'000, .maxMilliseconds = 0});
            states += r.states;
            ++counts[static_cast<int>(r.verdict)];
        }
    }
    const double runs = static_cast<double>(state.iterations()) * kDeals;
    state.counters["deals"] =
        benchmark::Counter(runs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["tables/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
    state.counters["winnable%"] = 100.0 * counts[0] / runs;
    state.counters["not-winnable%"] = 100.0 * counts[1] / runs;
    state.counters["undecided%"] = 100.0 * counts[2] / runs;
}
BENCHMARK(BM_SolveNumberedDeals)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
