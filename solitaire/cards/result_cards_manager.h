#pragma once
// The four foundations, each a list from its Ace (index 0) to its top card, and their anchors for the
// four layouts. No foundation is tied to a suit in advance. Foundation numbers are ResultManager values;
// None is ignored everywhere.

#include "engine/math.h"
#include "engine/object.h"
#include "solitaire/cards/card_list.h"
#include "solitaire/cards/enums.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class CardBehaviour;

class ResultCardsManager : public Singleton<ResultCardsManager> {
public:
    struct TransformContents {
        engine::Ref<engine::GameObject> TransformCards_1, TransformCards_2, TransformCards_3,
            TransformCards_4;
    };

    engine::Ref<engine::GameObject> TransformCards_1, TransformCards_2, TransformCards_3, TransformCards_4;
    TransformContents PortraitTransformOnLeft;
    TransformContents PortraitTransformOnRight;
    TransformContents LandscapeTransformOnLeft;
    TransformContents LandscapeTransformOnRight;
    CardList holdTheCardsOne;
    CardList holdTheCardsTwo;
    CardList holdTheCardsThree;
    CardList holdTheCardsFour;

    CardList* Foundation(Enums::ResultManager holder);
    const CardList* Foundation(Enums::ResultManager holder) const;

    bool IsExistsThisCard(const CardBehaviour* card, Enums::ResultManager holder) const;
    Enums::ResultManager ReturnEnumHolder(const CardBehaviour* param) const;
    void OutOfHolder(const CardBehaviour* card);
    void UpdateNewCardToHolder(CardBehaviour* card, Enums::ResultManager holder);
    engine::GameObject* GetHolderCards(Enums::ResultManager holder) const;
    CardBehaviour* GetLastCard(Enums::ResultManager holder) const;
    // The top card's target position (cards stack exactly), or the anchor's position when empty.
    engine::Vec3 GetLastPositionInHolder(Enums::ResultManager holder) const;
    bool IsHaveSameTypeCard(Enums::ResultManager holder, const CardBehaviour* param) const;
    CardBehaviour* GetCardResult(Enums::ResultManager except, const CardBehaviour* cardCompare) const;
    // Foundation acceptance: an Ace on an empty foundation; else one rank above the top card, same suit,
    // and no carried run.
    bool IsAccepting(Enums::ResultManager holder, const CardBehaviour* card) const;
    // The card is the top card of the foundation holding it.
    bool IsTopCard(const CardBehaviour* card) const;
    int CardCount() const;

    void SortCards();
    void UpdatePortraitOnLeft();
    void UpdatePortraitOnRight();
    void UpdateLandscapeOnLeft();
    void UpdateLandscapeOnRight();

    engine::Ref<engine::GameObject>& Anchor(int index);
    const engine::Ref<engine::GameObject>& Anchor(int index) const;

private:
    void CopyAnchors(const TransformContents& content);
};

}  // namespace Games::solitaire
