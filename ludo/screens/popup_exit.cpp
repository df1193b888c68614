#include "ludo/screens/popup_exit.h"

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/view_exit.h"

namespace Games::Ludo {

engine::Ref<PopupExit> PopupExit::instance;

namespace {
bool InMenu() {
    auto* gm = GameManager::instance.Get();
    return !gm || gm->gameStatus == GameStatus::InMenu;
}
}  // namespace

void PopupExit::Show(bool animated) {
    if (auto* t = titleText.Get()) t->SetText(InMenu() ? "Quit" : "Exit");
    UIPopUpMenu::Show(animated);
}

void PopupExit::YesButtonClicked() {
    if (InMenu()) {
        engine().Quit(0);
        return;
    }
    if (auto* ads = AdManager::instance.Get()) ads->HideBanner();
    engine().scenes().LoadScene(0);
}

void PopupExit::NoButtonClicked() {
    Hide(true);
    if (auto* v = ViewExit::instance.Get()) v->Hide();
}

}  // namespace Games::Ludo
