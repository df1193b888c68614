#pragma once
// The exit popup: asks before leaving. Its title and its yes button depend on whether a match is on.

#include "common/single_instance.h"
#include "engine/ui.h"
#include "ludo/screens/ui_pop_up_menu.h"

namespace Games::Ludo {

class PopupExit : public Games::SingleInstance<PopupExit, UIPopUpMenu> {
public:
    engine::Ref<engine::Text> titleText;

    void Awake() override { SingleInstance::Awake(); }
    using UIPopUpMenu::Show;
    void Show(bool animated) override;
    void Hide(bool animated) override { UIPopUpMenu::Hide(animated); }
    void YesButtonClicked();
    void NoButtonClicked();
};

}  // namespace Games::Ludo
