#pragma once
// One row of the game-over list: the player's token colour, name and a winner or loser mark.

#include "engine/ui.h"

namespace Games::Ludo {

class WinnerUI : public engine::Component {
public:
    engine::Ref<engine::FadeGroup> canvasGroup;
    engine::Ref<engine::Image> token;
    engine::Ref<engine::Text> winnerName;
    engine::Ref<engine::Image> sybolIndicator;

    void SetShown(bool shown) {
        if (auto* g = canvasGroup.Get()) g->SetAlpha(shown ? 1.f : 0.f);
    }
    bool IsShown() const { return canvasGroup && canvasGroup->alpha() > 0; }
};

}  // namespace Games::Ludo
