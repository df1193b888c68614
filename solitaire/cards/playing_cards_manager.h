#pragma once
// The tableau: seven columns built down in alternating colours, each a list from its bottom card
// (index 0, nearest the anchor) to its top card, and their anchors for the four layouts.
//
// Column numbers are CardPlayingEnums values (holderOne = 0 ... holderSeven = 6); None, or any number
// above 6, is no column and is ignored by every operation.

#include <array>

#include "engine/math.h"
#include "engine/object.h"
#include "solitaire/cards/card_list.h"
#include "solitaire/cards/enums.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class CardBehaviour;

class PlayingCardsManager : public Singleton<PlayingCardsManager> {
public:
    struct TransformContent {
        engine::Ref<engine::GameObject> TransformCards_1, TransformCards_2, TransformCards_3,
            TransformCards_4, TransformCards_5, TransformCards_6, TransformCards_7;
    };

    // Anchors in use (copied from one of the layout sets).
    engine::Ref<engine::GameObject> TransformCards_1, TransformCards_2, TransformCards_3, TransformCards_4,
        TransformCards_5, TransformCards_6, TransformCards_7;
    CardList ArrayOfCards_A;  // column 1
    CardList ArrayOfCards_B;
    CardList ArrayOfCards_C;
    CardList ArrayOfCards_D;
    CardList ArrayOfCards_E;
    CardList ArrayOfCards_G;  // column 6 (the names skip F)
    CardList ArrayOfCards_H;  // column 7
    TransformContent PortraitContentOnLeft;
    TransformContent PortraitContentOnRight;
    TransformContent LandscapeContentOnLeft;
    TransformContent LandscapeContentOnRight;

    // The list of a column; nullptr for no column.
    CardList* Column(Enums::CardPlayingEnums holder);
    const CardList* Column(Enums::CardPlayingEnums holder) const;

    // --- queries and edits ---
    engine::GameObject* GetParrentOfCards(Enums::CardPlayingEnums holder) const;
    bool IsExistsThisCard(const CardBehaviour* card, Enums::CardPlayingEnums holder) const;
    // The first column (0 to 6) holding the card; None if none does.
    Enums::CardPlayingEnums ReturnEnumHolder(const CardBehaviour* param) const;
    void RemoveThisCard(const CardBehaviour* card);
    void UpdateNewCardToHolder(CardBehaviour* card, Enums::CardPlayingEnums holder);
    // The column's top card if face up; null when empty, face down, or no column.
    CardBehaviour* GetLastCard(Enums::CardPlayingEnums holder) const;
    // The column's next-card position (0.7 after a face-up, 0.3 after a face-down top card), or its
    // anchor's position when empty.
    engine::Vec3 GetLastPositionInHolder(Enums::CardPlayingEnums holder) const;
    // The cards lying on `card` in that column, from the one directly on it to the top.
    CardList GetCardAfterThis(Enums::CardPlayingEnums holder, const CardBehaviour* card) const;
    // The card is the top card of the first column holding it; false outside the columns.
    bool IsThisLastCard(const CardBehaviour* card) const;
    bool IsHaveCards() const;

    // Column acceptance: a face-up top card of the other colour one rank above, or a King on an empty
    // column (a column whose top card is still face down takes nothing).
    bool IsAccepting(Enums::CardPlayingEnums holder, const CardBehaviour* card) const;

    // --- layout and state ---
    void SortCards();
    void UpdatePortraitLeft();
    void UpdatePortraitRight();
    void UpdateLandscapeLeft();
    void UpdateLandscapeRight();
    // Turns every column's exposed face-down top card face up, recording it with the current undo
    // state and adding 5 points.
    void UnlockLastCards();
    // Moves one column's top card to a foundation if any can go; true when one moved.
    bool CollectCardsToResultHolder();

    // --- searches for the hint and the lose test ---
    CardBehaviour* GetCardResult(Enums::CardPlayingEnums except, const CardBehaviour* cardCompare,
                                 const CardBehaviour* cardBefore = nullptr) const;
    CardList GetHintCards() const;
    bool IsHaveEmptySpace() const;

    // The anchor in use for a column.
    engine::Ref<engine::GameObject>& Anchor(int index);
    const engine::Ref<engine::GameObject>& Anchor(int index) const;

private:
    void CopyAnchors(const TransformContent& content);
};

}  // namespace Games::solitaire
