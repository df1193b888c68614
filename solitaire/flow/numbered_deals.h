#pragma once
// Numbered deals: every game's shuffle comes from a deal number through a random source seeded with
// it (engine::Random(N)), so deal N is the same on every machine, can be played again and shared.
//
// The number of the next game is the one asked for (a replay, `--deal N`, a winnable number found by
// the solver), otherwise a fresh one drawn from the engine's random source. Values of one engine; they
// live across reloads of the playing scene.

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "solitaire/cards/card_list.h"

namespace Games::solitaire {

class NumberedDeals {
public:
    NumberedDeals() = delete;

    static constexpr uint64_t kMaxDealNumber = 999'999'999;

    // The next game starts on this deal (numbers above kMaxDealNumber are taken modulo it).
    static void RequestDeal(engine::Engine& e, uint64_t number);
    // The deal on the table (0 before the first game).
    static uint64_t CurrentDeal(engine::Engine& e);
    // Whether the deal on the table is the one asked for (not a fresh number).
    static bool CurrentWasRequested(engine::Engine& e);
    // Whether a number was asked for and not used yet.
    static bool HasRequest(engine::Engine& e);

    // The game's shuffle: picks the game's deal number and returns the deck in that deal's stock order
    // (whatever order the cards come in). A deck that is not the 52 distinct cards is shuffled from the
    // engine's random source instead, and the deal number stays as it was.
    static CardList ShuffleDeck(engine::Engine& e, const CardList& cards);

    // Before the deal, while the whole deck lies in the stock: puts the stock in the order of deal
    // `number`, which becomes the current deal. False (and nothing changed) otherwise.
    static bool Redeal(engine::Engine& e, uint64_t number);

    // The 52 distinct cards, in any order, in the stock order of deal `number`; false for another deck.
    static bool OrderForDeal(const CardList& cards, uint64_t number, CardList& out);

    // "Deal #N".
    static std::string Label(uint64_t number);
};

}  // namespace Games::solitaire
