#pragma once
// A pile of cards (a column, a foundation, the stock, the waste, a carried run), bottom to top.

#include <vector>

#include "engine/object.h"

namespace Games::solitaire {

class CardBehaviour;
using CardList = std::vector<engine::Ref<CardBehaviour>>;

}  // namespace Games::solitaire
