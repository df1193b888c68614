#include "ludo/screens/popup_exit.h"

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/view_exit.h"

namespace Games::Ludo {

namespace {
bool InMenu(const engine::Engine& e) {
    auto* gm = GameManager::instance(e);
    return !gm || gm->gameStatus == GameStatus::InMenu;
}
}  // namespace

void PopupExit::Show(bool animated) {
    if (auto* t = titleText.Get()) t->SetText(InMenu(engine()) ? "Quit" : "Exit");
    UIPopUpMenu::Show(animated);
}

void PopupExit::YesButtonClicked() {
    if (InMenu(engine())) {
        engine().Quit(0);
        return;
    }
    if (auto* ads = AdManager::instance(engine())) ads->HideBanner();
    engine().scenes().LoadScene(0);
}

void PopupExit::NoButtonClicked() {
    Hide(true);
    if (auto* v = ViewExit::instance(engine())) v->Hide();
}

}  // namespace Games::Ludo
