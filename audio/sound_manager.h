#pragma once
// The Ludo sound manager. (First cut: the audio work fills this in.)

#include "engine/object.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class SoundManager : public engine::Component {
public:
    enum class PoolType { UI = 0, Music = 1, Game = 2 };
    static engine::Ref<SoundManager> instance;
    void Play(PoolType pool, SoundType type, bool onlyAllowOneInstance = false, float pitch = 1.0f) {
        (void)pool, (void)type, (void)onlyAllowOneInstance, (void)pitch;
    }
};

}  // namespace Games::Ludo
