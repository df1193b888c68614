#include "ludo/screens/view_exit.h"

#include "ludo/screens/popup_exit.h"
#include "ludo/screens/view_advertisement.h"
#include "ludo/screens/view_loading.h"

namespace Games::Ludo {

void ViewExit::Show() {
    UIView::Show();
    if (auto* p = PopupExit::instance(engine())) p->Show(true);
}

void ViewExit::Hide() {
    UIView::Hide();
    if (auto* p = PopupExit::instance(engine())) p->Hide(true);
}

}  // namespace Games::Ludo
