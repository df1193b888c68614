#pragma once
// The static face data of one card of one theme: suit, rank and face picture. Authored with the art;
// the deck data owns one per face and the cards point at them.

#include <memory>

#include "engine/sprite.h"
#include "solitaire/cards/enums.h"

namespace Games::solitaire {

class CardDataProperties {
public:
    Enums::CardType cardType = Enums::CardType::None;
    Enums::CardVariables cardValue = Enums::CardVariables::One;
    engine::SpritePtr CardSprite;

    Enums::CardType GetCardType() const { return cardType; }
    int GetCardValue() const { return static_cast<int>(cardValue); }
    Enums::CardVariables GetEnumCardValue() const { return cardValue; }
    const engine::SpritePtr& GetCardSprite() const { return CardSprite; }
};

// A face data asset; null is an empty record.
using CardDataPtr = std::shared_ptr<CardDataProperties>;

}  // namespace Games::solitaire
