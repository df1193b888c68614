#pragma once
// One pool of ready-made audio players, the children of the pool's object.

#include <vector>

#include "audio/sound.h"
#include "audio/sound_type.h"
#include "engine/object.h"

namespace Games::Ludo {

class SoundPool : public engine::Component {
public:
    // The players found among the children when the pool was created, in child order.
    std::vector<engine::Ref<Sound>> soundLibrary;
    // The free list: players available for a request. A player is in it at most once.
    std::vector<engine::Ref<Sound>> pool;

    // Collects the library and fills the free list, making numberToPool - 1 copies of each player.
    void Awake() override;

    // Hands out a free player of the type (removed from the free list); false when none is free.
    bool GetSound(SoundType _type, Sound*& _sound);
    bool GetSounds(SoundType _type, std::vector<Sound*>& _sounds) const;
    bool GetSounds(const std::vector<SoundType>& _types, std::vector<Sound*>& _sounds) const;
    // Puts a player back into the free list (a player already there is not added twice).
    void ReturnSound(Sound* _sound);
    void StopAndReturnAll();
    bool isInstancePlaying(SoundType _sound) const;
    void ChangePoolPitch(float pitch = 1.0f);
    void MutePool() { _canPlay = false; }
    void UnMutePool() { _canPlay = true; }
    bool CanPlay() const { return _canPlay; }
    // Stops every playing player of the type and frees it.
    void Stop(SoundType _sound);
    // Whether a player of the type exists in the library at all.
    bool Holds(SoundType _type) const;
    // Every player among the pool's children, copies included.
    std::vector<Sound*> Players() const;
    bool IsFree(const Sound* s) const;

private:
    void StopAndReturn(Sound& s);
    bool _canPlay = true;
    bool built_ = false;
};

}  // namespace Games::Ludo
