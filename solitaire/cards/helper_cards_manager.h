#pragma once
// The drag layer: the container drawn above every pile into which cards move while they are dragged
// or fly to another pile, with the carried run (the face-up cards lying on a dragged or moved column
// card, from the one directly on it to the column's top card).

#include "engine/math.h"
#include "engine/object.h"
#include "solitaire/cards/card_list.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class HelperCardsManager : public Singleton<HelperCardsManager> {
public:
    engine::Ref<engine::GameObject> holderDefault;  // the drag layer (set in the scene)
    CardList cardsMemoryTemp;                       // the carried run

    engine::GameObject* GetTheTransformOfHolder() const { return holderDefault.Get(); }
    bool IsExistsAnyCardsInTheHolder() const { return !cardsMemoryTemp.empty(); }
    void RefreshTheMemory() { cardsMemoryTemp.clear(); }
    // Between the drag layer's local space and world space.
    engine::Vec3 GetWorldPosition(engine::Vec3 localPosition) const;
    engine::Vec3 GetLocalPosition(engine::Vec3 worldPosition) const;

    // Cards in flight right now (each at most once).
    const CardList& FlyingCards() const { return flying_; }
    // Lands every card in flight at once (callbacks included), so that an action sees settled piles.
    void CompleteAllMoves();

    // The card the player is dragging (null when none); it and its carried run are "held": layout
    // routines update their target positions but leave them in the hand.
    engine::Ref<CardBehaviour> draggedCard;
    bool IsHeld(const CardBehaviour* card) const;

    // Bookkeeping of the card move routine.
    void AddFlying(CardBehaviour* card);
    void RemoveFlying(CardBehaviour* card);

private:
    CardList flying_;
};

}  // namespace Games::solitaire
