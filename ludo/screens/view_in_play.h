#pragma once
// The in-play view around the board. (First cut: the screens fill this in.)

#include "engine/object.h"

namespace Games::Ludo {

class ViewInPlay : public engine::Component {
public:
    static engine::Ref<ViewInPlay> instance;
    // Starts the blinking start sign of a match.
    void AnimateGameStartSymbol() {}
};

}  // namespace Games::Ludo
