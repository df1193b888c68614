#include "solitaire/solver/klondike_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>

#include "engine/random.h"
#include "solitaire/cards/deal_order.h"
#include "solitaire/solver/numbered_deal.h"

namespace Games::solitaire {
namespace {

using Verdict = SolverResult::Verdict;
using Kind = SolverMove::Kind;

// Suits as in the canonical order: clubs, hearts, diamonds, spades; rank 1 = Ace.
constexpr int C = 0, H = 1, D = 2, S = 3;
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }

// Foundation f holds suit `suit` from the Ace up to `top`.
void Build(KlondikePosition& p, int f, int suit, int top) {
    for (int r = 1; r <= top; ++r) p.foundations[f].push_back(Card(suit, r));
}

std::vector<int> Cards(std::initializer_list<std::pair<int, int>> cards) {
    std::vector<int> out;
    for (auto [suit, rank] : cards) out.push_back(Card(suit, rank));
    return out;
}

// Plays the line on a copy with the game's rules; counts the times the waste was turned over.
bool ReplaysToWin(const KlondikePosition& start, const std::vector<SolverMove>& line, int draw,
                  int* recycles = nullptr) {
    KlondikePosition p = start;
    for (const auto& m : line) {
        if (recycles && m.kind == Kind::StockTap && p.stock.empty() && !p.waste.empty()) ++*recycles;
        if (!p.Apply(m, draw)) {
            ADD_FAILURE() << "refused: " << ToString(m);
            return false;
        }
    }
    return p.IsWon();
}

bool HasKind(const std::vector<SolverMove>& line, Kind kind) {
    return std::any_of(line.begin(), line.end(), [&](const SolverMove& m) { return m.kind == kind; });
}

// Three suits all but up; the Queen of Spades face down under the King of Hearts, the King of Spades
// alone. The one move: the King of Hearts up or to an empty column; the rest is then won.
KlondikePosition OneMoveFromWinning() {
    KlondikePosition p;
    Build(p, 0, C, 13);
    Build(p, 1, D, 13);
    Build(p, 2, H, 12);
    Build(p, 3, S, 11);
    p.columns[0] = Cards({{S, 12}, {H, 13}});
    p.faceDown[0] = 1;
    p.columns[1] = Cards({{S, 13}});
    return p;
}

// Hearts and spades from the Three up are left. Every top card is a red Seven to King: no column takes
// another column's top, no foundation takes one, no column is empty, and the Five of Spades in the
// stock fits nowhere.
KlondikePosition Blocked() {
    KlondikePosition p;
    Build(p, 0, C, 13);
    Build(p, 1, D, 13);
    Build(p, 2, H, 2);
    Build(p, 3, S, 2);
    const std::vector<int> down = Cards({{H, 3},
                                         {H, 4},
                                         {H, 5},
                                         {H, 6},
                                         {S, 3},
                                         {S, 4},
                                         {S, 6},
                                         {S, 7},
                                         {S, 8},
                                         {S, 9},
                                         {S, 10},
                                         {S, 11},
                                         {S, 12},
                                         {S, 13}});
    size_t next = 0;
    for (int k = 0; k < 7; ++k) {
        for (int i = 0; i < 2; ++i) p.columns[k].push_back(down[next++]);
        p.faceDown[k] = 2;
        p.columns[k].push_back(Card(H, 7 + k));
    }
    p.stock = Cards({{S, 5}});
    return p;
}

// The Five of Hearts hides the Four and fits only on a black Six; both are up, so the Six of Spades
// has to come back down onto the Seven of Hearts first.
KlondikePosition NeedsCardBackFromFoundation() {
    KlondikePosition p;
    Build(p, 0, C, 13);
    Build(p, 1, D, 13);
    Build(p, 2, H, 3);
    Build(p, 3, S, 6);
    p.columns[0] = Cards({{H, 4}, {H, 5}});
    p.faceDown[0] = 1;
    p.columns[1] = Cards({{S, 13}, {H, 12}, {S, 11}, {H, 10}, {S, 9}, {H, 8}, {S, 7}, {H, 6}});
    p.columns[2] = Cards({{H, 13}, {S, 12}, {H, 11}, {S, 10}, {H, 9}, {S, 8}, {H, 7}});
    return p;
}

// Only hearts are left: the Six to King face up, one or two to a column so that no column is empty
// (no King can come down to give the waste a place), the Ace to Five in the stock in the given drawing
// order. With 4, 3, A, 2, 5 and drawing three, the first pass shows only the Ace and the Five; after the
// Ace the Two is reachable only once the waste has been turned over.
KlondikePosition HeartsInStock(std::initializer_list<int> drawOrder) {
    KlondikePosition p;
    Build(p, 0, C, 13);
    Build(p, 1, D, 13);
    Build(p, 2, S, 13);
    p.columns[0] = Cards({{H, 13}, {H, 12}});
    for (int k = 1; k < 7; ++k) p.columns[k] = Cards({{H, 12 - k}});
    for (int r : drawOrder) p.stock.insert(p.stock.begin(), Card(H, r));  // the first drawn is the top
    return p;
}

// The Ten of Diamonds lies on the Nine and has no black Jack to go to: both are under their Queens
// on the foundations. A King from the waste takes the Queen of Spades, another takes the Queen of
// Diamonds from the waste, and only then can the Jack of Spades come down onto it for the Ten:
// neither card laid out is covered at once, each waits for the other.
KlondikePosition CardsLaidOutForEachOther() {
    KlondikePosition p;
    Build(p, 0, C, 12);
    Build(p, 1, H, 12);
    Build(p, 2, D, 8);
    Build(p, 3, S, 12);
    p.columns[4] = Cards({{D, 9}, {D, 10}});
    p.faceDown[4] = 1;
    p.stock = Cards({{D, 13}, {H, 13}, {S, 13}, {C, 13}, {D, 11}, {D, 12}});
    return p;
}

TEST(KlondikeSolver, ConstructedPositionsHaveTheirKnownVerdicts) {
    struct Case {
        const char* name;
        KlondikePosition position;
        int draw;
        Verdict verdict;
    };
    const Case cases[] = {
        {"one move from winning, draw one", OneMoveFromWinning(), 1, Verdict::Winnable},
        {"one move from winning, draw three", OneMoveFromWinning(), 3, Verdict::Winnable},
        {"blocked, draw one", Blocked(), 1, Verdict::NotWinnable},
        {"blocked, draw three", Blocked(), 3, Verdict::NotWinnable},
        {"card back from a foundation, draw one", NeedsCardBackFromFoundation(), 1, Verdict::Winnable},
        {"card back from a foundation, draw three", NeedsCardBackFromFoundation(), 3, Verdict::Winnable},
        {"recycle needed, draw three", HeartsInStock({4, 3, 1, 2, 5}), 3, Verdict::Winnable},
        // The Ace fourth of five: drawing three, every pass shows only the Four and the Five.
        {"stock locked, draw three", HeartsInStock({2, 3, 4, 1, 5}), 3, Verdict::NotWinnable},
        {"same stock, draw one", HeartsInStock({2, 3, 4, 1, 5}), 1, Verdict::Winnable},
        {"cards laid out for each other, draw one", CardsLaidOutForEachOther(), 1, Verdict::Winnable},
        {"cards laid out for each other, draw three", CardsLaidOutForEachOther(), 3, Verdict::Winnable},
    };
    KlondikeSolver solver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.position.IsValid());
        const SolverResult r = solver.Solve(c.position, c.draw);
        EXPECT_EQ(r.verdict, c.verdict) << VerdictName(r.verdict);
        if (c.verdict == Verdict::Winnable) {
            EXPECT_TRUE(ReplaysToWin(c.position, r.moves, c.draw));
        } else {
            EXPECT_TRUE(r.moves.empty());
        }
    }
}

