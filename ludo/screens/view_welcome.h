#pragma once
// The welcome view: board mode, the way into a match set-up, settings, and the solitaire game.

#include "ludo/screens/ui_pop_up_menu.h"
#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewWelcome : public UIView {
public:
    static constexpr const char* kSolitaireScene = "LoadingScreenSolitaire";
    static engine::Ref<ViewWelcome> instance;

    engine::Ref<UIPopUpMenu> VsComputerPopUp;
    engine::Ref<UIPopUpMenu> LocalModePopUp;
    engine::Ref<UIPopUpMenu> currentPopUp;

    void Awake() override {
        UIView::Awake();
        instance = engine::Ref<ViewWelcome>(this);
    }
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
