#pragma once
// The card pool: owns the 52 card objects between games. Persistent in the scene, so the cards (its
// child objects while pooled) outlive reloads of the playing scene.

#include <vector>

#include "engine/object.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class CardBehaviour;

class PoolSystem : public Singleton<PoolSystem> {
public:
    // The pooled cards in pool order. Dealt cards stay listed while their objects leave the pool object.
    std::vector<engine::Ref<CardBehaviour>> ItemProperties;

    // The pool list itself (not a copy): walk a copy when returning cards meanwhile.
    std::vector<engine::Ref<CardBehaviour>>& GetAllCards() { return ItemProperties; }
    // Hides the card's object, makes it a child of the pool's object (keeping its world position) and
    // moves it to the end of the list (a card returned twice is held once). A null card does nothing.
    void ReturnToPool(CardBehaviour* param);
    // Destroys every listed card that still exists, in list order, then empties the list.
    void ClearCards();
    // Empties the list, destroying nothing.
    void Clear() { ItemProperties.clear(); }
    // Drops the entries whose card no longer exists and returns how many are left.
    int GetNumberOfCards();
};

}  // namespace Games::solitaire
