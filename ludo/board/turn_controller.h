#pragma once
// What a region's end of turn needs of the turn controller that runs the match: the turn rotation, the
// winners list and the ring of playing regions, and whether play is held. The board knows it only
// through this base; the turn controller derives from it and registers with its engine when it wakes.

#include "engine/callback_list.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace Games::Ludo {

class Region;

class TurnController : public engine::Component {
public:
    // The turn rotation of the bound game type; invoked at the end of a turn.
    engine::CallbackList<> NextTurn;

    // The engine's turn controller, or nullptr.
    static TurnController* Of(const engine::Engine& e) { return e.instances().Get<TurnController>(); }
    // True while play is held (the exit question is open over a match): no token takes its next step
    // and the computer neither rolls nor picks. False without a turn controller.
    static bool Held(const engine::Engine& e) {
        const TurnController* t = Of(e);
        return t && t->MatchHeld();
    }

    // Appends the region to the winners list.
    virtual void AddNameToWinningList(Region& region) = 0;
    // Takes the current (just finished) region out of the ring; true when that ended the match.
    virtual bool RemoveRegion() = 0;
    virtual bool MatchHeld() const = 0;

    void Awake() override { engine().instances().Set<TurnController>(this); }
    void OnDestroy() override { engine().instances().ClearIf<TurnController>(this); }
};

}  // namespace Games::Ludo
