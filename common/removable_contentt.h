#pragma once
// The keeper of the objects that live across the solitaire scenes and must go when the player returns
// to Ludo (the loading screen, the card pool, ...).
//
// It is its engine's instance from the moment it wakes, so a command in the keeper's first frame finds
// it, and it is persistent: a keeper in a scene entered again while one lives removes itself and hands
// its list to the one that serves.

#include <vector>

#include "common/single_instance.h"
#include "engine/object.h"

namespace Games {

class RemovableContentt : public SingleInstance<RemovableContentt> {
public:
    RemovableContentt() { IsPersistence = true; }

    // The objects to destroy on leaving, in order; filled by the scene.
    std::vector<engine::Ref<engine::GameObject>> remoavableList;

    static RemovableContentt* instance(const engine::Engine& e) { return Instance(e); }

    void Awake() override;
    // Destroys every listed object that still exists, in list order, then the keeper's own object.
    void RemoveList();
};

}  // namespace Games
