/*
 * Translates the scene's piles into card indices for the solver and carries its moves back into
 * the scene. Reading walks the seven columns, the four foundations, the stock and the waste in
 * list order. Playing a card move finds the card object in the pool by its index, simulates a drag
 * to the end of the target pile, then checks whether that pile lists the card. Stock taps take a
 * separate path, through the touch system when there is one.
 */
#include "solitaire/flow/solver_bridge.h"

#include <algorithm>

#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/screens/pool_system.h"
#include "solitaire/screens/touch_event_system.h"

namespace Games::solitaire {

namespace {

int IndexOf(const CardBehaviour& c) {
    const auto& data = c.GetDataCard();
    // A card without data yields -1, which matches no index from 0 to 51.
    return data ? CardIndex(data->GetCardType(), data->GetEnumCardValue()) : -1;
}

bool Holds(const CardList* pile, const CardBehaviour* card) {
    return pile && std::any_of(pile->begin(), pile->end(),
                               [card](const engine::Ref<CardBehaviour>& c) { return c.Get() == card; });
}

// A drag of the card (with what lies on it) dropped with its centre on `position`. A drag made by
// the game itself is not followed by the platform's end-of-drag tap, so the card's next real tap
// must count.
void DragTo(CardBehaviour& card, engine::Vec3 position) {
    engine::PointerEvent ev;
    card.OnBeginDrag(ev);
    card.transform().SetPosition(position);
    card.OnEndDrag(ev);
    card.IsDrag = false;
}

}  // namespace

KlondikePosition ReadTableForSolver(engine::Engine& e) {
    KlondikePosition p;
    auto* playing = PlayingCardsManager::Instance(e);
    auto* results = ResultCardsManager::Instance(e);
    auto* hiden = HidenCardsManager::Instance(e);
    if (!playing || !results || !hiden) return p;
    for (int k = 0; k < 7; ++k) {
        const CardList* col = playing->Column(static_cast<Enums::CardPlayingEnums>(k));
        if (!col) continue;
        for (const auto& c : *col) {
            if (!c) continue;
            // Locked cards are counted and still listed: three locked and two unlocked cards give
            // a faceDown of 3 and five indices.
            if (!c->IsUnlocked()) ++p.faceDown[k];
            p.columns[k].push_back(IndexOf(*c));
        }
    }
    for (int f = 0; f < 4; ++f)
        if (const CardList* pile = results->Foundation(static_cast<Enums::ResultManager>(f)))
            for (const auto& c : *pile)
                if (c) p.foundations[f].push_back(IndexOf(*c));
    for (const auto& c : hiden->cardsUsingLock)
        if (c) p.stock.push_back(IndexOf(*c));
    for (const auto& c : hiden->cardUsingUnlock)
        if (c) p.waste.push_back(IndexOf(*c));
    return p;
}

CardBehaviour* FindCardObject(engine::Engine& e, int cardIndex) {
    auto* pool = PoolSystem::Instance(e);
    if (!pool) return nullptr;
    for (auto& c : pool->ItemProperties)
        if (c && IndexOf(*c) == cardIndex) return c.Get();
    return nullptr;
}

bool PlaySolverMove(engine::Engine& e, const SolverMove& move) {
    auto* playing = PlayingCardsManager::Instance(e);
    auto* results = ResultCardsManager::Instance(e);
    auto* hiden = HidenCardsManager::Instance(e);
    if (!playing || !results || !hiden) return false;
    if (move.kind == SolverMove::Kind::StockTap) {
        // An empty stock alone is no reason to refuse: with cards in the waste the tap still goes
        // through. Only when both lists are empty is there nothing to turn.
        if (hiden->IsWaitingAnimation || (hiden->cardsUsingLock.empty() && hiden->cardUsingUnlock.empty()))
            return false;
        if (auto* touch = TouchEventSystem::Instance(e))
            touch->TouchShowHintCards();
        else
            hiden->DoShowingLockedCards();
        return true;
    }
    CardBehaviour* card = FindCardObject(e, move.card);
    if (!card) return false;
    const bool toFoundation =
        move.kind == SolverMove::Kind::WasteToFoundation || move.kind == SolverMove::Kind::ColumnToFoundation;
    if (toFoundation) {
        const auto f = static_cast<Enums::ResultManager>(move.to);
        // Foundations run from 0 to 3 and columns, checked further down, from 0 to 6, the same
        // ranges ReadTableForSolver reads.
        if (move.to < 0 || move.to > 3) return false;
        DragTo(*card, results->GetLastPositionInHolder(f));
        // The drag returns no verdict, so the pile is asked instead; the card must be listed there
        // by the time OnEndDrag returns, even if it is still flying.
        return Holds(results->Foundation(f), card);
    }
    const auto k = static_cast<Enums::CardPlayingEnums>(move.to);
    if (move.to < 0 || move.to > 6) return false;
    DragTo(*card, playing->GetLastPositionInHolder(k));
    return Holds(playing->Column(k), card);
}

}  // namespace Games::solitaire
