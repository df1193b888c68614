#pragma once
// The table's invariants, for tests and the random-input players: every pooled card lies in exactly
// one pile list, its board state matches the pile's kind, it shows its face exactly when it is face
// up, no card is in two flights, and each column keeps its face-down cards beneath its face-up ones.
// A settled table (nothing in flight, nothing in the hand) also has every card under its pile's anchor
// and no carried run left behind. A table whose cards are all back in the pool (being cleared for the
// next game) has nothing to check.

#include <string>
#include <vector>

#include "engine/engine.h"

namespace Games::solitaire {

struct TableCheck {
    // The stock and waste cards must be CardHint (true once play has started: the deal marks them).
    bool stockMarked = true;
    // Also check what only holds when nothing moves (no flight, no drag).
    bool settled = true;
    // The number of cards expected in the piles.
    int cardCount = 52;
};

class TableInvariants {
public:
    TableInvariants() = delete;
    // Every broken invariant as one line of text; empty when the table is sound.
    static std::vector<std::string> Check(engine::Engine& e, const TableCheck& check = {});
};

}  // namespace Games::solitaire
