#pragma once
// The in-play view around the board, with the start sign of a match.

#include "common/single_instance.h"
#include "ludo/screens/game_start_ui_animation.h"
#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewInPlay : public Games::SingleInstance<ViewInPlay, UIView> {
public:
    engine::Ref<GameStartUIAnimation> gamestarted;

    // Also joins the turn controller's match start, which shows the start sign.
    void Awake() override;
    // Starts the blinking start sign of a match.
    void AnimateGameStartSymbol();
};

}  // namespace Games::Ludo
