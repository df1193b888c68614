#pragma once
// The exit view, shown by the back key and by the settings popup: showing it shows the exit popup.

#include "common/single_instance.h"
#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewExit : public Games::SingleInstance<ViewExit, UIView> {
public:
    // Also answers the game manager's back key.
    void Awake() override;
    void Show() override;
    void Hide() override;
    // Back acts on what the player sees: an open settings popup closes, otherwise the view shows.
    void BackKeyPressed();
};

}  // namespace Games::Ludo
