#pragma once
// The mode-selection popup: local match or against the computer; it stays open under the set-up popup.

#include "common/single_instance.h"
#include "ludo/screens/ui_pop_up_menu.h"

namespace Games::Ludo {

class PopupGameModeSelection : public Games::SingleInstance<PopupGameModeSelection, UIPopUpMenu> {
public:
    void Awake() override { SingleInstance::Awake(); }
    void LocalModeButtonClicked();
    void VsComputerButtonClicked();
    void BackTomenu() { Hide(false); }
};

}  // namespace Games::Ludo
