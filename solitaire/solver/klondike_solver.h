#pragma once
// Decides whether a Klondike table with every card known can be won under the game's rules: draw one
// or draw three, the waste turned back over without limit, cards allowed back down from a
// foundation, a column taking the next lower rank of the other colour and an empty column only a
// King, foundations by suit from the Ace.
//
// Depth-first search over a compact table with a transposition table of 64-bit keys (columns in any
// order are one key). Prunings, each one proven not to lose a win:
//  - a card goes up by itself when no card still in play could ever need it in a column: Aces and
//    Twos, and a card of rank r when both foundations of the other colour hold r-1 and the other
//    suit of its colour holds r-2 (every card that could ever be laid on it is already up). Column
//    tops always; the waste only in draw one, where removing a waste card never changes which waste
//    cards can be reached;
//  - for the same reason such a card never comes back down from a foundation;
//  - a column's top card goes up when it could come straight back (it rests face up on a card that
//    takes it, or it is a King alone): the two tables can reach each other, so they are one. Drawing
//    one, a waste card goes up when the card under it on its foundation can never be wanted down:
//    from there it can still be laid wherever it could from the waste. A card taken down from a
//    foundation is covered before any of this runs again;
//  - stock taps are folded into the waste move they lead to, so the search never idles on the stock;
//    in draw one the stock position is not part of the key (every waste card is always reachable),
//    in draw three the positions on the repeating cycle (0, 3, 6, ..., the end) are one key;
//  - a King at the bottom of a column never moves to an empty column, and a move to an empty column
//    is tried for the first empty one only.
// Before searching, a set of column cards none of which can ever make its first move (each way out
// of its place is shut by the others) proves the table lost at once.
// The search runs in passes over the same budget: short narrow and full ones, a narrow one (fewer kinds of
// move) where most wins are found, the narrow one again a few times with moves of close worth in
// another order, then the full one with what is left. Only a full pass that runs out of tables
// proves a table lost.
// A winnable verdict comes with its move list, checked move by move against the game's rules before
// it is returned. Not winnable means the search ran out of states to try: it is a proof up to a
// 64-bit key collision (about 1 in 10^12 per deal at the sizes seen).
//
// One solver holds its tables and reuses them: no allocation per searched state. Not thread-safe;
// use one solver per thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "solitaire/solver/klondike_position.h"
#include "solitaire/solver/solver_move.h"

namespace Games::solitaire {

struct SolverBudget {
    int64_t maxStates = 20'000'000;  // distinct tables searched
    int64_t maxMilliseconds = 1000;  // wall time; <= 0 means no time limit
    // When given, the search gives up (Undecided) soon after it turns true, even if it was set
    // before the search began: the way to stop a search on another thread without a race.
    const std::atomic<bool>* stop = nullptr;
};

struct SolverResult {
    enum class Verdict { Winnable, NotWinnable, Undecided, InvalidPosition };
    Verdict verdict = Verdict::Undecided;
    std::vector<SolverMove> moves;  // the winning line, stock taps included (Winnable only)
    int64_t states = 0;             // distinct tables searched
    double milliseconds = 0;
};

const char* VerdictName(SolverResult::Verdict verdict);

class KlondikeSolver {
public:
    KlondikeSolver();
    ~KlondikeSolver();
    KlondikeSolver(const KlondikeSolver&) = delete;
    KlondikeSolver& operator=(const KlondikeSolver&) = delete;

    // drawCount: 1 (easy) or 3 (hard). A position that fails IsValid, or with a column longer than
    // the game can build (24 cards), gives InvalidPosition.
    SolverResult Solve(const KlondikePosition& position, int drawCount, const SolverBudget& budget = {});

    // Asks a running Solve (from another thread) to give up soon with Undecided.
    void Cancel();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Games::solitaire
