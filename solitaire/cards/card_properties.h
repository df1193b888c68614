#pragma once
// The runtime state of one card: the face it shows, where it lies, whether it is face up. Created with
// its card object and owned by it; undo records point at it.

#include "solitaire/cards/card_data_properties.h"

namespace Games::solitaire {

class CardProperties {
public:
    CardDataPtr properties;
    Enums::CardBoard cardOnBoard = Enums::CardBoard::CardUse;
    bool IsCardUnlocked = false;

    // Stores both and turns the card face down (the flag only; the picture is the card object's).
    void InitCard(CardDataPtr data, Enums::CardBoard onBoard);
    void UpdateStateCard(Enums::CardBoard onBoard) { cardOnBoard = onBoard; }
    bool IsCardOnBoard() const { return cardOnBoard == Enums::CardBoard::CardUse; }
    bool IsCardOnHidenHolder() const { return cardOnBoard == Enums::CardBoard::CardHint; }
    const CardDataPtr& GetDataProperties() const { return properties; }

    // Both red (Heart, Diamond) or both black (Club, Spade); false when either side has no suit.
    bool IsSameColorCard(const CardDataProperties* data) const;
    // This card's rank + 1 equals data's: it may be laid on data in a column (colours permitting).
    bool IsSmallerThan(const CardDataProperties* data) const;
    // This card's rank - 1 equals data's: it may follow data on a foundation (suits permitting).
    bool IsBiggerThan(const CardDataProperties* data) const;
};

// Colour group of a suit: 1 red, 2 black, 0 none.
int ColorGroup(Enums::CardType suit);

}  // namespace Games::solitaire
