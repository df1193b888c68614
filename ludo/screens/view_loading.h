#pragma once
// The loading view: the base show and hide; nothing in the game shows it.

#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewLoading : public UIView {
public:
    static engine::Ref<ViewLoading> instance;
    void Awake() override {
        UIView::Awake();
        instance = engine::Ref<ViewLoading>(this);
    }
};

}  // namespace Games::Ludo
