#pragma once
// Base of the components that take their per-frame calls from the update registry instead of the
// engine: while enabled, a component is listed in every registry list whose flag is set.

#include "engine/object.h"

namespace Games::solitaire {

class RegisterSystem : public engine::Component {
public:
    bool IsRegisterUpdateSystem = true;
    bool IsRegisterFixedUpdateSystem = false;
    bool IsReigisterLateUpdateSystem = false;

    // Registers with the registry's instance (per-frame, fixed, late, as flagged). Subclasses that
    // override call the base first.
    void OnEnable() override;
    // Removes itself from the flagged lists; nothing when the registry is gone (a scene unloading).
    void OnDisable() override;

    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
};

}  // namespace Games::solitaire
