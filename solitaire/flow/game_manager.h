#pragma once
// The solitaire game state, the chosen mode and the creation of the 52 card objects.
//
// The card objects are made once, into the card pool, and reused by every later game: the set is made
// only while the pool holds fewer cards than a deck, so whichever of the game manager and the game
// controller starts first, the deck is made once and a deal is never destroyed.

#include "engine/object.h"
#include "solitaire/cards/card_data_properties.h"
#include "solitaire/cards/enums.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class GameManager : public Singleton<GameManager> {
public:
    Enums::StateGame stateGame = Enums::StateGame::None;
    // Reset at every game start; set once by the easy or hard button.
    Enums::ModeGame ModeGame = Enums::ModeGame::None;

    // Registers the instance and lets only one touch at a time reach the game.
    void Awake() override;
    // Without a card pool: logs "The game can not start!" and starts nothing. Otherwise the state
    // becomes Start (unless a game start already moved it on) and a missing card set is made.
    void Start() override;

    // Destroys the pooled cards and makes one card per record of the Default deck, in deck order;
    // empty records are skipped. Nothing happens without a pool or deck data.
    void InitCards();
    // Makes one card from the template, binds it to `data` and pools it; false (and nothing pooled)
    // when the template makes no card.
    bool InitCard(const engine::Prefab& cardTemplate, CardDataPtr data, Enums::CardBoard cardOnBoard);

    void UpdateState(Enums::StateGame state) { stateGame = state; }
    void InitStart() { stateGame = Enums::StateGame::Start; }
    Enums::StateGame GetStateGame() const { return stateGame; }
    // The player may act (drag, tap, stock, hint, undo) only while this holds.
    bool IsGameReady() const { return stateGame == Enums::StateGame::Playing; }
    bool IsGameEnd() const { return stateGame == Enums::StateGame::GameOver; }
};

}  // namespace Games::solitaire
