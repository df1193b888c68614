#pragma once
// The start sign of a match: blinks three times in 3 s; the start sound comes 0.45 s in.

#include "engine/task.h"
#include "engine/ui.h"

namespace Games::Ludo {

class GameStartUIAnimation : public engine::Component {
public:
    engine::Ref<engine::Image> gameStartImage;

    void Awake() override {
        gameStartImage = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
    }
    engine::Task GameStartAnimation();
    engine::Task PlayDelayedClip();
};

}  // namespace Games::Ludo
