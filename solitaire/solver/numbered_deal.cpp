/*
 * Seeds a new generator with the deal number, so the shuffled order and the position dealt from it
 * depend on nothing else.
 */
#include "solitaire/solver/numbered_deal.h"

#include "engine/random.h"
#include "solitaire/cards/deal_order.h"

namespace Games::solitaire {

KlondikePosition NumberedDeal(uint64_t number) {
    engine::Random rng(number);
    return KlondikePosition::FromDeckOrder(ShuffledDeckOrder(rng));
}

}  // namespace Games::solitaire
