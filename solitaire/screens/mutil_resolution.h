#pragma once
// The orientation watcher: notices when the screen turns between portrait and landscape and has the
// game controller switch to that layout. A square screen counts as landscape.

#include "common/single_instance.h"
#include "solitaire/screens/register_system.h"

namespace Games::solitaire {

class MutilResolution : public RegisterSystem {
public:
    // The orientation last seen: true = portrait.
    bool IsPortrait = true;

    static MutilResolution* Instance(const engine::Engine& e);
    // Portrait now: narrower than tall.
    bool IsPortraitView() const;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    // Switches the layout once per orientation change; while the pointer is held (a card may be in
    // the player's hand) the switch waits for the release.
    void OnUpdate() override;

    void UpdatePortraitContents();
    void UpdateLandscapeContents();
};

}  // namespace Games::solitaire
