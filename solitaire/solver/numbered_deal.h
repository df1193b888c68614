#pragma once
// Deal number N: the table the game deals after shuffling with engine::Random(N), the same on every
// machine.

#include <cstdint>

#include "solitaire/solver/klondike_position.h"

namespace Games::solitaire {

KlondikePosition NumberedDeal(uint64_t number);

}  // namespace Games::solitaire
