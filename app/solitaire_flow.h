#pragma once
// The solitaire game flow's part of the playing scene: the game manager, the game controller, the undo
// history, the hint display and the clock. Build it after the table (its hint image goes above the
// table's drag layer) and before the screens, which wire the controller's layout roots and blur.

#include "engine/engine.h"

namespace app {

namespace solitaire_flow_paths {
inline constexpr const char* kGameManager = "GameManager";
inline constexpr const char* kGamePlay = "GamePlay";
inline constexpr const char* kUndoSystem = "UndoSystem";
inline constexpr const char* kTimeSystem = "TimeSystem";
inline constexpr const char* kHintCards = "HintCards";
}  // namespace solitaire_flow_paths

// The game manager is created before the controller, so it is woken and started first.
void BuildSolitaireFlow(engine::Engine& e);

// A scene of the table and the flow alone ("SolitaireRulesTest"), for the rules players and tests.
void RegisterSolitaireRulesScene(engine::Engine& e);
inline constexpr const char* kSolitaireRulesScene = "SolitaireRulesTest";

}  // namespace app
