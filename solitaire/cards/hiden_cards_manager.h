#pragma once
// The stock (face-down, bottom to top) and the waste (face-up, its last card the playable one): the
// stock tap (one card in Easy, three otherwise; an empty stock takes the whole waste back, after which
// taps are ignored for 1 s), their fanned layout, the waste's hint search and the stock's hint animation.

#include <vector>

#include "engine/animator.h"
#include "engine/object.h"
#include "solitaire/cards/card_list.h"
#include "solitaire/cards/enums.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class CardBehaviour;

class HidenCardsManager : public Singleton<HidenCardsManager> {
public:
    static constexpr float kRecycleLockSeconds = 1.0f;
    static constexpr const char* kActiveAnimationParameter = "IsActiveAnimation";

    struct TransformContents {
        engine::Ref<engine::GameObject> TransformCardsHidden, TransformCardsShower;
    };

    engine::Ref<engine::GameObject> TransformCardsHidden;  // the stock's anchor in use
    engine::Ref<engine::GameObject> TransformCardsShower;  // the waste's anchor in use
    TransformContents PortraitTransformOnLeft;
    TransformContents PortraitTransformOnRight;
    TransformContents LandscapeTransformOnLeft;
    TransformContents LandscapeTransformOnRight;
    std::vector<engine::Ref<engine::Animator>> AnimationHint;
    CardList cardsUsingLock;   // the stock
    CardList cardUsingUnlock;  // the waste
    bool IsWaitingAnimation = false;
    int IsActiveAnimation = 0;

    HidenCardsManager();

    // The stock tap.
    void DoShowingLockedCards();
    // Lays out both piles in the direction the current layout wants (portrait: Right when right-handed,
    // else Left; landscape the other way round).
    void RefreshCards();
    void RefreshCards(Enums::Direction direction);
    Enums::Direction LayoutDirection() const;
    void UpdatePortraitOnLeft();
    void UpdatePortraitOnRight();
    void UpdateLandscapeOnLeft();
    void UpdateLandscapeOnRight();

    bool IsThatLastCardsShowing(const CardBehaviour* card) const;
    bool IsLastedCard(const CardBehaviour* card) const { return IsThatLastCardsShowing(card); }
    bool IsHaveCardsOnShower(const CardBehaviour* card) const;
    void OutOfHolder(const CardBehaviour* card);
    bool IsExistAnyCards() const { return !cardsUsingLock.empty() || !cardUsingUnlock.empty(); }

    // Appends the cards to the stock (the last becomes the top) and lays out both piles.
    void UpdateCards(const CardList& cards);
    // Removes and returns the stock's top card; null when the stock is empty.
    CardBehaviour* GetLastCardHolder();
    // Marks every stock card CardHint.
    void Reset();
    // Takes the card out of both piles and appends it to the waste (true) or the stock (false).
    void AddTheNewCardsToHidenCards(CardBehaviour* card, bool IsCardOnShower);
    bool IsHaveLockedCards() const { return !cardsUsingLock.empty(); }
    CardList GetHintCards() const;
    void EnableHintAnimation();
    void DisableHintAnimation();
    // Clears IsWaitingAnimation (called by name one second after a recycle).
    void InvokeCompletedAnimation() { IsWaitingAnimation = false; }

private:
    void CopyAnchors(const TransformContents& content);
    bool IsEasy() const;
};

}  // namespace Games::solitaire
