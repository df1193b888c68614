#pragma once
// The exit view, shown by the back key and by the settings popup: showing it shows the exit popup.

#include "common/single_instance.h"
#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewExit : public Games::SingleInstance<ViewExit, UIView> {
public:
    void Awake() override { SingleInstance::Awake(); }
    void Show() override;
    void Hide() override;
};

}  // namespace Games::Ludo
