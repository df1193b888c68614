/*
 * Keeps the seven columns of the tableau and answers which cards lie where, what a column accepts
 * and which moves could be hinted. Almost everything goes through Column and Anchor, which map a
 * number from 0 to 6 to its list and its anchor. Edits change the lists alone, so the caller lays
 * the cards out afterwards, for example with SortCards. Exposed cards are turned up by
 * UnlockLastCards, which belongs after the move that exposed them because it adds to that move's
 * undo state. The searches at the end leave the columns unchanged.
 */
#include "solitaire/cards/playing_cards_manager.h"

#include <algorithm>

#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/helper.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/flow/undo_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/hud_system.h"

namespace Games::solitaire {

namespace {
constexpr int kColumns = 7;
int Index(Enums::CardPlayingEnums h) { return static_cast<int>(h); }
// Checks the range before a value is used as an index, so that None maps to no column.
bool Valid(Enums::CardPlayingEnums h) { return Index(h) >= 0 && Index(h) < kColumns; }
Enums::CardPlayingEnums ColumnAt(int i) { return static_cast<Enums::CardPlayingEnums>(i); }
bool Holds(const CardList& l, const CardBehaviour* c) {
    return c && std::find(l.begin(), l.end(), c) != l.end();
}
}  // namespace

CardList* PlayingCardsManager::Column(Enums::CardPlayingEnums holder) {
    // Shares the switch of the const overload. Casting const away is valid here because this
    // overload runs on a non-const manager.
    return const_cast<CardList*>(static_cast<const PlayingCardsManager*>(this)->Column(holder));
}

const CardList* PlayingCardsManager::Column(Enums::CardPlayingEnums holder) const {
    switch (Index(holder)) {
        case 0:
            return &ArrayOfCards_A;
        case 1:
            return &ArrayOfCards_B;
        case 2:
            return &ArrayOfCards_C;
        case 3:
            return &ArrayOfCards_D;
        case 4:
            return &ArrayOfCards_E;
        case 5:
            return &ArrayOfCards_G;
        case 6:
            return &ArrayOfCards_H;
        default:
            return nullptr;
    }
}

engine::Ref<engine::GameObject>& PlayingCardsManager::Anchor(int index) {
    return const_cast<engine::Ref<engine::GameObject>&>(
        static_cast<const PlayingCardsManager*>(this)->Anchor(index));
}

const engine::Ref<engine::GameObject>& PlayingCardsManager::Anchor(int index) const {
    // The method returns a reference, so the default case needs an object that outlives the call.
    // It is shared and must stay empty, so write through Anchor only with an index from 0 to 6.
    static const engine::Ref<engine::GameObject> kNone;
    switch (index) {
        case 0:
            return TransformCards_1;
        case 1:
            return TransformCards_2;
        case 2:
            return TransformCards_3;
        case 3:
            return TransformCards_4;
        case 4:
            return TransformCards_5;
        case 5:
            return TransformCards_6;
        case 6:
            return TransformCards_7;
        default:
            return kNone;
    }
}

engine::GameObject* PlayingCardsManager::GetParrentOfCards(Enums::CardPlayingEnums holder) const {
    return Valid(holder) ? Anchor(Index(holder)).Get() : nullptr;
}

bool PlayingCardsManager::IsExistsThisCard(const CardBehaviour* card, Enums::CardPlayingEnums holder) const {
    const CardList* l = Column(holder);
    return l && Holds(*l, card);
}

Enums::CardPlayingEnums PlayingCardsManager::ReturnEnumHolder(const CardBehaviour* param) const {
    // A null card is found nowhere, because Holds rejects it, so the result is then None.
    for (int i = 0; i < kColumns; ++i)
        if (Holds(*Column(ColumnAt(i)), param)) return ColumnAt(i);
    return Enums::CardPlayingEnums::None;
}

void PlayingCardsManager::RemoveThisCard(const CardBehaviour* card) {
    for (int i = 0; i < kColumns; ++i) {
        CardList& l = *Column(ColumnAt(i));
        auto it = std::find(l.begin(), l.end(), card);
        // The null test keeps a null argument from matching a dead reference. One entry is erased
        // and the search ends there.
        if (card && it != l.end()) {
            l.erase(it);
            return;
        }
    }
}

void PlayingCardsManager::UpdateNewCardToHolder(CardBehaviour* card, Enums::CardPlayingEnums holder) {
    // Appends without taking the card out of its old column. Call RemoveThisCard first: afterwards
    // it could remove the new entry, since it erases from the lowest-numbered column holding the
    // card.
    if (CardList* l = Column(holder); l && card) l->emplace_back(card);
}

CardBehaviour* PlayingCardsManager::GetLastCard(Enums::CardPlayingEnums holder) const {
    const CardList* l = Column(holder);
    if (!l || l->empty()) return nullptr;
    CardBehaviour* top = l->back().Get();
    return top && top->IsUnlocked() ? top : nullptr;
}

engine::Vec3 PlayingCardsManager::GetLastPositionInHolder(Enums::CardPlayingEnums holder) const {
    const CardList* l = Column(holder);
    if (!l) return {};
    // An empty column has no last card to step from, so the lookup gives nullopt and the anchor's
    // position is used instead.
    if (auto p = Helper::GetPositionInTheHolderCards(*l, Enums::Direction::Down,
                                                     Contains::DistanceSortUnlockedCards,
                                                     Contains::DistanceSortLockedCards))
        return *p;
    const engine::GameObject* anchor = GetParrentOfCards(holder);
    return anchor ? anchor->transform().position() : engine::Vec3{};
}

CardList PlayingCardsManager::GetCardAfterThis(Enums::CardPlayingEnums holder,
                                               const CardBehaviour* card) const {
    const CardList* l = Column(holder);
    if (!l || !card) return {};
    auto it = std::find(l->begin(), l->end(), card);
    if (it == l->end()) return {};
    // Starts one past the card itself, so the result is empty when the card is already on top.
    return CardList(it + 1, l->end());
}

bool PlayingCardsManager::IsThisLastCard(const CardBehaviour* card) const {
    const Enums::CardPlayingEnums h = ReturnEnumHolder(card);
    if (h == Enums::CardPlayingEnums::None) return false;
    // back() is valid here, because a column that holds the card cannot be empty.
    return Column(h)->back() == card;
}

bool PlayingCardsManager::IsHaveCards() const {
    for (int i = 0; i < kColumns; ++i)
        if (!Column(ColumnAt(i))->empty()) return true;
    return false;
}

bool PlayingCardsManager::IsAccepting(Enums::CardPlayingEnums holder, const CardBehaviour* card) const {
    const CardList* l = Column(holder);
    if (!l || !card || !card->GetDataCard()) return false;
    // An empty column has no top card to compare with, so the rank alone decides.
    if (l->empty()) return card->GetDataCard()->GetEnumCardValue() == Enums::CardVariables::King;
    // A face-down top card takes nothing: a King laid there would bury it for good.
    const CardBehaviour* top = GetLastCard(holder);
    if (!top) return false;
    const CardDataProperties* t = top->GetDataCard().get();
    // Both tests look from the moving card to the top card: a black seven goes on a red eight, but
    // not on a black eight or a red nine.
    return !card->GetProperties()->IsSameColorCard(t) && card->GetProperties()->IsSmallerThan(t);
}

void PlayingCardsManager::SortCards() {
    // Places the cards without animation, so a switch of anchors shows at once.
    for (int i = 0; i < kColumns; ++i)
        Helper::SortUnlockedCards(*Column(ColumnAt(i)), Anchor(i).Get(), Enums::Direction::Down,
                                  Contains::DistanceSortUnlockedCards, Contains::DistanceSortLockedCards,
                                  false);
}

void PlayingCardsManager::CopyAnchors(const TransformContent& c) {
    // Replaces the anchors in use but leaves the cards where they are until the next layout, such
    // as SortCards.
    TransformCards_1 = c.TransformCards_1;
    TransformCards_2 = c.TransformCards_2;
    TransformCards_3 = c.TransformCards_3;
    TransformCards_4 = c.TransformCards_4;
    TransformCards_5 = c.TransformCards_5;
    TransformCards_6 = c.TransformCards_6;
    TransformCards_7 = c.TransformCards_7;
}

void PlayingCardsManager::UpdatePortraitLeft() { CopyAnchors(PortraitContentOnLeft); }
void PlayingCardsManager::UpdatePortraitRight() { CopyAnchors(PortraitContentOnRight); }
void PlayingCardsManager::UpdateLandscapeLeft() { CopyAnchors(LandscapeContentOnLeft); }
void PlayingCardsManager::UpdateLandscapeRight() { CopyAnchors(LandscapeContentOnRight); }

void PlayingCardsManager::UnlockLastCards() {
    engine::Engine& e = engine();
    for (int i = 0; i < kColumns; ++i) {
        const CardList& l = *Column(ColumnAt(i));
        if (l.empty()) continue;
        CardBehaviour* top = l.back().Get();
        if (!top || top->IsUnlocked()) continue;
        // Recorded before the flip and before the score changes, so the stored state is face down
        // with the old score. The final true joins it to the current undo state, so undoing the
        // move also turns this card back down.
        if (UndoSystem* undo = UndoSystem::Instance(e))
            undo->RecordState(top, top->targetPositionCards, false, Enums::CardPlayingEnums::None,
                              Enums::ResultManager::None, false, false, Contains::Score(e), true);
        top->UnlockCard(true);
        Helper::UpdateScore(e, Contains::ScoreMoveCards);
        if (HudSystem* hud = HudSystem::Instance(e)) hud->UpdateScore(Contains::Score(e));
    }
}

bool PlayingCardsManager::CollectCardsToResultHolder() {
    for (int i = 0; i < kColumns; ++i) {
        const CardList& l = *Column(ColumnAt(i));
        if (l.empty()) continue;
        CardBehaviour* top = l.back().Get();
        // Stops at the first card that goes, so one call moves at most one card. A caller that
        // wants to clear the columns repeats the call until it returns false.
        if (top && top->IsUnlocked() && top->DoUpdateResultRegions()) return true;
    }
    return false;
}

CardBehaviour* PlayingCardsManager::GetCardResult(Enums::CardPlayingEnums except,
                                                  const CardBehaviour* cardCompare,
                                                  const CardBehaviour* cardBefore) const {
    if (!cardCompare || !cardCompare->GetDataCard()) return nullptr;
    for (int i = 0; i < kColumns; ++i) {
        // Passing None excludes no column, as no index from 0 to 6 equals it; the waste's search
        // relies on this.
        if (ColumnAt(i) == except) continue;
        CardBehaviour* t = GetLastCard(ColumnAt(i));
        // Empty columns are passed over together with face-down tops, so a king is never offered
        // an empty column here.
        if (!t) continue;
        const CardDataProperties* td = t->GetDataCard().get();
        if (cardCompare->GetProperties()->IsSameColorCard(td) ||
            !cardCompare->GetProperties()->IsSmallerThan(td))
            continue;
        // Skips a move that gains nothing. A red six lying on a face-up black seven is not sent to
        // the other black seven, as both have rank 7. If the card beneath is face down the move
        // still counts, because it uncovers that card.
        if (cardBefore && cardBefore->IsUnlocked() && cardBefore->GetDataCard() &&
            cardBefore->GetDataCard()->GetCardValue() == td->GetCardValue())
            continue;
        return t;
    }
    return nullptr;
}

CardList PlayingCardsManager::GetHintCards() const {
    const ResultCardsManager* results = ResultCardsManager::Instance(engine());
    for (int i = 0; i < kColumns; ++i) {
        const CardList& l = *Column(ColumnAt(i));
        if (l.empty()) continue;
        CardBehaviour* top = l.back().Get();
        if (!top) continue;
        if (top->IsUnlocked()) {
            // The top card is tried on the foundations before any column move. An ace that found
            // no foundation card to pair with is returned alone.
            if (results)
                if (CardBehaviour* f = results->GetCardResult(Enums::ResultManager::None, top))
                    return {top, f};
            if (top->GetDataCard() && top->GetDataCard()->GetEnumCardValue() == Enums::CardVariables::One)
                return {top};
        }
        // The base of the movable run: down the column while the card beneath is face up, one rank
        // above and of the other colour.
        int base = static_cast<int>(l.size()) - 1;
        // In a column of a face-down card, red nine, black eight and red seven, base starts at 3,
        // drops to 2 and then 1, and stops there because index 0 is face down.
        while (base > 0) {
            const CardBehaviour* below = l[static_cast<size_t>(base) - 1].Get();
            const CardBehaviour* cur = l[static_cast<size_t>(base)].Get();
            if (!below || !cur || !below->IsUnlocked()) break;
            const CardDataProperties* bd = below->GetDataCard().get();
            if (!cur->GetProperties()->IsSmallerThan(bd) || cur->GetProperties()->IsSameColorCard(bd)) break;
            --base;
        }
        for (int k = base; k < static_cast<int>(l.size()); ++k) {
            CardBehaviour* r = l[static_cast<size_t>(k)].Get();
            // A face-down card (a top card not yet turned up) is no move to suggest.
            if (!r || !r->IsUnlocked()) continue;
            // b is the card that r would leave behind. GetCardResult needs it to reject a target
            // of the same rank; at the bottom of the column there is none.
            const CardBehaviour* b = k > 0 ? l[static_cast<size_t>(k) - 1].Get() : nullptr;
            if (CardBehaviour* t = GetCardResult(ColumnAt(i), r, b)) return {r, t};
        }
    }
    // An empty list means that no column offers a move.
    return {};
}

bool PlayingCardsManager::IsHaveEmptySpace() const {
    bool anyEmpty = false;
    for (int i = 0; i < kColumns; ++i) anyEmpty = anyEmpty || Column(ColumnAt(i))->empty();
    // Without an empty column there is nowhere to move a king, so the columns need no further
    // look.
    if (!anyEmpty) return false;
    for (int i = 0; i < kColumns; ++i) {
        const CardList& l = *Column(ColumnAt(i));
        bool king = false, failed = false;
        int prev = 0;
        // Looks for a face-up king with a run of falling ranks above it. Face-down cards are
        // skipped, and colours are not compared.
        for (size_t k = 0; k < l.size() && !failed; ++k) {
            const CardBehaviour* c = l[k].Get();
            if (!c || !c->IsUnlocked() || !c->GetDataCard()) continue;
            const int rank = c->GetDataCard()->GetCardValue();
            if (!king) {
                // A king at index 0 already stands at the bottom of its column, so moving it to an
                // empty one would free nothing. From index 1 on, the move exposes a card.
                if (rank == 13 && k >= 1) {
                    king = true;
                    prev = rank;
                }
            } else if (rank == prev - 1) {
                // After a king, prev goes 13, 12, 11 and so on. A king followed by a jack fails,
                // as 11 is not 13 - 1.
                prev = rank;
            } else {
                failed = true;
            }
        }
        // One king with an unbroken run is enough; a column without a king, or with a broken run,
        // leaves the search to the next.
        if (king && !failed) return true;
    }
    return false;
}

}  // namespace Games::solitaire
