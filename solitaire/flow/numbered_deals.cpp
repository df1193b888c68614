/*
 * Turns a deal number into a fixed order of the 52 cards and keeps the numbers of the current and
 * the next game in the engine's value store. A request waits there until ShuffleDeck uses it up;
 * with no request pending, ShuffleDeck draws a number itself. ShuffleDeck and Redeal both go
 * through OrderForDeal, so the same number gives the same stock either way.
 */
#include "solitaire/flow/numbered_deals.h"

#include <array>
#include <string>

#include "engine/random.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/deal_order.h"
#include "solitaire/cards/helper.h"
#include "solitaire/cards/hiden_cards_manager.h"

namespace Games::solitaire {

namespace {

struct DealValues {
    bool requested = false;
    uint64_t next = 0;
    uint64_t current = 0;
    bool currentRequested = false;
};

DealValues& Values(engine::Engine& e) { return e.values().Get<DealValues>(); }

int IndexOf(const CardBehaviour* c) {
    if (!c || !c->GetDataCard()) return -1;
    return CardIndex(c->GetDataCard()->GetCardType(), c->GetDataCard()->GetEnumCardValue());
}

}  // namespace

void NumberedDeals::RequestDeal(engine::Engine& e, uint64_t number) {
    DealValues& v = Values(e);
    v.requested = true;
    // The maximum itself stays as it is, while 1,000,000,000 becomes 1 and twice the maximum
    // becomes 0.
    v.next = number > kMaxDealNumber ? number % kMaxDealNumber : number;
}

uint64_t NumberedDeals::CurrentDeal(engine::Engine& e) { return Values(e).current; }

bool NumberedDeals::HasRequest(engine::Engine& e) { return Values(e).requested; }

bool NumberedDeals::CurrentWasRequested(engine::Engine& e) { return Values(e).currentRequested; }

std::string NumberedDeals::Label(uint64_t number) { return "Deal #" + std::to_string(number); }

bool NumberedDeals::OrderForDeal(const CardList& cards, uint64_t number, CardList& out) {
    std::array<engine::Ref<CardBehaviour>, 52> byIndex;
    if (cards.size() != 52) return false;
    for (const auto& c : cards) {
        const int i = IndexOf(c.Get());
        // With exactly 52 cards, refusing repeats and indices outside 0 to 51 leaves every slot
        // filled, so the order below depends on the number alone. The output list is touched only
        // after this check.
        if (i < 0 || i >= 52 || byIndex[static_cast<size_t>(i)]) return false;
        byIndex[static_cast<size_t>(i)] = c;
    }
    engine::Random rng(number);
    const std::array<int, 52> order = ShuffledDeckOrder(rng);
    out.clear();
    out.reserve(52);
    for (int i : order) out.push_back(byIndex[static_cast<size_t>(i)]);
    return true;
}

CardList NumberedDeals::ShuffleDeck(engine::Engine& e, const CardList& cards) {
    DealValues& v = Values(e);
    const uint64_t number =
        v.requested ? v.next
                    : static_cast<uint64_t>(e.random().Range(1, static_cast<int>(kMaxDealNumber) + 1));
    CardList out;
    // On failure this returns before the values change, so a request stays pending for the next
    // shuffle.
    if (!OrderForDeal(cards, number, out)) return Helper::SortRandom(e, cards);
    v.currentRequested = v.requested;
    v.requested = false;
    v.current = number;
    return out;
}

bool NumberedDeals::Redeal(engine::Engine& e, uint64_t number) {
    auto* hiden = HidenCardsManager::Instance(e);
    if (!hiden) return false;
    CardList out;
    if (!OrderForDeal(hiden->cardsUsingLock, number, out)) return false;
    hiden->cardsUsingLock = out;
    hiden->RefreshCards();
    Values(e).current = number;
    return true;
}

}  // namespace Games::solitaire
