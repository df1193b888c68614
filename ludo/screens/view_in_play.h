#pragma once
// The in-play view around the board, with the start sign of a match.

#include "ludo/screens/game_start_ui_animation.h"
#include "ludo/screens/ui_view.h"

namespace Games::Ludo {

class ViewInPlay : public UIView {
public:
    static engine::Ref<ViewInPlay> instance;
    engine::Ref<GameStartUIAnimation> gamestarted;

    void Awake() override {
        UIView::Awake();
        instance = engine::Ref<ViewInPlay>(this);
    }
    // Starts the blinking start sign of a match.
    void AnimateGameStartSymbol();
};

}  // namespace Games::Ludo
