/*
 * Converts points between the drag layer's local space and world space, tells whether a card is in
 * the player's hand, and tracks the cards in flight. AddFlying and RemoveFlying keep that list
 * free of duplicates, and CompleteAllMoves drains it by landing the cards it names.
 */
#include "solitaire/cards/helper_cards_manager.h"

#include <algorithm>

#include "solitaire/cards/card_behaviour.h"

namespace Games::solitaire {

engine::Vec3 HelperCardsManager::GetWorldPosition(engine::Vec3 localPosition) const {
    const engine::GameObject* layer = holderDefault.Get();
    if (!layer) return localPosition;
    // The layer's transform acts on x and y, while z is a plain offset from the layer's own z.
    return {layer->transform().TransformPoint(localPosition.xy()),
            layer->transform().position().z + localPosition.z};
}

engine::Vec3 HelperCardsManager::GetLocalPosition(engine::Vec3 worldPosition) const {
    const engine::GameObject* layer = holderDefault.Get();
    if (!layer) return worldPosition;
    return {layer->transform().InverseTransformPoint(worldPosition.xy()),
            worldPosition.z - layer->transform().position().z};
}

bool HelperCardsManager::IsHeld(const CardBehaviour* card) const {
    if (!card || !draggedCard) return false;
    if (draggedCard == card) return true;
    return std::find(cardsMemoryTemp.begin(), cardsMemoryTemp.end(), card) != cardsMemoryTemp.end();
}

void HelperCardsManager::CompleteAllMoves() {
    // Landing callbacks may start other flights (a waste re-lay); repeat until everything stands.
    for (int round = 0; round < 8 && !flying_.empty(); ++round) {
        // Iterates over a copy, because landing a card can add to or remove from flying_ and
        // invalidate its iterators.
        const CardList now = flying_;
        for (const auto& c : now)
            if (CardBehaviour* card = c.Get()) card->CompleteMoving();
        // A card that a callback has sent off again is still moving, so it stays for the next
        // round.
        std::erase_if(flying_, [](const engine::Ref<CardBehaviour>& c) { return !c || !c->IsMoving(); });
    }
}

void HelperCardsManager::AddFlying(CardBehaviour* card) {
    if (!card || std::find(flying_.begin(), flying_.end(), card) != flying_.end()) return;
    flying_.emplace_back(card);
}

void HelperCardsManager::RemoveFlying(CardBehaviour* card) {
    std::erase_if(flying_, [card](const engine::Ref<CardBehaviour>& c) { return !c || c == card; });
}

}  // namespace Games::solitaire
