/*
 * Keeps the list of pooled cards in step with their objects as cards are returned, destroyed or
 * counted.
 */
#include "solitaire/screens/pool_system.h"

#include <algorithm>

#include "solitaire/cards/card_behaviour.h"

namespace Games::solitaire {

void PoolSystem::ReturnToPool(CardBehaviour* param) {
    if (!param || !param->owner()) return;
    engine::GameObject& obj = param->gameObject();
    obj.SetActive(false);
    // Erasing first and appending last moves the card to the end: A, B, C becomes B, C, A when A
    // returns.
    auto it = std::find(ItemProperties.begin(), ItemProperties.end(), param);
    if (it != ItemProperties.end()) ItemProperties.erase(it);
    obj.SetParent(&gameObject(), true);
    ItemProperties.emplace_back(param);
}

void PoolSystem::ClearCards() {
    for (auto& card : ItemProperties)
        if (CardBehaviour* c = card.Get(); c && c->owner() && !c->gameObject().IsDestroyPending())
            c->gameObject().Destroy();
    ItemProperties.clear();
}

int PoolSystem::GetNumberOfCards() {
    // A card whose destruction is still pending can be reached but no longer counts.
    std::erase_if(ItemProperties, [](const engine::Ref<CardBehaviour>& c) {
        return !c || c->gameObject().IsDestroyPending();
    });
    return static_cast<int>(ItemProperties.size());
}

}  // namespace Games::solitaire
