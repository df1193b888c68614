/*
 * Records card moves as grouped states and reverses the newest state on request. RecordState adds
 * to the last entry of states before a card moves; UndoState lands the running flights, sets the
 * game to Waiting and starts Undo. Undo takes the state off the deque, walks its records backwards
 * and puts each card into its old pile's list at once, while the flight and the reparenting catch
 * up. After a fixed wait the game returns to Playing. Landing callbacks look up the card and the
 * manager again, because either may be gone by then.
 */
#include "solitaire/flow/undo_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/hud_system.h"

namespace Games::solitaire {

namespace {

constexpr float kUndoSeconds = 0.6f;

void Erase(CardList& list, const CardBehaviour* card) {
    std::erase_if(list, [card](const engine::Ref<CardBehaviour>& c) { return c.Get() == card; });
}

// Out of every column, foundation, the stock and the waste.
void TakeOutOfEveryPile(engine::Engine& e, const CardBehaviour* card) {
    if (auto* playing = PlayingCardsManager::Instance(e))
        for (int k = 0; k < 7; ++k) Erase(*playing->Column(static_cast<Enums::CardPlayingEnums>(k)), card);
    if (auto* result = ResultCardsManager::Instance(e))
        for (int f = 0; f < 4; ++f) Erase(*result->Foundation(static_cast<Enums::ResultManager>(f)), card);
    if (auto* hiden = HidenCardsManager::Instance(e)) {
        Erase(hiden->cardsUsingLock, card);
        Erase(hiden->cardUsingUnlock, card);
    }
}

}  // namespace

void UndoSystem::RecordState(CardBehaviour* card, engine::Vec3 position, bool IsCardOnHint,
                             Enums::CardPlayingEnums holderPlay, Enums::ResultManager holderResult,
                             bool isCardUnlocked, bool IsOnShowerCard, int score, bool IsSameState) {
    if (!card) return;
    // The cap counts states: only a record that starts a state can push the oldest one out, so a
    // three-card draw or a long recycle at the cap still leaves MaximumRecord states to undo.
    const bool startsState = states.empty() || !IsSameState;
    // With 100 states kept, a joining record leaves all 100, while a starting one first drops the
    // oldest, leaving 99, and then adds its own. With no state to join, a record starts one
    // whatever it asks for.
    if (startsState) {
        // A MaximumRecord of 0 or less works as 1.
        while (!states.empty() && static_cast<int>(states.size()) >= std::max(1, MaximumRecord))
            states.pop_front();
        states.emplace_back();
    }
    // Taken anew each time, because the pointer from the last call may belong to an older state or
    // to one just dropped.
    history = &states.back();

    History h;
    h.card = card;
    h.data = card->GetProperties();
    h.HolderPlay = holderPlay;
    h.HolderResult = holderResult;
    h.IsCardOnHint = IsCardOnHint;
    h.IsOnShowerCard = IsOnShowerCard;
    h.Score = score;
    h.IsCardUnlock = isCardUnlocked;
    if (engine::GameObject* parent = card->gameObject().parent()) {
        const engine::Vec2 local = parent->transform().InverseTransformPoint(position.xy());
        h.position = engine::Vec3(local, position.z);
    } else {
        h.position = position;
    }
    // The followers are copied, so the history keeps them when the helper's temporary list
    // changes; an empty list leaves cardsFollow unset.
    if (auto* helper = HelperCardsManager::Instance(engine()); helper && !helper->cardsMemoryTemp.empty())
        h.cardsFollow = std::vector<engine::Ref<CardBehaviour>>(helper->cardsMemoryTemp.begin(),
                                                                helper->cardsMemoryTemp.end());
    history->push_back(std::move(h));
}

void UndoSystem::UndoState() {
    GameManager* gm = GameManager::Instance(engine());
    auto allowed = [&] {
        return gm && !gm->IsGameEnd() && gm->IsGameReady() && !states.empty() && !IsUndoing();
    };
    if (!allowed()) return;
    // A card still in flight lands first: its turn-up joins the state of the move that exposed it, and
    // no landing can run after the undo has put the piles back.
    if (auto* helper = HelperCardsManager::Instance(engine())) helper->CompleteAllMoves();
    if (!allowed()) return;  // the landing may have won the game
    // Set before the task starts. Only the end of Undo sets Playing again, so a task cut off by
    // StopUndo leaves the game in Waiting.
    gm->stateGame = Enums::StateGame::Waiting;
    undoHandle_ = StartCoroutine(Undo());
}

void UndoSystem::StopUndo() {
    if (undoHandle_.IsRunning()) StopCoroutine(undoHandle_);
}

void UndoSystem::OnDestroy() {
    StopUndo();
    Singleton<UndoSystem>::OnDestroy();
}

engine::Task UndoSystem::Undo() {
    engine::Engine& e = engine();
    if (!states.empty()) {
        // The task owns the state and has it off the deque before any pile changes; history then
        // moves to the state before it, or to null, so that it does not point at a removed entry.
        std::vector<History> state = std::move(states.back());
        states.pop_back();
        history = states.empty() ? nullptr : &states.back();

        auto* playing = PlayingCardsManager::Instance(e);
        auto* result = ResultCardsManager::Instance(e);
        auto* hiden = HidenCardsManager::Instance(e);
        auto* helper = HelperCardsManager::Instance(e);
        engine::GameObject* dragLayer = helper ? helper->GetTheTransformOfHolder() : nullptr;

        // Last record first, so each card returns to a table that looks as it did right after its
        // own move.
        for (auto it = state.rbegin(); it != state.rend(); ++it) {
            History& h = *it;
            CardBehaviour* card = h.card.Get();
            if (!card) continue;
            const bool fromHint =
                h.HolderPlay == Enums::CardPlayingEnums::None && h.HolderResult == Enums::ResultManager::None;
            if (fromHint) {
                // A record with neither a holder nor this flag moves no card; only the face, data
                // and score below are restored.
                if (h.IsCardOnHint && hiden) {
                    TakeOutOfEveryPile(e, card);
                    card->UpdateStateCard(Enums::CardBoard::CardHint);
                    hiden->AddTheNewCardsToHidenCards(card, h.IsOnShowerCard);
                }
            } else if (h.HolderPlay != Enums::CardPlayingEnums::None && playing) {
                const Enums::CardPlayingEnums column = h.HolderPlay;
                // The card and the run that lay on it go back together and are listed in the column at
                // once, so every card stays in exactly one pile while they fly.
                CardList run;
                if (h.cardsFollow)
                    for (auto& r : *h.cardsFollow)
                        if (r) run.push_back(r);
                // The card and its run are out of all the lists before the first target position
                // is asked for, and each later position is asked for with the previous card
                // already listed.
                TakeOutOfEveryPile(e, card);
                for (auto& r : run) TakeOutOfEveryPile(e, r.Get());
                card->UpdateStateCard(Enums::CardBoard::CardUse);
                if (dragLayer) card->gameObject().SetParent(dragLayer, true);
                // The run hangs on the card, so the single flight started below carries all of it.
                for (auto& r : run) r->gameObject().SetParent(&card->gameObject(), true);
                card->targetPositionCards = playing->GetLastPositionInHolder(column);
                playing->UpdateNewCardToHolder(card, column);
                for (auto& r : run) {
                    r->targetPositionCards = playing->GetLastPositionInHolder(column);
                    playing->UpdateNewCardToHolder(r.Get(), column);
                }
                engine::Ref<CardBehaviour> self(card);
                card->MovingToPosition(card->targetPositionCards, false, [self, run, column, ep = &e] {
                    CardBehaviour* c = self.Get();
                    auto* pcm = PlayingCardsManager::Instance(*ep);
                    if (!c || !pcm) return;
                    engine::GameObject* anchor = pcm->GetParrentOfCards(column);
                    if (!anchor) return;
                    c->gameObject().SetParent(anchor, true);
                    c->gameObject().SetAsLastSibling();
                    // Making each card the last sibling in run order keeps the stacking: the card,
                    // then its first follower, then the second.
                    for (auto& r : run) {
                        if (!r) continue;
                        r->gameObject().SetParent(anchor, true);
                        r->gameObject().SetAsLastSibling();
                        r->transform().SetPosition(r->targetPositionCards);
                    }
                });
                card->gameObject().SetAsLastSibling();
            } else if (h.HolderResult != Enums::ResultManager::None && result) {
                const Enums::ResultManager foundation = h.HolderResult;
                // A foundation record puts back one card; followers are not looked at here.
                TakeOutOfEveryPile(e, card);
                card->UpdateStateCard(Enums::CardBoard::CardUse);
                if (dragLayer) card->gameObject().SetParent(dragLayer, true);
                card->targetPositionCards = result->GetLastPositionInHolder(foundation);
                result->UpdateNewCardToHolder(card, foundation);
                engine::Ref<CardBehaviour> self(card);
                card->MovingToPosition(card->targetPositionCards, false, [self, foundation, ep = &e] {
                    CardBehaviour* c = self.Get();
                    auto* rcm = ResultCardsManager::Instance(*ep);
                    if (!c || !rcm) return;
                    if (engine::GameObject* anchor = rcm->GetHolderCards(foundation)) {
                        c->gameObject().SetParent(anchor, true);
                        c->gameObject().SetAsLastSibling();
                    }
                });
                card->gameObject().SetAsLastSibling();
            }
            // Reached by every record with a live card, whichever branch ran above.
            card->UnlockCard(h.IsCardUnlock);
            if (h.data && h.data != card->GetProperties()) card->UpdateDataCard(*h.data);
            // Because the records run backwards, the first record's score is written last: with
            // scores of 10 and then 15 recorded, the undo ends on 10.
            Contains::Score(e) = h.Score;
            if (auto* hud = HudSystem::Instance(e)) hud->UpdateScore(h.Score);
        }
    }
    co_await engine::WaitSeconds(kUndoSeconds);
    if (GameManager* gm = GameManager::Instance(e)) gm->stateGame = Enums::StateGame::Playing;
    // This extra frame keeps the task running after Playing is set, so IsUndoing still refuses
    // another undo until it has passed.
    co_await engine::WaitNextFrame();
}

}  // namespace Games::solitaire
