#pragma once
// The game-over popup. (First cut: the screens fill this in.)

#include "engine/object.h"

namespace Games::Ludo {

class PopUpGameOver : public engine::Component {
public:
    static engine::Ref<PopUpGameOver> instance;
    void Show(bool animated) { (void)animated; }
};

}  // namespace Games::Ludo
