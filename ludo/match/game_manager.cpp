#include "ludo/match/game_manager.h"

#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/match/board_manager.h"
#include "ludo/screens/pop_up_settings.h"
#include "ludo/screens/view_exit.h"

namespace Games::Ludo {

void GameManager::Awake() { SingleInstance::Awake(); }

void GameManager::Update() {
    if (!engine().input().GetBackKeyDown()) return;
    // Back acts on what the player sees: the settings popup lies over the exit popup, so it closes
    // (taking the exit popup with it) instead of raising the exit popup unseen beneath it.
    if (auto* settings = PopUpSettings::instance(engine()); settings && settings->isVisible) {
        settings->BackButton();
        return;
    }
    if (ViewExit::instance(engine())) ViewExit::instance(engine())->Show();
}

void GameManager::LoadGame() {
    if (BoardManager::instance(engine())) BoardManager::instance(engine())->SetMode();
}

void GameManager::UnloadGame() {
    if (BoardManager::instance(engine())) BoardManager::instance(engine())->ClearMode();
}

void GameManager::StartGame() {
    if (Board::instance(engine())) Board::instance(engine())->PrepareBoard();
    if (BoardManager::instance(engine())) BoardManager::instance(engine())->PlayMatch();
}

}  // namespace Games::Ludo
