#pragma once
// A Klondike table with every card known, as plain card indices, and the game's move rules on it.
// Card index = (suit - 1) * 13 + (rank - 1) (see solitaire/cards/enums.h). The solver searches a
// compact form of it; this form is what callers build, what the solver's moves are checked against
// and what a finished move list is replayed on.

#include <array>
#include <string>
#include <vector>

#include "solitaire/solver/solver_move.h"

namespace Games::solitaire {

struct KlondikePosition {
    // Each column bottom (index 0) to top; its first faceDown[k] cards show their back.
    std::array<std::vector<int>, 7> columns;
    std::array<int, 7> faceDown{};
    std::vector<int> stock;                       // bottom to top; the top is drawn first
    std::vector<int> waste;                       // bottom to top; only the top card plays
    std::array<std::vector<int>, 4> foundations;  // Ace first; any suit on any foundation

    // The table right after the deal of a shuffled deck given in stock-list order (its last card is
    // the stock's top and is dealt first): seven passes, column k (from 0) gets a card in passes 0..k
    // and its pass-k card face up; the 24 cards left stay in the stock in the same order.
    static KlondikePosition FromDeckOrder(const std::array<int, 52>& stockOrder);

    // Every card exactly once, foundations ascending by suit from the Ace, face-down counts in
    // range. Returns false with a reason otherwise.
    bool IsValid(std::string* why = nullptr) const;

    // The game's win: no card shows its back and the stock and waste are empty (the game then
    // finishes by itself).
    bool IsWon() const;

    // Makes the move if the game allows it (drawCount 1 or 3 for a stock tap) and turns up an
    // exposed column card; returns false and changes nothing if the game would refuse it.
    bool Apply(const SolverMove& move, int drawCount);

    // Whether `card` may be laid on column k / foundation f by the game's acceptance rules.
    bool ColumnAccepts(int k, int card) const;
    bool FoundationAccepts(int f, int card) const;
    // The foundation a tap sends `card` to: the first that accepts it; -1 if none.
    int FoundationFor(int card) const;
};

}  // namespace Games::solitaire
