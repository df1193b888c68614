#pragma once
// Log functions writing to the engine's log at the information, warning and error levels.

#include <string_view>

#include "engine/engine.h"

namespace Games::solitaire {

class LogGame {
public:
    LogGame() = delete;
    static void DebugLog(engine::Engine& e, std::string_view message);
    static void DebugLogWarning(engine::Engine& e, std::string_view message);
    static void DebugLogError(engine::Engine& e, std::string_view message);
    // With the object concerned: its path is written after the message.
    static void DebugLogError(engine::Engine& e, std::string_view message, const engine::GameObject* context);
};

}  // namespace Games::solitaire
