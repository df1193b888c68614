#pragma once
// The mode-selection popup: local match or against the computer; it stays open under the set-up popup.

#include "ludo/screens/ui_pop_up_menu.h"

namespace Games::Ludo {

class PopupGameModeSelection : public UIPopUpMenu {
public:
    static engine::Ref<PopupGameModeSelection> instance;
    void Awake() override {
        UIPopUpMenu::Awake();
        instance = engine::Ref<PopupGameModeSelection>(this);
    }
    void LocalModeButtonClicked();
    void VsComputerButtonClicked();
    void BackTomenu() { Hide(false); }
};

}  // namespace Games::Ludo