TEST(KlondikeSolver, OneMoveFromWinningNeedsExactlyThatMove) {
    KlondikeSolver solver;
    const KlondikePosition start = OneMoveFromWinning();
    for (int draw : {1, 3}) {
        const SolverResult r = solver.Solve(start, draw);
        ASSERT_EQ(r.verdict, Verdict::Winnable);
        ASSERT_FALSE(r.moves.empty());
        EXPECT_EQ(r.moves.front().card, Card(H, 13));
        KlondikePosition p = start;
        ASSERT_TRUE(p.Apply(r.moves.front(), draw));
        EXPECT_TRUE(p.IsWon());
    }
}

TEST(KlondikeSolver, UsesTheFoundationAndTheRecycleWhenTheyAreNeeded) {
    KlondikeSolver solver;
    const SolverResult back = solver.Solve(NeedsCardBackFromFoundation(), 3);
    ASSERT_EQ(back.verdict, Verdict::Winnable);
    EXPECT_TRUE(HasKind(back.moves, Kind::FoundationToColumn));

    const KlondikePosition stock = HeartsInStock({4, 3, 1, 2, 5});
    const SolverResult recycle = solver.Solve(stock, 3);
    ASSERT_EQ(recycle.verdict, Verdict::Winnable);
    int recycles = 0;
    EXPECT_TRUE(ReplaysToWin(stock, recycle.moves, 3, &recycles));
    EXPECT_GE(recycles, 1);
    // Foundation moves name the foundation a tap would use: the only empty one.
    for (const auto& m : recycle.moves) {
        if (m.kind == Kind::WasteToFoundation) {
            EXPECT_EQ(m.to, 3);
        }
    }
}

