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
    const bool inMenu = InMenu(engine());
    if (auto* t = titleText.Get()) t->SetText(inMenu ? "Quit" : "Exit");
    if (auto* q = questionText.Get()) q->SetText(inMenu ? kMenuQuestion : kMatchQuestion);
    // The computers must not move on behind the question: the match holds at its next roll, pick
    // or step (the rest of the game, sounds and ads included, runs on).
    auto* gm = GameManager::instance(engine());
    if (gm && gm->gameStatus == GameStatus::InGameplay && !holdsMatch_) {
        gm->gameStatus = GameStatus::Paused;
        holdsMatch_ = true;
    }
    UIPopUpMenu::Show(animated);
}

void PopupExit::Hide(bool animated) {
    ReleaseMatch();
    UIPopUpMenu::Hide(animated);
}

void PopupExit::ReleaseMatch() {
    if (!holdsMatch_) return;
    holdsMatch_ = false;
    if (auto* gm = GameManager::instance(engine()); gm && gm->gameStatus == GameStatus::Paused)
        gm->gameStatus = GameStatus::InGameplay;
}

void PopupExit::YesButtonClicked() {
    if (InMenu(engine())) {
        engine().Quit(0);
        return;
    }
    holdsMatch_ = false;
    if (auto* ads = AdManager::instance(engine())) ads->HideBanner();
    engine().scenes().LoadScene(0);
}

void PopupExit::NoButtonClicked() {
    Hide(true);
    if (auto* v = ViewExit::instance(engine())) v->Hide();
}

}  // namespace Games::Ludo
