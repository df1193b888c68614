#include "ludo/match/game_manager.h"

#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/match/board_manager.h"
#include "ludo/screens/view_exit.h"

namespace Games::Ludo {

engine::Ref<GameManager> GameManager::instance;

void GameManager::Awake() { instance = this; }

void GameManager::Update() {
    if (engine().input().GetBackKeyDown() && ViewExit::instance) ViewExit::instance->Show();
}

void GameManager::LoadGame() {
    if (BoardManager::instance) BoardManager::instance->SetMode();
}

void GameManager::UnloadGame() {
    if (BoardManager::instance) BoardManager::instance->ClearMode();
}

void GameManager::StartGame() {
    if (Board::instance) Board::instance->PrepareBoard();
    if (BoardManager::instance) BoardManager::instance->PlayMatch();
}

}  // namespace Games::Ludo
