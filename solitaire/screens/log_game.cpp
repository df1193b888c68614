/*
 * Passes messages to the engine's log at three levels, adding an object's path to an error when
 * one is given.
 */
#include "solitaire/screens/log_game.h"

#include <string>

namespace Games::solitaire {

void LogGame::DebugLog(engine::Engine& e, std::string_view message) { e.log().Info(message); }
void LogGame::DebugLogWarning(engine::Engine& e, std::string_view message) { e.log().Warning(message); }
void LogGame::DebugLogError(engine::Engine& e, std::string_view message) { e.log().Error(message); }
void LogGame::DebugLogError(engine::Engine& e, std::string_view message, const engine::GameObject* context) {
    if (!context) {
        e.log().Error(message);
        return;
    }
    // The copy into a string lets + join the parts: "Missing" is logged as "Missing (path)".
    e.log().Error(std::string(message) + " (" + context->Path() + ")");
}

}  // namespace Games::solitaire
