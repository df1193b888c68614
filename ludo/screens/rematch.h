#pragma once
// "Play again": the same players, colours, names and board mode in a freshly loaded Ludo scene. The
// match is written down on an object that survives the reload and played again once the new scene's
// views have come up (their first frame hides them all); then the object goes.

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/task.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class Rematch : public engine::Component {
public:
    GameMode gameMode = GameMode::Classic;
    GameType gameType = GameType::VsComputer;
    int players = 2;
    // By slot: colour, whether the slot played, and its yard label.
    std::array<RegionType, 4> colours{RegionType::Red, RegionType::Green, RegionType::Blue,
                                      RegionType::Yellow};
    std::array<bool, 4> playing{};
    std::array<std::string, 4> names;

    // Writes down the match on the board now; false (and nothing kept) when there is none.
    static bool Capture(engine::Engine& engine);

    void Start() override;

private:
    engine::Task Replay();
    void Apply();
    int loadsAtCapture_ = 0;
};

}  // namespace Games::Ludo
