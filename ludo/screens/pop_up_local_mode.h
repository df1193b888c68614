#pragma once
// The local-game set-up popup. (First cut: the screens fill this in.)

#include "engine/object.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class PopUpLocalMode : public engine::Component {
public:
    static engine::Ref<PopUpLocalMode> instance;
    int noOfActivePlayers = 2;
    RegionType r1Color = RegionType::Blue;
    RegionType r2Color = RegionType::Red;
    RegionType r3Color = RegionType::Green;
    RegionType r4Color = RegionType::Yellow;
};

}  // namespace Games::Ludo
