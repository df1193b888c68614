/*
 * Turns screen points into table positions, lays out piles, shuffles cards and keeps the score in
 * range. The two sort methods walk a pile from bottom to top and hand each card, with a running
 * position, to PlaceCard, which records the target before moving anything.
 * GetPositionInTheHolderCards steps on from that recorded target, so its answer does not depend on
 * where a card in flight happens to be.
 */
#include "solitaire/cards/helper.h"

#include <algorithm>
#include <cmath>

#include "engine/ui.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/deal_order.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/screens/contains.h"

namespace Games::solitaire {

engine::Vec3 Helper::GetWorldPosition(engine::Engine& e) {
    return GetWorldPosition(e, e.input().PointerPosition());
}

engine::Vec3 Helper::GetWorldPosition(engine::Engine& e, engine::Vec2 screen) {
    // The table's canvas maps through the table camera; the drag layer lies on it.
    if (HelperCardsManager* h = HelperCardsManager::Instance(e))
        if (engine::GameObject* layer = h->GetTheTransformOfHolder())
            for (engine::GameObject* o = layer; o; o = o->parent())
                if (auto* canvas = o->GetComponent<engine::Canvas>())
                    return {canvas->ScreenToWorld(screen), 0};
    // Without a canvas above the drag layer, the first enabled camera converts the point; without
    // a camera the screen point is returned unconverted.
    for (engine::Camera* cam : e.CamerasInDepthOrder())
        if (cam->isActiveAndEnabled()) return {cam->ScreenToWorld(screen), 0};
    return {screen, 0};
}

engine::Vec3 Helper::Step(engine::Vec3 p, Enums::Direction direction, float d) {
    switch (direction) {
        case Enums::Direction::Up:
            return {p.x, p.y + d, p.z};
        case Enums::Direction::Down:
            return {p.x, p.y - d, p.z};
        case Enums::Direction::Right:
            return {p.x + d, p.y, p.z};
        case Enums::Direction::Left:
            return {p.x - d, p.y, p.z};
        // None adds no offset, so the pile stacks on one spot.
        default:
            return p;
    }
}

void Helper::PlaceCard(CardBehaviour& card, engine::GameObject* holder, engine::Vec3 position, bool animate) {
    card.targetPositionCards = position;
    // A card in the player's hand (or carried by it) stays there; it takes its new place when dropped.
    if (HelperCardsManager* h = HelperCardsManager::Instance(card.engine()); h && h->IsHeld(&card)) return;
    engine::GameObject& obj = card.gameObject();
    // A running flight lands first (its callback may re-parent the card), so that one move ends before
    // the next begins.
    if (!animate && card.IsMoving()) card.CompleteMoving();
    if (holder && obj.parent() != holder) {
        // With animate set, the old flight is still running here; landing it after SetParent could
        // let its callback take the card away from holder.
        if (card.IsMoving()) card.CompleteMoving();
        obj.SetParent(holder, true);
        obj.transform().SetLocalScale({1, 1, 1});
    }
    if (animate)
        card.MovingToPosition(position);
    else
        obj.transform().SetPosition(position);
}

void Helper::SortCards(const CardList& cardSort, engine::GameObject* holder, int nubmerLastCard,
                       Enums::Direction direction, float distance, bool IsUseAnimation) {
    if (!holder) return;
    engine::Vec3 pos = holder->transform().position();
    const int count = static_cast<int>(cardSort.size());
    // Only the last nubmerLastCard cards fan out. With 5 cards and 3, n = 2: cards 0, 1 and 2 lie
    // on the holder, card 3 one step away, card 4 two. A shorter pile gives n = 0.
    const int n = std::max(0, count - nubmerLastCard);
    const float d = std::fabs(distance);
    for (int i = 0; i < count; ++i) {
        CardBehaviour* c = cardSort[static_cast<size_t>(i)].Get();
        if (c) PlaceCard(*c, holder, pos, IsUseAnimation);
        // An empty reference still uses up its slot here; SortUnlockedCards closes the gap.
        if (i >= n) pos = Step(pos, direction, d);
    }
}

void Helper::SortUnlockedCards(const CardList& cardSort, engine::GameObject* holder,
                               Enums::Direction direction, float distanceUnlocked, float distanceLocked,
                               bool IsUseAnimation) {
    if (!holder) return;
    engine::Vec3 pos = holder->transform().position();
    for (const auto& ref : cardSort) {
        CardBehaviour* c = ref.Get();
        if (!c) continue;
        PlaceCard(*c, holder, pos, IsUseAnimation);
        // The card just placed sets the gap to the next. With 0.5 unlocked and 0.2 locked, two
        // face-down cards and a face-up one lie at 0, 0.2 and 0.4.
        pos = Step(pos, direction, std::fabs(c->IsUnlocked() ? distanceUnlocked : distanceLocked));
    }
}

std::optional<engine::Vec3> Helper::GetPositionInTheHolderCards(const CardList& CardsHolder,
                                                                Enums::Direction direction,
                                                                float distanceUnlocked,
                                                                float distanceLocked) {
    // With no last card to step from, the caller must choose the place itself.
    if (CardsHolder.empty()) return std::nullopt;
    const CardBehaviour* last = CardsHolder.back().Get();
    if (!last) return std::nullopt;
    return Step(last->targetPositionCards, direction, last->IsUnlocked() ? distanceUnlocked : distanceLocked);
}

CardList Helper::SortRandom(engine::Engine& e, const CardList& cards) {
    // The draw works on positions, so 52 cards in canonical order come out as ShuffledDeckOrder
    // gives them for the same generator state.
    const std::vector<int> order = ShuffledPositions(e.random(), static_cast<int>(cards.size()));
    CardList result;
    result.reserve(cards.size());
    for (int i : order) result.push_back(cards[static_cast<size_t>(i)]);
    return result;
}

void Helper::UpdateScore(engine::Engine& e, int delta) {
    int& score = Contains::Score(e);
    // Widened so the sum cannot overflow before the clamp; score 5 with delta -15 gives -10,
    // stored as 0.
    const long long next = static_cast<long long>(score) + delta;
    score = static_cast<int>(std::clamp<long long>(next, 0, Contains::MaximumScore));
}

}  // namespace Games::solitaire
