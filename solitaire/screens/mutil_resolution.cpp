#include "solitaire/screens/mutil_resolution.h"

#include "engine/engine.h"
#include "solitaire/flow/game_play.h"

namespace Games::solitaire {

MutilResolution* MutilResolution::Instance(const engine::Engine& e) {
    return e.instances().Get<MutilResolution>();
}

bool MutilResolution::IsPortraitView() const { return engine().screenWidth() < engine().screenHeight(); }

void MutilResolution::Awake() { engine().instances().Set<MutilResolution>(this); }

void MutilResolution::OnDestroy() { engine().instances().ClearIf<MutilResolution>(this); }

void MutilResolution::OnEnable() {
    RegisterSystem::OnEnable();
    IsPortrait = IsPortraitView();
}

void MutilResolution::OnUpdate() {
    // A card held by the finger would be re-laid into its column under the finger and the drag torn
    // apart: the table turns once the finger lets go.
    if (engine().input().PointerPressed()) return;
    const bool portrait = IsPortraitView();
    if (IsPortrait && !portrait) {
        IsPortrait = false;
        UpdateLandscapeContents();
    } else if (!IsPortrait && portrait) {
        IsPortrait = true;
        UpdatePortraitContents();
    }
}

void MutilResolution::UpdatePortraitContents() {
    if (auto* play = GamePlay::Instance(engine())) play->UpdatePortrait();
}

void MutilResolution::UpdateLandscapeContents() {
    if (auto* play = GamePlay::Instance(engine())) play->UpdateLandscape();
}

}  // namespace Games::solitaire
