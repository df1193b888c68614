#include "ludo/screens/view_exit.h"

#include "ludo/screens/popup_exit.h"
#include "ludo/screens/view_advertisement.h"
#include "ludo/screens/view_loading.h"

namespace Games::Ludo {

engine::Ref<ViewExit> ViewExit::instance;
engine::Ref<ViewLoading> ViewLoading::instance;
engine::Ref<ViewAdvertisement> ViewAdvertisement::instance;

void ViewExit::Show() {
    UIView::Show();
    if (auto* p = PopupExit::instance.Get()) p->Show(true);
}

void ViewExit::Hide() {
    UIView::Hide();
    if (auto* p = PopupExit::instance.Get()) p->Hide(true);
}

}  // namespace Games::Ludo
