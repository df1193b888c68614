#pragma once
// Swaps a selection button's picture between its enabled and disabled looks.

#include "engine/sprite.h"
#include "engine/ui.h"

namespace Games::Ludo {

class PlayerSelectionButtonUI : public engine::Component {
public:
    engine::SpritePtr enabledSprite;
    engine::SpritePtr disabledSprite;
    engine::Ref<engine::Image> image;

    void Awake() override { image = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>()); }
    void SetImage(bool isEnabled) {
        if (auto* i = image.Get()) i->SetSprite(isEnabled ? enabledSprite : disabledSprite);
    }
};

}  // namespace Games::Ludo
