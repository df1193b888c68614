#pragma once
// The crown a region shows when all its tokens are home, with its finishing place.

#include "engine/object.h"
#include "engine/ui.h"

namespace Games::Ludo {

class WinnerCrown : public engine::Component {
public:
    engine::Ref<engine::FadeGroup> canvasGroup;
    engine::Ref<engine::Text> number;

    void Awake() override { SetCanvasGroup(false); }
    // Shown: opaque, interactable, blocks touches. Hidden: transparent and lets touches through.
    void SetCanvasGroup(bool isEnabled) {
        if (canvasGroup) canvasGroup->SetShown(isEnabled);
    }
    bool IsShown() const { return canvasGroup && canvasGroup->alpha() > 0; }
};

}  // namespace Games::Ludo
