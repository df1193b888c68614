/*
 * Checks the whole command line first, then solves the deals of the range in ascending order with
 * one solver object and one budget. Each deal prints its line as soon as it is solved and leaves
 * behind a verdict count and a time, from which the closing summary is worked out. A bad option
 * ends the run through Fail before any deal is tried.
 */
#include "app/solve_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "solitaire/solver/klondike_solver.h"
#include "solitaire/solver/numbered_deal.h"

namespace app {

namespace {

using Games::solitaire::KlondikeSolver;
using Games::solitaire::SolverBudget;
using Games::solitaire::SolverResult;

constexpr const char* kUsage =
    "usage: tavrelle --solve FIRST..LAST --mode easy|hard [--budget-ms N] [--states N] [--moves]\n"
    "  --solve FIRST..LAST  deal numbers to solve (or a single N)\n"
    "  --mode easy|hard     draw one or draw three\n"
    "  --budget-ms N        give up on a deal after N ms (default 1000; 0 = no limit)\n"
    "  --states N           give up on a deal after N distinct tables (default 20000000)\n"
    "  --moves              also print each winning line\n";

// Digits only, so signs, spaces and an empty string are refused. The limit of 19 digits keeps the
// value below 2^64, so strtoull cannot overflow.
bool ParseCount(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 19 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return true;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "tavrelle: %s\n\n%s", why.c_str(), kUsage);
    return 2;
}

// Takes the vector by value because it sorts it; the caller's times keep their order. An empty
// list gives 0.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // With 10 times, q = 0.5 picks index 5, the upper of the two middle values, and q = 0.99 picks
    // index 9. The min keeps q = 1 inside the vector.
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    return v[i];
}

}  // namespace

bool IsSolveCommand(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--solve") return true;
    return false;
}

int RunSolveCommand(int argc, const char* const* argv) {
    uint64_t first = 0, last = 0;
    int draw = 0;
    bool printMoves = false;
    SolverBudget budget;
    bool rangeGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances i past the option's value, so the loop does not read that value as an option of
        // its own. Returns false when the line ends after the option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        uint64_t n = 0;
        if (arg == "--solve") {
            if (!value(v)) return Fail("--solve needs FIRST..LAST");
            const auto dots = v.find("..");
            // "3..7" splits into "3" and "7"; a single "5" serves as both ends. "5.." leaves an
            // empty second part, which ParseCount refuses.
            const std::string a = dots == std::string::npos ? v : v.substr(0, dots);
            const std::string b = dots == std::string::npos ? v : v.substr(dots + 2);
            if (!ParseCount(a, first) || !ParseCount(b, last) || last < first)
                return Fail("--solve expects FIRST..LAST with FIRST <= LAST, got '" + v + "'");
            rangeGiven = true;
        } else if (arg == "--mode") {
            if (!value(v)) return Fail("--mode needs easy or hard");
            if (v == "easy")
                draw = 1;
            else if (v == "hard")
                draw = 3;
            else
                return Fail("--mode expects easy or hard, got '" + v + "'");
        } else if (arg == "--budget-ms") {
            if (!value(v) || !ParseCount(v, n))
                return Fail("--budget-ms expects a whole number of milliseconds");
            budget.maxMilliseconds = static_cast<int64_t>(n);
        } else if (arg == "--states") {
            // Zero is refused here, while --budget-ms accepts it as "no limit".
            if (!value(v) || !ParseCount(v, n) || n == 0)
                return Fail("--states expects a positive whole number");
            budget.maxStates = static_cast<int64_t>(n);
        } else if (arg == "--moves") {
            printMoves = true;
        } else {
            return Fail("--solve takes no option '" + arg + "'");
        }
    }
    if (!rangeGiven) return Fail("--solve needs FIRST..LAST");
    // draw stays 0 until a valid --mode is read, so 0 means the option was not given.
    if (draw == 0) return Fail("--solve needs --mode easy or --mode hard");

    KlondikeSolver solver;
    int64_t counts[4] = {};
    std::vector<double> times;
    // The end test sits at the bottom, after the deal is solved: the range includes last, and a
    // `deal <= last` condition could never turn false if last were the largest uint64_t.
    for (uint64_t deal = first;; ++deal) {
        const SolverResult r = solver.Solve(Games::solitaire::NumberedDeal(deal), draw, budget);
        // The verdict's numeric value is the index, and the summary below reads 0 as winnable, 1
        // as not winnable and 2 as undecided. Reordering the verdicts would mislabel the totals.
        ++counts[static_cast<int>(r.verdict)];
        times.push_back(r.milliseconds);
        std::printf("deal %llu %s moves %zu states %lld ms %.2f\n", static_cast<unsigned long long>(deal),
                    Games::solitaire::VerdictName(r.verdict), r.moves.size(),
                    static_cast<long long>(r.states), r.milliseconds);
        if (printMoves && !r.moves.empty()) {
            std::string line = " ";
            for (const auto& m : r.moves) {
                line += ' ';
                line += Games::solitaire::ToString(m);
            }
            std::printf("%s\n", line.c_str());
        }
        if (deal == last) break;
    }
    // Never zero, since last >= first makes the loop run at least once, so the percentages can
    // divide by it.
    const double total = static_cast<double>(times.size());
    std::printf(
        "summary deals %zu winnable %lld (%.2f%%) not-winnable %lld (%.2f%%) undecided %lld (%.2f%%) "
        "median-ms "
        "%.2f p99-ms %.2f\n",
        times.size(), static_cast<long long>(counts[0]), 100.0 * static_cast<double>(counts[0]) / total,
        static_cast<long long>(counts[1]), 100.0 * static_cast<double>(counts[1]) / total,
        static_cast<long long>(counts[2]), 100.0 * static_cast<double>(counts[2]) / total,
        Percentile(times, 0.5), Percentile(times, 0.99));
    return 0;
}

}  // namespace app
