/*
 * Handles the buttons of the welcome view. A mode button stores the mode on the board and then
 * opens the mode selection popup, so the mode is already set while the player chooses there.
 * Managers and popups are looked up at each tap, and one that is absent is skipped.
 */
#include "ludo/screens/view_welcome.h"

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/pop_up_settings.h"
#include "ludo/screens/popup_game_mode_selection.h"

namespace Games::Ludo {

void ViewWelcome::OnEnable() {
    if (auto* ads = AdManager::instance(engine())) ads->RequestInterstitial();
}

void ViewWelcome::Show() {
    UIView::Show();
    // Hidden without animation, so neither set-up popup is seen when the welcome view comes back.
    if (auto* p = VsComputerPopUp.Get()) p->Hide(false);
    if (auto* p = LocalModePopUp.Get()) p->Hide(false);
}

void ViewWelcome::ClassicModeTapped() {
    if (auto* b = Board::instance(engine())) b->gameMode = GameMode::Classic;
    if (auto* p = PopupGameModeSelection::instance(engine())) p->Show(true);
}

void ViewWelcome::ReverseModeTapped() {
    if (auto* b = Board::instance(engine())) b->gameMode = GameMode::Reverse;
    if (auto* p = PopupGameModeSelection::instance(engine())) p->Show(true);
}

void ViewWelcome::SettingButtonClicked() {
    if (auto* p = PopUpSettings::instance(engine())) p->Show(true);
}

void ViewWelcome::OpenSolitaireButtonClicked() {
    // Until the solitaire scenes are part of the build the welcome view stays usable.
    if (!engine().scenes().Exists(kSolitaireScene)) {
        engine().scenes().LoadScene(kSolitaireScene);  // logs that the scene does not exist
        return;
    }
    // The view is hidden just when the scene exists; otherwise the player would be left with no
    // view.
    Hide();
    engine().scenes().LoadScene(kSolitaireScene);
}

void ViewWelcome::CloseButtonClicked() {
    if (auto* ads = AdManager::instance(engine())) ads->HideBanner();
    if (auto* p = currentPopUp.Get()) p->Hide(true);
    if (auto* gm = GameManager::instance(engine())) gm->UnloadGame();
}

}  // namespace Games::Ludo