TEST(KlondikeSolver, BudgetAndBadInputGiveNoFalseVerdict) {
    KlondikeSolver solver;
    // Deal 2 drawing three needs far more than a handful of tables.
    const SolverResult cut =
        solver.Solve(NumberedDeal(2), 3, SolverBudget{.maxStates = 10, .maxMilliseconds = 0});
    EXPECT_EQ(cut.verdict, Verdict::Undecided);
    EXPECT_TRUE(cut.moves.empty());

    KlondikePosition twice = OneMoveFromWinning();
    twice.columns[1].push_back(Card(S, 13));
    EXPECT_EQ(solver.Solve(twice, 1).verdict, Verdict::InvalidPosition);
    KlondikePosition tooLong = NumberedDeal(1);
    tooLong.faceDown[6] = 9;
    EXPECT_EQ(solver.Solve(tooLong, 1).verdict, Verdict::InvalidPosition);

    // A stop flag raised before the search begins still stops it (another thread may raise it at
    // any time); the next search without it is unaffected.
    std::atomic<bool> stop{true};
    EXPECT_EQ(solver.Solve(NumberedDeal(2), 3, SolverBudget{.stop = &stop}).verdict, Verdict::Undecided);

    // The solver is reused after all that and still right.
    EXPECT_EQ(solver.Solve(Blocked(), 1).verdict, Verdict::NotWinnable);
}

// Drawing one, deals 3991 to 6749 are won only by sending a waste card up and then playing the next
// of its suit somewhere other than up: a rule that forced the next move to send it up lost them.
// Deals 195 to 1864 are lost by sending every waste card up that can go: some are won only by
// taking the card under it down from its foundation while it is still in the waste.
TEST(KlondikeSolver, DealsThatNeedAWasteCardUpEarlyAreWon) {
    KlondikeSolver solver;
    for (uint64_t n :
         {3991ull, 4487ull, 4554ull, 6749ull, 195ull, 456ull, 698ull, 1015ull, 1581ull, 1864ull}) {
        SCOPED_TRACE(testing::Message() << "deal " << n);
        const KlondikePosition p = NumberedDeal(n);
        const SolverResult r = solver.Solve(p, 1, SolverBudget{.maxStates = 2'000'000, .maxMilliseconds = 0});
        ASSERT_EQ(r.verdict, Verdict::Winnable) << VerdictName(r.verdict);
        EXPECT_TRUE(ReplaysToWin(p, r.moves, 1));
    }
}

TEST(NumberedDeal, IsTheGamesDealOfThatSeed) {
    for (uint64_t n : {0ull, 1ull, 77ull, 123456789ull}) {
        engine::Random rng(n);
        const std::array<int, 52> order = ShuffledDeckOrder(rng);
        const KlondikePosition p = NumberedDeal(n);
        EXPECT_TRUE(p.IsValid());
        // The deal takes the stock's top first: column 1 face up, column 2 face down, ..., and the
        // eighth card goes to column 2 face up.
        EXPECT_EQ(p.columns[0][0], order[51]);
        EXPECT_EQ(p.columns[1][0], order[50]);
        EXPECT_EQ(p.columns[1][1], order[44]);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(p.columns[k].size(), static_cast<size_t>(k + 1));
            EXPECT_EQ(p.faceDown[k], k);
        }
        EXPECT_EQ(p.stock, std::vector<int>(order.begin(), order.begin() + 24));
        EXPECT_TRUE(p.waste.empty());
        EXPECT_EQ(NumberedDeal(n).columns, p.columns);
    }
    EXPECT_NE(NumberedDeal(1).stock, NumberedDeal(2).stock);
}

TEST(KlondikeSolver, WinningLinesOfNumberedDealsReplayToAWin) {
    KlondikeSolver solver;
    int winnable = 0;
    for (int draw : {1, 3}) {
        for (uint64_t n = 1; n <= 25; ++n) {
            SCOPED_TRACE(testing::Message() << "deal " << n << " draw " << draw);
            const KlondikePosition p = NumberedDeal(n);
            const SolverResult r =
                solver.Solve(p, draw, SolverBudget{.maxStates = 200'000, .maxMilliseconds = 0});
            if (r.verdict != Verdict::Winnable) continue;
            ++winnable;
            EXPECT_TRUE(ReplaysToWin(p, r.moves, draw));
        }
    }
    EXPECT_GT(winnable, 30);
}

}  // namespace
}  // namespace Games::solitaire
