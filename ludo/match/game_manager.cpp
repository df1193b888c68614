#include "ludo/match/game_manager.h"

#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/match/board_manager.h"
#include "ludo/screens/pop_up_settings.h"
#include "ludo/screens/view_exit.h"

namespace Games::Ludo {

engine::Ref<GameManager> GameManager::instance;

void GameManager::Awake() { instance = this; }

void GameManager::Update() {
    if (!engine().input().GetBackKeyDown()) return;
    // Back acts on what the player sees: the settings popup lies over the exit popup, so it closes
    // (taking the exit popup with it) instead of raising the exit popup unseen beneath it.
    if (auto* settings = PopUpSettings::instance.Get(); settings && settings->isVisible) {
        settings->BackButton();
        return;
    }
    if (ViewExit::instance) ViewExit::instance->Show();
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
