// The solver against a plain search that tries every move the game allows and remembers every table
// it has seen: on small end games both must give the same verdict, so no shortcut the solver takes
// (cards sent up by themselves, moves it never tries, tables it proves lost without searching) gives
// up a win the game's rules allow.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/random.h"
#include "solitaire/solver/klondike_solver.h"
#include "solitaire/solver/numbered_deal.h"

namespace Games::solitaire {
namespace {

using Verdict = SolverResult::Verdict;
using Kind = SolverMove::Kind;

std::string TableKey(const KlondikePosition& p) {
    // Columns in any order are the same table.
    std::vector<std::string> columns(7);
    for (int k = 0; k < 7; ++k) {
        columns[k] += static_cast<char>(p.faceDown[k] + 1);
        for (int c : p.columns[k]) columns[k] += static_cast<char>(c + 1);
    }
    std::sort(columns.begin(), columns.end());
    std::string key;
    for (const std::string& c : columns) key += c + '|';
    for (int c : p.stock) key += static_cast<char>(c + 1);
    key += '|';
    for (int c : p.waste) key += static_cast<char>(c + 1);
    key += '|';
    // Which foundation holds a suit makes no difference to what can be done.
    int height[4] = {};
    for (const auto& f : p.foundations)
        if (!f.empty()) height[f[0] / 13] = static_cast<int>(f.size());
    for (int h : height) key += static_cast<char>(h + 1);
    return key;
}

// Every move the game allows (foundations through the one a tap would use).
std::vector<SolverMove> AllMoves(const KlondikePosition& p) {
    std::vector<SolverMove> out;
    auto i8 = [](int v) { return static_cast<int8_t>(v); };
    if (!p.stock.empty() || !p.waste.empty()) out.push_back({Kind::StockTap, -1, -1, -1});
    if (!p.waste.empty()) {
        const int w = p.waste.back();
        if (p.FoundationFor(w) >= 0)
            out.push_back({Kind::WasteToFoundation, i8(w), -1, i8(p.FoundationFor(w))});
        for (int k = 0; k < 7; ++k) out.push_back({Kind::WasteToColumn, i8(w), -1, i8(k)});
    }
    for (int k = 0; k < 7; ++k) {
        const auto& col = p.columns[k];
        if (col.empty()) continue;
        if (p.FoundationFor(col.back()) >= 0)
            out.push_back({Kind::ColumnToFoundation, i8(col.back()), i8(k), i8(p.FoundationFor(col.back()))});
        for (size_t i = static_cast<size_t>(p.faceDown[k]); i < col.size(); ++i)
            for (int d = 0; d < 7; ++d) out.push_back({Kind::ColumnToColumn, i8(col[i]), i8(k), i8(d)});
    }
    for (int f = 0; f < 4; ++f)
        if (!p.foundations[f].empty())
            for (int k = 0; k < 7; ++k)
                out.push_back({Kind::FoundationToColumn, i8(p.foundations[f].back()), i8(f), i8(k)});
    return out;
}

// Winnable / NotWinnable, or Undecided past `cap` tables.
Verdict PlainSearch(const KlondikePosition& start, int draw, size_t cap) {
    std::unordered_set<std::string> seen{TableKey(start)};
    std::vector<KlondikePosition> open{start};
    while (!open.empty()) {
        const KlondikePosition p = open.back();
        open.pop_back();
        if (p.IsWon()) return Verdict::Winnable;
        for (const SolverMove& m : AllMoves(p)) {
            KlondikePosition next = p;
            if (!next.Apply(m, draw) || !seen.insert(TableKey(next)).second) continue;
            if (seen.size() > cap) return Verdict::Undecided;
            open.push_back(next);
        }
    }
    return Verdict::NotWinnable;
}

// A random end game: each suit up to a random height, the rest spread over the columns (only the top
// card of each face up) and the stock.
KlondikePosition RandomEndGame(engine::Random& rng) {
    for (;;) {
        KlondikePosition p;
        std::vector<int> left;
        for (int s = 0; s < 4; ++s) {
            const int height = rng.Range(8, 14);
            for (int r = 1; r <= 13; ++r) {
                if (r <= height) {
                    p.foundations[s].push_back(s * 13 + r - 1);
                } else {
                    left.push_back(s * 13 + r - 1);
                }
            }
        }
        if (left.size() < 10 || left.size() > 13) continue;
        for (size_t i = left.size(); i > 1; --i)
            std::swap(left[i - 1], left[rng.Range(0, static_cast<int>(i))]);
        if (rng.Range(0, 2) == 0) {
            // The lowest cards in the stock and the others face up in the columns: drawing three, the
            // stock's order can lock a card away.
            std::sort(left.begin(), left.end(), [](int a, int b) { return a % 13 > b % 13; });
            while (left.size() > 7) {
                p.stock.push_back(left.back());
                left.pop_back();
            }
            for (size_t i = p.stock.size(); i > 1; --i)
                std::swap(p.stock[i - 1], p.stock[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
            for (size_t i = 0; i < left.size(); ++i) p.columns[i].push_back(left[i]);
            return p;
        }
        const int inStock = rng.Range(2, 7);
        for (int i = 0; i < inStock; ++i) {
            p.stock.push_back(left.back());
            left.pop_back();
        }
        // Every column taken, so that a King has nowhere to go until one is cleared.
        for (size_t i = 0; i < left.size(); ++i)
            p.columns[i < 7 ? i : static_cast<size_t>(rng.Range(0, 7))].push_back(left[i]);
        for (int k = 0; k < 7; ++k) p.faceDown[k] = std::max(0, static_cast<int>(p.columns[k].size()) - 1);
        return p;
    }
}

TEST(KlondikeSolverAgainstPlainSearch, SameVerdictOnRandomEndGames) {
    KlondikeSolver solver;
    engine::Random rng(20261224);
    int winnable[2] = {};  // draw one, draw three
    for (int i = 0; i < 40; ++i) {
        const KlondikePosition p = RandomEndGame(rng);
        for (int draw : {1, 3}) {
            const Verdict plain = PlainSearch(p, draw, 20'000);
            if (plain == Verdict::Undecided) continue;
            SCOPED_TRACE(testing::Message() << "end game " << i << " draw " << draw);
            const SolverResult r =
                solver.Solve(p, draw, SolverBudget{.maxStates = 5'000'000, .maxMilliseconds = 0});
            EXPECT_EQ(r.verdict, plain) << VerdictName(r.verdict) << " vs " << VerdictName(plain);
            winnable[draw == 3] += plain == Verdict::Winnable;
        }
    }
    // Small end games are nearly all won: what this guards is a shortcut that gives one up. (A lost
    // verdict is a full search; a won one is replayed move by move.)
    EXPECT_GE(winnable[0], 30);
    EXPECT_GE(winnable[1], 30);
}

// Numbered deals that a search trying every table (without the shortcuts that prove loss early or
// order the passes) found lost after thousands of tables: they stay lost.
TEST(KlondikeSolver, DealsFoundLostByTheWholeSearchStayLost) {
    struct Case {
        int draw;
        uint64_t deal;
    };
    const Case cases[] = {{1, 420}, {1, 815}, {1, 1064}, {1, 1378}, {1, 1760}, {1, 1837}, {3, 299},
                          {3, 536}, {3, 682}, {3, 1048}, {3, 1222}, {3, 1680}, {3, 1775}, {3, 1819}};
    KlondikeSolver solver;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "deal " << c.deal << " draw " << c.draw);
        const SolverResult r = solver.Solve(NumberedDeal(c.deal), c.draw,
                                            SolverBudget{.maxStates = 2'000'000, .maxMilliseconds = 0});
        EXPECT_EQ(r.verdict, Verdict::NotWinnable) << VerdictName(r.verdict);
    }
}

// Each column card blocks the cards it must free first, through a face-down card in the way: the
// table is lost before any search.
TEST(KlondikeSolver, DealsLostAtTheDealAreProvedWithoutSearching) {
    KlondikeSolver solver;
    for (uint64_t n : {26ull, 972ull}) {
        SCOPED_TRACE(testing::Message() << "deal " << n);
        const SolverResult r = solver.Solve(NumberedDeal(n), 1);
        EXPECT_EQ(r.verdict, Verdict::NotWinnable);
        EXPECT_EQ(r.states, 1);
    }
}

}  // namespace
}  // namespace Games::solitaire
