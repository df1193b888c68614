#pragma once
// The computer opponent as a region sees it: the region it plays and the task of one roll. The board
// starts that task when a computer region rolls again; the opponent itself lies above the board.

#include "engine/object.h"
#include "engine/task.h"

namespace Games::Ludo {

class Region;

class ComputerOpponent : public engine::Component {
public:
    // The region whose turns this component plays; set when a vs-computer match is configured.
    engine::Ref<Region> currentRegion;

    // One roll of currentRegion, run as a frame task on this component.
    virtual engine::Task RollDice() = 0;
};

}  // namespace Games::Ludo
