#pragma once
// The scene "Ludo 1" (build index 0): the five views, the six popups, the board, the sound pools and
// the ad manager, laid out on 1080x1920 reference canvases for portrait phones and landscape windows.

#include "engine/engine.h"

namespace app {

inline constexpr const char* kLudoScene = "Ludo 1";

void RegisterLudoScene(engine::Engine& engine);

}  // namespace app
