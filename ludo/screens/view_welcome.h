#pragma once
// The welcome view: board mode, the way into a match set-up, settings, and the solitaire game.

#include "common/single_instance.h"
#include "ludo/screens/ui_pop_up_menu.h"
#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewWelcome : public Games::SingleInstance<ViewWelcome, UIView> {
public:
    static constexpr const char* kSolitaireScene = "LoadingScreenSolitaire";

    engine::Ref<UIPopUpMenu> VsComputerPopUp;
    engine::Ref<UIPopUpMenu> LocalModePopUp;
    engine::Ref<UIPopUpMenu> currentPopUp;

    void Awake() override { SingleInstance::Awake(); }
    void OnEnable() override;
    void Show() override;
    void Hide() override { UIView::Hide(); }

    void ClassicModeTapped();
    void ReverseModeTapped();
    void SettingButtonClicked();
    void OpenSolitaireButtonClicked();
    void CloseButtonClicked();
};

}  // namespace Games::Ludo
