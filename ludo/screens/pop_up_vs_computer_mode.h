#pragma once
// The vs-computer set-up popup. (First cut: the screens fill this in.)

#include "engine/object.h"

namespace Games::Ludo {

class PopUpVsComputerMode : public engine::Component {
public:
    static engine::Ref<PopUpVsComputerMode> instance;
    int selectedColor = 0;
    int noOfActivePlayers = 2;
};

}  // namespace Games::Ludo
