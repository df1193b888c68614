#pragma once
// The exit view, shown by the back key and by the settings popup: showing it shows the exit popup.

#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewExit : public UIView {
public:
    static engine::Ref<ViewExit> instance;
    void Awake() override {
        UIView::Awake();
        instance = engine::Ref<ViewExit>(this);
    }
    void Show() override;
    void Hide() override;
};

}  // namespace Games::Ludo
