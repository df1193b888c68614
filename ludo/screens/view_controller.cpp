/*
 * Hides the wired views on the first frame, then makes one current; each later change hides the
 * current view before showing the next.
 */
#include "ludo/screens/view_controller.h"

namespace Games::Ludo {

void ViewController::Start() {
    for (auto* v :
         {viewLoading.Get(), viewInPlay.Get(), viewWelcome.Get(), viewExit.Get(), viewAdvertisement.Get()})
        if (v) v->Hide();
    ChangeView(debugView ? debugView.Get() : viewWelcome.Get());
}

// A null target leaves no view current.
void ViewController::ChangeView(UIView* targetView) {
    if (auto* current = currentView.Get()) current->Hide();
    currentView = engine::Ref<UIView>(targetView);
    if (targetView) targetView->Show();
}

}  // namespace Games::Ludo
