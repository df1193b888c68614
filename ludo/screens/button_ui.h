#pragma once
// The click sound of a button.

#include "audio/sound_manager.h"
#include "engine/object.h"

namespace Games::Ludo {

class ButtonUI : public engine::Component {
public:
    void ButtonClick() {
        if (auto* sm = SoundManager::instance(engine()))
            sm->Play(SoundManager::PoolType::UI, SoundType::ButtonClick);
    }
};

}  // namespace Games::Ludo
