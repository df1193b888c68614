/*
 * Keeps the four foundations as four named lists and answers what the game asks around a move:
 * which list holds a card, what lies on top, whether a card may go on. Foundation and Anchor map a
 * holder value or loop index to the named members, and the lookups build on them. The rule check
 * in IsAccepting is separate from the list changes in UpdateNewCardToHolder and OutOfHolder, which
 * move no game object. The anchors in use are copied from one of four layout sets, and the cards
 * follow them once SortCards has run.
 */
#include "solitaire/cards/result_cards_manager.h"

#include <algorithm>

#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/helper.h"
#include "solitaire/cards/helper_cards_manager.h"

namespace Games::solitaire {

namespace {
// Foundation numbers double as loop indexes, so the enum values of the four foundations must stay
// 0 to 3 and None must lie outside that range.
constexpr int kFoundations = 4;
int Index(Enums::ResultManager h) { return static_cast<int>(h); }
bool Valid(Enums::ResultManager h) { return Index(h) >= 0 && Index(h) < kFoundations; }
Enums::ResultManager FoundationAt(int i) { return static_cast<Enums::ResultManager>(i); }
}  // namespace

CardList* ResultCardsManager::Foundation(Enums::ResultManager holder) {
    // Borrows the const overload so the switch exists once; const may be dropped again because
    // this object is not const here.
    return const_cast<CardList*>(static_cast<const ResultCardsManager*>(this)->Foundation(holder));
}

const CardList* ResultCardsManager::Foundation(Enums::ResultManager holder) const {
    switch (Index(holder)) {
        case 0:
            return &holdTheCardsOne;
        case 1:
            return &holdTheCardsTwo;
        case 2:
            return &holdTheCardsThree;
        case 3:
            return &holdTheCardsFour;
        default:
            return nullptr;
    }
}

engine::Ref<engine::GameObject>& ResultCardsManager::Anchor(int index) {
    return const_cast<engine::Ref<engine::GameObject>&>(
        static_cast<const ResultCardsManager*>(this)->Anchor(index));
}

const engine::Ref<engine::GameObject>& ResultCardsManager::Anchor(int index) const {
    // A reference must be returned even for a bad index; being static, this empty Ref outlives the
    // call.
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
        default:
            return kNone;
    }
}

bool ResultCardsManager::IsExistsThisCard(const CardBehaviour* card, Enums::ResultManager holder) const {
    const CardList* l = Foundation(holder);
    return l && card && std::find(l->begin(), l->end(), card) != l->end();
}

Enums::ResultManager ResultCardsManager::ReturnEnumHolder(const CardBehaviour* param) const {
    // The first match wins, and a null card matches nowhere and ends as None.
    for (int i = 0; i < kFoundations; ++i)
        if (IsExistsThisCard(param, FoundationAt(i))) return FoundationAt(i);
    return Enums::ResultManager::None;
}

void ResultCardsManager::OutOfHolder(const CardBehaviour* card) {
    const Enums::ResultManager h = ReturnEnumHolder(card);
    if (h == Enums::ResultManager::None) return;
    CardList& l = *Foundation(h);
    // ReturnEnumHolder has just found the card, so the search can't end at end(), which erase must
    // not be given. The card may lie at any depth.
    l.erase(std::find(l.begin(), l.end(), card));
}

void ResultCardsManager::UpdateNewCardToHolder(CardBehaviour* card, Enums::ResultManager holder) {
    // The card becomes the new top. Rules and duplicates are not looked at here: the caller asks
    // IsAccepting and takes the card out of its former pile.
    if (CardList* l = Foundation(holder); l && card) l->emplace_back(card);
}

engine::GameObject* ResultCardsManager::GetHolderCards(Enums::ResultManager holder) const {
    return Valid(holder) ? Anchor(Index(holder)).Get() : nullptr;
}

CardBehaviour* ResultCardsManager::GetLastCard(Enums::ResultManager holder) const {
    const CardList* l = Foundation(holder);
    if (!l || l->empty()) return nullptr;
    CardBehaviour* top = l->back().Get();
    // A face-down top card gives the same nullptr as an empty foundation; a caller that must tell
    // them apart looks at the list, as IsAccepting does.
    return top && top->IsUnlocked() ? top : nullptr;
}

