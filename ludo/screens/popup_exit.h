#pragma once
// The exit popup: asks before leaving. Its title and its yes button depend on whether a match is on.

#include "engine/ui.h"
#include "ludo/screens/ui_pop_up_menu.h"

namespace Games::Ludo {

class PopupExit : public UIPopUpMenu {
public:
    static engine::Ref<PopupExit> instance;
    engine::Ref<engine::Text> titleText;

    void Awake() override {
        UIPopUpMenu::Awake();
        instance = engine::Ref<PopupExit>(this);
    }
    using UIPopUpMenu::Show;
    void Show(bool animated) override;
    void Hide(bool animated) override { UIPopUpMenu::Hide(animated); }
    void YesButtonClicked();
    void NoButtonClicked();
};

}  // namespace Games::Ludo
