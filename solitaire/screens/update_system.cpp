/*
 * Keeps three lists of components and calls each list's own hook on its entries from Update,
 * FixedUpdate and LateUpdate. The public register and remove functions pair a list with its
 * counter, and Register and Remove change the two together. Dispatch calls in order of
 * registration and allows the list to change meanwhile.
 */
#include "solitaire/screens/update_system.h"

#include <algorithm>

namespace Games::solitaire {

void UpdateSystem::Register(List& list, int& count, RegisterSystem* param) {
    if (!param) return;
    // A component listed twice would be called twice per pass, so a repeat is ignored.
    if (std::find(list.begin(), list.end(), param) != list.end()) return;
    list.emplace_back(param);
    ++count;
}

void UpdateSystem::Remove(List& list, int& count, RegisterSystem* param) {
    auto it = std::find(list.begin(), list.end(), param);
    // Removing an unlisted component changes nothing, so the counter drops only with a real
    // removal.
    if (!param || it == list.end()) return;
    list.erase(it);
    --count;
}

void UpdateSystem::Dispatch(List& list, void (RegisterSystem::*call)()) {
    if (list.empty()) return;
    // Entries may leave or join the list from inside their own call: walk the entries listed now.
    std::vector<RegisterSystem*> snapshot;
    snapshot.reserve(list.size());
    for (auto& r : list)
        if (RegisterSystem* s = r.Get()) snapshot.push_back(s);
    // With A, B and C listed, if A removes B and adds D, then B is skipped, C is called and D
    // waits for the next pass.
    for (size_t i = 0; i < snapshot.size(); ++i) {
        RegisterSystem* s = snapshot[i];
        // Still listed (and so still alive: a destroyed component has left every list on disabling).
        if (std::find(list.begin(), list.end(), s) == list.end()) continue;
        (s->*call)();
    }
}

void UpdateSystem::RegisterUpdate(RegisterSystem* param) { Register(OnUpdates, UpdateCount, param); }
void UpdateSystem::RegisterFixedUpdate(RegisterSystem* param) { Register(OnFixedUpdates, FixedCount, param); }
void UpdateSystem::RegisterLatedUpdate(RegisterSystem* param) { Register(OnLatedUpdates, LatedCount, param); }
void UpdateSystem::RemoveUpdate(RegisterSystem* param) { Remove(OnUpdates, UpdateCount, param); }
void UpdateSystem::RemoveFixedUpdate(RegisterSystem* param) { Remove(OnFixedUpdates, FixedCount, param); }
void UpdateSystem::RemoveLatedUpdate(RegisterSystem* param) { Remove(OnLatedUpdates, LatedCount, param); }

void UpdateSystem::Update() { Dispatch(OnUpdates, &RegisterSystem::OnUpdate); }
void UpdateSystem::FixedUpdate() { Dispatch(OnFixedUpdates, &RegisterSystem::OnFixedUpdate); }
void UpdateSystem::LateUpdate() { Dispatch(OnLatedUpdates, &RegisterSystem::OnLateUpdate); }

}  // namespace Games::solitaire
