/*
 * Relays the screens' load, unload and start requests to the board and turn controller, skipping
 * absent ones, and announces the back key to the engine's listeners.
 */
#include "ludo/match/game_manager.h"

#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/match/board_manager.h"

namespace Games::Ludo {

void GameManager::Awake() { SingleInstance::Awake(); }

GameManager::BackKeyDelegate& GameManager::BackKeyPressed(engine::Engine& e) {
    return e.instances().Shared<BackKeyDelegate>();
}

void GameManager::Update() {
    if (engine().input().GetBackKeyDown()) BackKeyPressed(engine()).Invoke();
}

void GameManager::LoadGame() {
    if (BoardManager::instance(engine())) BoardManager::instance(engine())->SetMode();
}

void GameManager::UnloadGame() {
    if (BoardManager::instance(engine())) BoardManager::instance(engine())->ClearMode();
}

// Needs an earlier LoadGame with currentGameType already set, since PlayMatch only invokes the
// start that SetMode bound.
void GameManager::StartGame() {
    if (Board::instance(engine())) Board::instance(engine())->PrepareBoard();
    if (BoardManager::instance(engine())) BoardManager::instance(engine())->PlayMatch();
}

}  // namespace Games::Ludo
