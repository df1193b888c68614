#pragma once
// The Ludo board as scene content: every tile, yard, home, die, highlight, crown and token template,
// wired into the board's regions. Canvas units on a 1080x1920 reference canvas.

#include "engine/engine.h"
#include "ludo/board/board.h"

namespace app {

// Builds the board under `parent` (a UI object on a canvas), centred in it, 1020 units square.
Games::Ludo::Board& BuildLudoBoard(engine::Engine& engine, engine::GameObject& parent);

// Registers "LudoBoardTest" (build index 10): a camera, a canvas with the board, the turn controller and
// the game manager, and the set-up fields the match start reads. For rules tests and autoplays.
void RegisterLudoRulesScene(engine::Engine& engine);

}  // namespace app
