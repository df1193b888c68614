/*
 * Turns the chosen mode into the game type on the GameManager, loads the game and opens the
 * matching set-up popup. The type is set before LoadGame in both handlers.
 */
#include "ludo/screens/popup_game_mode_selection.h"

#include "ludo/match/game_manager.h"
#include "ludo/screens/view_welcome.h"

namespace Games::Ludo {

void PopupGameModeSelection::LocalModeButtonClicked() {
    auto* gm = GameManager::instance(engine());
    if (gm) gm->currentGameType = GameType::LocalMode;
    auto* welcome = ViewWelcome::instance(engine());
    if (welcome && welcome->LocalModePopUp) welcome->LocalModePopUp->Show(true);
    if (gm) gm->LoadGame();
    // Assigned even if that popup is missing, so currentPopUp does not go on pointing at an
    // earlier one.
    if (welcome) welcome->currentPopUp = welcome->LocalModePopUp;
}

void PopupGameModeSelection::VsComputerButtonClicked() {
    auto* gm = GameManager::instance(engine());
    if (gm) {
        gm->currentGameType = GameType::VsComputer;
        gm->LoadGame();
    }
    auto* welcome = ViewWelcome::instance(engine());
    if (welcome && welcome->VsComputerPopUp) welcome->VsComputerPopUp->Show(true);
    if (welcome) welcome->currentPopUp = welcome->VsComputerPopUp;
}

}  // namespace Games::Ludo