engine::Vec3 ResultCardsManager::GetLastPositionInHolder(Enums::ResultManager holder) const {
    const CardList* l = Foundation(holder);
    if (!l) return {};
    if (auto p = Helper::GetPositionInTheHolderCards(*l, Enums::Direction::None)) return *p;
    const engine::GameObject* anchor = GetHolderCards(holder);
    return anchor ? anchor->transform().position() : engine::Vec3{};
}

bool ResultCardsManager::IsHaveSameTypeCard(Enums::ResultManager holder, const CardBehaviour* param) const {
    const CardList* l = Foundation(holder);
    if (!l || l->empty() || !param || !param->GetDataCard()) return false;
    // Reads the list directly, so unlike GetLastCard it also compares with a face-down top card.
    const CardBehaviour* top = l->back().Get();
    return top && top->GetDataCard() &&
           top->GetDataCard()->GetCardType() == param->GetDataCard()->GetCardType();
}

CardBehaviour* ResultCardsManager::GetCardResult(Enums::ResultManager except,
                                                 const CardBehaviour* cardCompare) const {
    if (!cardCompare || !cardCompare->GetDataCard()) return nullptr;
    for (int i = 0; i < kFoundations; ++i) {
        if (FoundationAt(i) == except) continue;
        CardBehaviour* t = GetLastCard(FoundationAt(i));
        // An empty foundation has no top card and is passed over, so this search never offers an
        // empty pile to an ace.
        if (!t || !t->GetDataCard()) continue;
        if (cardCompare->GetProperties()->IsBiggerThan(t->GetDataCard().get()) &&
            t->GetDataCard()->GetCardType() == cardCompare->GetDataCard()->GetCardType())
            return t;
    }
    return nullptr;
}

bool ResultCardsManager::IsAccepting(Enums::ResultManager holder, const CardBehaviour* card) const {
    if (!Valid(holder) || !card || !card->GetDataCard()) return false;
    const CardBehaviour* top = GetLastCard(holder);
    const HelperCardsManager* helper = HelperCardsManager::Instance(engine());
    // A card with cards lying on it never goes to a foundation.
    if (helper && helper->IsExistsAnyCardsInTheHolder()) return false;
    // No top card can mean an empty list or a face-down top; only the empty list takes an ace, the
    // other refuses the card.
    if (!top)
        return Foundation(holder)->empty() &&
               card->GetDataCard()->GetEnumCardValue() == Enums::CardVariables::One;
    return card->GetProperties()->IsBiggerThan(top->GetDataCard().get()) && IsHaveSameTypeCard(holder, card);
}

bool ResultCardsManager::IsTopCard(const CardBehaviour* card) const {
    const Enums::ResultManager h = ReturnEnumHolder(card);
    // A holder other than None means its list contains the card, so back() is never called on an
    // empty list.
    return h != Enums::ResultManager::None && Foundation(h)->back() == card;
}

int ResultCardsManager::CardCount() const {
    return static_cast<int>(holdTheCardsOne.size() + holdTheCardsTwo.size() + holdTheCardsThree.size() +
                            holdTheCardsFour.size());
}

void ResultCardsManager::SortCards() {
    for (int i = 0; i < kFoundations; ++i)
        Helper::SortCards(*Foundation(FoundationAt(i)), Anchor(i).Get(), 0, Enums::Direction::None, 0, false);
}

void ResultCardsManager::CopyAnchors(const TransformContents& c) {
    // Only the references change here; cards already lying on a foundation stay where they are
    // until SortCards.
    TransformCards_1 = c.TransformCards_1;
    TransformCards_2 = c.TransformCards_2;
    TransformCards_3 = c.TransformCards_3;
    TransformCards_4 = c.TransformCards_4;
}

void ResultCardsManager::UpdatePortraitOnLeft() { CopyAnchors(PortraitTransformOnLeft); }
void ResultCardsManager::UpdatePortraitOnRight() { CopyAnchors(PortraitTransformOnRight); }
void ResultCardsManager::UpdateLandscapeOnLeft() { CopyAnchors(LandscapeTransformOnLeft); }
void ResultCardsManager::UpdateLandscapeOnRight() { CopyAnchors(LandscapeTransformOnRight); }

}  // namespace Games::solitaire
