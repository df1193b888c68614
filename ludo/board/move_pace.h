#pragma once
// "Fast moves": a persisted choice, off by default, that shortens a token's steps, the pause before a
// turn passes and the computer's pauses together. Read on every use, so a change applies at once.

#include "engine/engine.h"

namespace Games::Ludo {

struct MovePace {
    static constexpr const char* kKey = "ludo.fastMoves";
    static constexpr float kFastFactor = 0.5f;

    static bool Fast(engine::Engine& e) { return e.settings().GetInt(kKey, 0) != 0; }
    // The factor on those durations: 1 at the normal pace.
    static float Factor(engine::Engine& e) { return Fast(e) ? kFastFactor : 1.f; }
};

}  // namespace Games::Ludo
