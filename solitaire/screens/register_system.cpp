/*
 * Enters an enabled component in the update registry's flagged lists and takes it out again on
 * disabling.
 */
#include "solitaire/screens/register_system.h"

#include "solitaire/screens/update_system.h"

namespace Games::solitaire {

void RegisterSystem::OnEnable() {
    UpdateSystem* reg = UpdateSystem::Instance(engine());
    if (!reg) return;
    if (IsRegisterUpdateSystem) reg->RegisterUpdate(this);
    if (IsRegisterFixedUpdateSystem) reg->RegisterFixedUpdate(this);
    if (IsReigisterLateUpdateSystem) reg->RegisterLatedUpdate(this);
}

// The flags are read again here, so they must not change while enabled: one cleared meanwhile
// would leave the component listed.
void RegisterSystem::OnDisable() {
    UpdateSystem* reg = UpdateSystem::Instance(engine());
    if (!reg) return;
    if (IsRegisterUpdateSystem) reg->RemoveUpdate(this);
    if (IsRegisterFixedUpdateSystem) reg->RemoveFixedUpdate(this);
    if (IsReigisterLateUpdateSystem) reg->RemoveLatedUpdate(this);
}

}  // namespace Games::solitaire
