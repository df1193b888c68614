#pragma once
// The loading scene's starter: opens the playing scene behind the loading screen's progress display.

#include "engine/object.h"

namespace Games::solitaire {

class GameInit : public engine::Component {
public:
    // Asks the loading screen to load "PlayingScreenSolitaire" with fading and the progress display.
    // Without a loading screen nothing happens.
    void Start() override;
};

}  // namespace Games::solitaire
