#pragma once
// One player action in a solver's move list, in the terms of the game's own moves.

#include <cstdint>
#include <string>

namespace Games::solitaire {

struct SolverMove {
    enum class Kind : uint8_t {
        StockTap,            // draw (or turn the waste back over when the stock is empty)
        WasteToFoundation,   // the waste's top card onto foundation `to`
        WasteToColumn,       // the waste's top card onto column `to`
        ColumnToFoundation,  // column `from`'s top card onto foundation `to`
        ColumnToColumn,      // `card` with the cards lying on it, column `from` to column `to`
        FoundationToColumn,  // foundation `from`'s top card back down onto column `to`
    };
    Kind kind = Kind::StockTap;
    int8_t card = -1;  // the card moved (canonical index); -1 for a stock tap
    int8_t from = -1;  // column 0..6 or foundation 0..3, as the kind says; -1 when not used
    int8_t to = -1;

    bool operator==(const SolverMove&) const = default;
};

// Short readable form, e.g. "tap", "W>F2 QH", "C3>C5 9S".
std::string ToString(const SolverMove& move);

}  // namespace Games::solitaire
