#pragma once
// The shuffle as a pure function on card indices (canonical order: (suit - 1) * 13 + rank - 1), so that
// the game and the solver deal the same cards from the same random source.
//
// ShuffledDeckOrder(rng) gives the stock's order after the game's shuffle: element 0 is the stock's
// bottom, element 51 its top (the first card the deal takes). engine::Random rng(N) gives deal N.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/random.h"

namespace Games::solitaire {

// Draws i uniformly in [0, count) from the working list and moves that entry to the end of the result,
// until the working list is empty. Returns the order of positions of `count` items.
inline std::vector<int> ShuffledPositions(engine::Random& rng, int count) {
    std::vector<int> working(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) working[static_cast<size_t>(i)] = i;
    std::vector<int> result;
    result.reserve(working.size());
    while (!working.empty()) {
        const int i = rng.Range(0, static_cast<int>(working.size()));
        result.push_back(working[static_cast<size_t>(i)]);
        working.erase(working.begin() + i);
    }
    return result;
}

inline std::array<int, 52> ShuffledDeckOrder(engine::Random& rng) {
    const std::vector<int> order = ShuffledPositions(rng, 52);
    std::array<int, 52> out{};
    for (size_t k = 0; k < out.size(); ++k) out[k] = order[k];
    return out;
}

}  // namespace Games::solitaire
