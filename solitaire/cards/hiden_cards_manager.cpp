/*
 * Runs the stock and the waste as two card lists whose last entries are their top cards. A stock
 * tap moves cards to the waste or, once the stock is empty, sends the whole waste back. Cards are
 * recorded for undo before they are flipped, and the lists are changed before RefreshCards lays
 * them out. The layout methods swap the anchors in use, and the cards follow at the next
 * RefreshCards. The hint search reads the waste without changing it.
 */
#include "solitaire/cards/hiden_cards_manager.h"

#include <algorithm>
#include <functional>
#include <string>

#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/helper.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/hint_cards_manager.h"
#include "solitaire/flow/undo_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/mutil_resolution.h"

namespace Games::solitaire {

namespace {
void Erase(CardList& l, const CardBehaviour* c) {
    std::erase_if(l, [c](const engine::Ref<CardBehaviour>& r) { return r == c; });
}
}  // namespace

// The mask keeps the low 31 bits of the hash, so the resulting int is never negative.
HidenCardsManager::HidenCardsManager()
    : IsActiveAnimation(static_cast<int>(std::hash<std::string>{}(kActiveAnimationParameter)&0x7fffffff)) {}

bool HidenCardsManager::IsEasy() const {
    // Without a GameManager the mode counts as not Easy, which means drawing three cards.
    const GameManager* gm = GameManager::Instance(engine());
    return gm && gm->ModeGame == Enums::ModeGame::Easy;
}

void HidenCardsManager::DoShowingLockedCards() {
    if (IsWaitingAnimation) return;
    engine::Engine& e = engine();
    Contains::SetMoves(e, Contains::Moves(e) + 1);
    if (HudSystem* hud = HudSystem::Instance(e)) hud->UpdateMove(Contains::Moves(e));
    if (GamePlay* gp = GamePlay::Instance(e)) gp->DisableHintGame();
    UndoSystem* undo = UndoSystem::Instance(e);

    if (!cardsUsingLock.empty()) {
        const int n = IsEasy() ? 1 : 3;
        const int count = static_cast<int>(cardsUsingLock.size());
        // With 24 cards and n = 3, s is 21 and the loop takes indexes 23, 22 and 21. With 2 cards,
        // s is clamped to 0 and both are taken.
        const int s = std::max(0, count - n);
        bool first = true;
        for (int i = count - 1; i >= s; --i) {
            CardBehaviour* c = cardsUsingLock[static_cast<size_t>(i)].Get();
            if (!c) continue;
            // Must run before UnlockCard, since it stores the card's position and face as they are
            // now. The last argument is false for the first card and true for the rest, which join
            // the same undo state, so one undo covers the whole draw.
            if (undo)
                undo->RecordState(c, c->targetPositionCards, true, Enums::CardPlayingEnums::None,
                                  Enums::ResultManager::None, c->IsUnlocked(), false, Contains::Score(e),
                                  !first);
            first = false;
            c->UnlockCard(true);
            // The stock's top card is appended first, so the deepest card drawn ends up last in
            // the waste and is the playable one.
            cardUsingUnlock.emplace_back(c);
        }
        // The stock is cut after the loop, so the indexes used above stay valid; dead references
        // in the range go too.
        cardsUsingLock.erase(cardsUsingLock.begin() + s, cardsUsingLock.end());
        RefreshCards();
        if (cardsUsingLock.empty())
            if (GamePlay* gp = GamePlay::Instance(e)) gp->CheckIsConditionLose();
        return;
    }
    if (!cardUsingUnlock.empty()) {
        // Blocks further taps until the delayed call below clears the flag.
        IsWaitingAnimation = true;
        bool first = true;
        // Going from the waste's top down reverses the order: a waste of 1, 2, 3 becomes a stock
        // of 3, 2, 1, so card 1 is drawn first again, as in the previous pass.
        for (int i = static_cast<int>(cardUsingUnlock.size()) - 1; i >= 0; --i) {
            CardBehaviour* c = cardUsingUnlock[static_cast<size_t>(i)].Get();
            if (!c) continue;
            if (undo)
                undo->RecordState(c, c->targetPositionCards, true, Enums::CardPlayingEnums::None,
                                  Enums::ResultManager::None, c->IsUnlocked(), true, Contains::Score(e),
                                  !first);
            first = false;
            c->UnlockCard(false);
            cardsUsingLock.emplace_back(c);
        }
        cardUsingUnlock.clear();
        RefreshCards();
        // Drops a call still pending, which would otherwise end the new lock early.
        CancelInvoke("InvokeCompletedAnimation");
        Invoke("InvokeCompletedAnimation", kRecycleLockSeconds, [this] { InvokeCompletedAnimation(); });
    }
}

Enums::Direction HidenCardsManager::LayoutDirection() const {
    engine::Engine& e = engine();
    const MutilResolution* watcher = MutilResolution::Instance(e);
    // The watcher's orientation wins when there is one, so the fan agrees with the anchors'
    // layout; the engine's is the fallback.
    const bool portrait = watcher ? watcher->IsPortrait : e.IsPortrait();
    const bool right = Contains::IsRightHanded(e);
    if (portrait) return right ? Enums::Direction::Right : Enums::Direction::Left;
    return right ? Enums::Direction::Left : Enums::Direction::Right;
}

void HidenCardsManager::RefreshCards() { RefreshCards(LayoutDirection()); }

void HidenCardsManager::RefreshCards(Enums::Direction direction) {
    Helper::SortCards(cardsUsingLock, TransformCardsHidden.Get(), 3, direction, Contains::DistanceSortReview,
                      true);
    Helper::SortCards(cardUsingUnlock, TransformCardsShower.Get(), 3, direction,
                      Contains::DistanceSortHintCards, true);
}

void HidenCardsManager::CopyAnchors(const TransformContents& c) {
    // Changes the anchors without moving a card; call RefreshCards afterwards to bring the piles
    // to them.
    TransformCardsHidden = c.TransformCardsHidden;
    TransformCardsShower = c.TransformCardsShower;
}

void HidenCardsManager::UpdatePortraitOnLeft() { CopyAnchors(PortraitTransformOnLeft); }
void HidenCardsManager::UpdatePortraitOnRight() { CopyAnchors(PortraitTransformOnRight); }
void HidenCardsManager::UpdateLandscapeOnLeft() { CopyAnchors(LandscapeTransformOnLeft); }
void HidenCardsManager::UpdateLandscapeOnRight() { CopyAnchors(LandscapeTransformOnRight); }

bool HidenCardsManager::IsThatLastCardsShowing(const CardBehaviour* card) const {
    return card && !cardUsingUnlock.empty() && cardUsingUnlock.back() == card;
}

bool HidenCardsManager::IsHaveCardsOnShower(const CardBehaviour* card) const {
    return card && std::find(cardUsingUnlock.begin(), cardUsingUnlock.end(), card) != cardUsingUnlock.end();
}

void HidenCardsManager::OutOfHolder(const CardBehaviour* card) { Erase(cardUsingUnlock, card); }

void HidenCardsManager::UpdateCards(const CardList& cards) {
    for (const auto& c : cards)
        if (c) cardsUsingLock.push_back(c);
    RefreshCards();
}

CardBehaviour* HidenCardsManager::GetLastCardHolder() {
    // Dead references on top are popped and dropped until a live card is found. The piles are not
    // laid out again here.
    while (!cardsUsingLock.empty()) {
        CardBehaviour* c = cardsUsingLock.back().Get();
        cardsUsingLock.pop_back();
        if (c) return c;
    }
    return nullptr;
}

void HidenCardsManager::Reset() {
    for (const auto& c : cardsUsingLock)
        if (c) c->UpdateStateCard(Enums::CardBoard::CardHint);
}

void HidenCardsManager::AddTheNewCardsToHidenCards(CardBehaviour* card, bool IsCardOnShower) {
    if (!card) return;
    // Removing the card from both piles first keeps it from being listed twice, even if it already
    // lies in the target pile.
    Erase(cardUsingUnlock, card);
    Erase(cardsUsingLock, card);
    (IsCardOnShower ? cardUsingUnlock : cardsUsingLock).emplace_back(card);
    RefreshCards();
}

CardList HidenCardsManager::GetHintCards() const {
    // The search steps back by the number of cards one tap draws, so it looks at the cards that
    // dealing this waste again from its bottom would leave on top.
    const int step = IsEasy() ? 1 : 3;
    int i = static_cast<int>(cardUsingUnlock.size());
    if (i == 0) return {};
    const ResultCardsManager* results = ResultCardsManager::Instance(engine());
    const PlayingCardsManager* columns = PlayingCardsManager::Instance(engine());
    while (true) {
        // i is a count of cards, not an index, so the card examined is at i - 1.
        CardBehaviour* c = cardUsingUnlock[static_cast<size_t>(i) - 1].Get();
        if (c && c->GetDataCard()) {
            // A foundation move is preferred, then an ace on its own, then a column move.
            if (results)
                if (CardBehaviour* f = results->GetCardResult(Enums::ResultManager::None, c)) return {c, f};
            if (c->GetDataCard()->GetEnumCardValue() == Enums::CardVariables::One) return {c};
            if (columns)
                if (CardBehaviour* t = columns->GetCardResult(Enums::CardPlayingEnums::None, c))
                    return {c, t};
        }
        // The first step goes back to a multiple of the draw size, later ones a full draw. With 8
        // cards and step 3, i runs 8, 6, 3 and then 0, which ends the search. With step 1 the
        // remainder is 0 and r becomes 1, so no position is skipped.
        int r = i % step;
        if (r == 0) r = step;
        i -= r;
        if (i < 1) return {};
    }
}

void HidenCardsManager::EnableHintAnimation() {
    for (auto& a : AnimationHint)
        if (a) a->SetBool(kActiveAnimationParameter, true);
}

void HidenCardsManager::DisableHintAnimation() {
    for (auto& a : AnimationHint)
        if (a) a->SetBool(kActiveAnimationParameter, false);
    if (HintCardsManager* hint = HintCardsManager::Instance(engine())) hint->DisableHint();
}

}  // namespace Games::solitaire
