/*
 * Fills a card's record and compares its face with another's. Rank and colour are tested
 * separately, so callers combine them, and a missing face fails every test.
 */
#include "solitaire/cards/card_properties.h"

namespace Games::solitaire {

int ColorGroup(Enums::CardType suit) {
    switch (suit) {
        case Enums::CardType::Heart:
        case Enums::CardType::Diamond:
            return 1;
        case Enums::CardType::Club:
        case Enums::CardType::Spade:
            return 2;
        default:
            return 0;
    }
}

void CardProperties::InitCard(CardDataPtr data, Enums::CardBoard onBoard) {
    properties = std::move(data);
    cardOnBoard = onBoard;
    IsCardUnlocked = false;
}

bool CardProperties::IsSameColorCard(const CardDataProperties* data) const {
    if (!properties || !data) return false;
    const int a = ColorGroup(properties->cardType), b = ColorGroup(data->cardType);
    // Two suitless cards share group 0, so equality alone would match them.
    return a != 0 && a == b;
}

bool CardProperties::IsSmallerThan(const CardDataProperties* data) const {
    if (!properties || !data) return false;
    // A Six against a Seven passes, 6 + 1 == 7; a King never does, as no rank is 14.
    return properties->GetCardValue() + 1 == data->GetCardValue();
}

bool CardProperties::IsBiggerThan(const CardDataProperties* data) const {
    if (!properties || !data) return false;
    return properties->GetCardValue() - 1 == data->GetCardValue();
}

}  // namespace Games::solitaire
