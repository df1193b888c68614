// The solver's winning lines are proof: played through the game's own moves in the real playing scene
// (cards dragged onto their piles, the stock tapped), they end in the game's own win.

#include <gtest/gtest.h>

#include "solitaire/cards/result_cards_manager.h"
#include "tests/solitaire/solver/solitaire_game.h"

namespace solver_test {
namespace {

TEST(SolverReplay, WinningLinesWinTheRealGameInBothModes) {
    for (bool hard : {false, true}) {
        int replayed = 0;
        for (uint64_t seed = 1; seed <= 16 && replayed < 4; ++seed) {
            SCOPED_TRACE(testing::Message() << (hard ? "hard" : "easy") << " seed " << seed);
            SolitaireGame g(seed);
            ASSERT_TRUE(g.Start(hard));
            const KlondikePosition start = ReadTableForSolver(g.e());
            ASSERT_TRUE(start.IsValid());
            KlondikeSolver solver;
            const SolverResult r =
                solver.Solve(start, hard ? 3 : 1, SolverBudget{.maxStates = 300'000, .maxMilliseconds = 0});
            if (r.verdict != SolverResult::Verdict::Winnable) continue;
            ++replayed;
            auto* hiden = HidenCardsManager::Instance(g.e());
            for (size_t i = 0; i < r.moves.size(); ++i) {
                const SolverMove& m = r.moves[i];
                SCOPED_TRACE(testing::Message() << "move " << i << " " << ToString(m));
                ASSERT_NE(g.Manager()->stateGame, Enums::StateGame::GameOver) << "the game ended early";
                // A turned-over waste keeps the stock still for a moment; a player waits too.
                if (m.kind == SolverMove::Kind::StockTap)
                    g.h.RunUntil([&] { return !hiden->IsWaitingAnimation; }, 2);
                ASSERT_TRUE(PlaySolverMove(g.e(), m));
                g.h.Frame(7);  // the flight lands, an exposed card turns up
            }
            // The game's own finish: every card collected, the game over.
            auto* results = ResultCardsManager::Instance(g.e());
            EXPECT_TRUE(g.h.RunUntil([&] { return results->CardCount() == 52; }, 15));
            EXPECT_EQ(g.Manager()->stateGame, Enums::StateGame::GameOver);
        }
        EXPECT_EQ(replayed, 4);
    }
}

}  // namespace
}  // namespace solver_test
