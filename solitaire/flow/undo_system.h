#pragma once
// The undo history of one solitaire game.
//
// Every card move is recorded just before it is made. Records are grouped into states: one state is
// one user action (a move and the automatic turn-up of the card it uncovered, the three cards of one
// stock tap, the whole waste put back into the stock), and one undo takes back one whole state, cards
// flying back to their piles, faces and score restored. At most MaximumRecord states are kept; starting
// a state beyond that drops the oldest one.
//
// Callers (the card moves, the stock tap, the automatic turn-up):
//   if (auto* undo = UndoSystem::Instance(engine()))
//       undo->RecordState(card, card->targetPositionCards, /*IsCardOnHint=*/false, column, foundation,
//                         card->IsUnlocked(), /*IsOnShowerCard=*/false, Contains::Score,
//                         /*IsSameState=*/false);
// IsSameState = true joins the newest state (the first record of an action passes false).

#include <deque>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "solitaire/cards/enums.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class CardBehaviour;
class CardProperties;

// One card's move, as it was just before the move.
struct History {
    engine::Ref<CardBehaviour> card;
    // The card's own properties record (not a copy); owned by the card.
    CardProperties* data = nullptr;
    Enums::CardPlayingEnums HolderPlay = Enums::CardPlayingEnums::None;
    Enums::ResultManager HolderResult = Enums::ResultManager::None;
    bool IsCardOnHint = false;    // came from the stock or the waste
    bool IsOnShowerCard = false;  // came from the waste (rather than the stock)
    int Score = 0;                // the score just before the move
    bool IsCardUnlock = false;    // face up before the move
    engine::Vec3 position;        // local to the card's parent at recording time
    // The cards that lay on it and moved with it; none when it carried nothing.
    std::optional<std::vector<engine::Ref<CardBehaviour>>> cardsFollow;
};

class UndoSystem : public Singleton<UndoSystem> {
public:
    static constexpr int kMaximumRecord = 100;

    // The state being recorded (the last of `states`); null before the first record.
    std::vector<History>* history = nullptr;
    // Recorded states, oldest first.
    std::deque<std::vector<History>> states;
    int MaximumRecord = kMaximumRecord;

    // Records one card before it moves. A record with IsSameState false (or the first record of the
    // game) starts a new state; when MaximumRecord states are already kept, the oldest is dropped
    // first, so exactly MaximumRecord states stay available. A null card records nothing.
    void RecordState(CardBehaviour* card, engine::Vec3 position, bool IsCardOnHint,
                     Enums::CardPlayingEnums holderPlay, Enums::ResultManager holderResult,
                     bool isCardUnlocked, bool IsOnShowerCard = false, int score = 0,
                     bool IsSameState = false);

    // Takes back the newest state, if a game is being played and something is recorded: the game
    // waits (no player action) until the cards are back, 0.6 s later. Does nothing otherwise.
    void UndoState();

    // The frame task that reverses one state (started by UndoState).
    engine::Task Undo();

    // Stops a running undo (the game is being torn down); the state is left as it is.
    void StopUndo();
    bool IsUndoing() const { return undoHandle_.IsRunning(); }

    int StateCount() const { return static_cast<int>(states.size()); }

    void OnDestroy() override;

private:
    engine::TaskHandle undoHandle_;
};

}  // namespace Games::solitaire
