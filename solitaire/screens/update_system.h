#pragma once
// The frame-update registry: one engine callback per kind (per frame, fixed interval, late) serves
// every registered component, in the order in which they registered.
//
// A dispatch calls the entries listed when it began, each once, skipping any that left the list before
// its turn. So an entry that removes itself (or another) never makes the loop skip its neighbour, one
// that removes and re-registers itself in its own call is not called twice, and one registered during
// the dispatch is first called on the next one.

#include <vector>

#include "engine/object.h"
#include "solitaire/screens/register_system.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class UpdateSystem : public Singleton<UpdateSystem> {
public:
    std::vector<engine::Ref<RegisterSystem>> OnUpdates;
    std::vector<engine::Ref<RegisterSystem>> OnFixedUpdates;
    std::vector<engine::Ref<RegisterSystem>> OnLatedUpdates;
    int UpdateCount = 0;
    int FixedCount = 0;
    int LatedCount = 0;

    // Appends param unless it is already listed.
    void RegisterUpdate(RegisterSystem* param);
    void RegisterFixedUpdate(RegisterSystem* param);
    void RegisterLatedUpdate(RegisterSystem* param);
    // Removes param if listed (later entries move up); otherwise nothing.
    void RemoveUpdate(RegisterSystem* param);
    void RemoveFixedUpdate(RegisterSystem* param);
    void RemoveLatedUpdate(RegisterSystem* param);

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    using List = std::vector<engine::Ref<RegisterSystem>>;
    static void Register(List& list, int& count, RegisterSystem* param);
    static void Remove(List& list, int& count, RegisterSystem* param);
    static void Dispatch(List& list, void (RegisterSystem::*call)());
};

}  // namespace Games::solitaire
