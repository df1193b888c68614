#include "ludo/screens/view_exit.h"

#include "ludo/match/game_manager.h"
#include "ludo/screens/pop_up_settings.h"
#include "ludo/screens/popup_exit.h"
#include "ludo/screens/view_advertisement.h"
#include "ludo/screens/view_loading.h"

namespace Games::Ludo {

void ViewExit::Awake() {
    SingleInstance::Awake();
    GameManager::BackKeyPressed(engine()).Add<&ViewExit::BackKeyPressed>(*this);
}

void ViewExit::BackKeyPressed() {
    if (!IsTheInstance()) return;
    // The settings popup lies over the exit popup, so it closes (taking the exit popup with it) instead
    // of raising the exit popup unseen beneath it.
    if (auto* settings = PopUpSettings::instance(engine()); settings && settings->isVisible) {
        settings->BackButton();
        return;
    }
    Show();
}

void ViewExit::Show() {
    UIView::Show();
    if (auto* p = PopupExit::instance(engine())) p->Show(true);
}

void ViewExit::Hide() {
    UIView::Hide();
    if (auto* p = PopupExit::instance(engine())) p->Hide(true);
}

}  // namespace Games::Ludo
