#pragma once
// The Ludo sound manager: pools of ready-made players by pool type and sound type. A request takes a
// free player, plays it, and frees it again once its clip has had time to finish.

#include <vector>

#include "audio/sound.h"
#include "audio/sound_pool.h"
#include "audio/sound_type.h"
#include "common/single_instance.h"
#include "engine/callback_list.h"
#include "engine/object.h"
#include "engine/task.h"

namespace Games::Ludo {

class SoundManager : public Games::SingleInstance<SoundManager> {
public:
    enum class PoolType { UI = 0, Music = 1, Game = 2 };
    // Raised by nothing; handlers may subscribe. Each manager has its own.
    engine::CallbackList<bool> OnMusicMuteChanged;

    // Indexed by PoolType.
    std::vector<engine::Ref<SoundPool>> pools;
    std::vector<engine::Ref<Sound>> pausedSounds;

    void Awake() override;

    void Play(PoolType pool, SoundType type, bool onlyAllowOneInstance = false, float pitch = 1.0f);
    engine::Task PlaySequence(PoolType _pool, SoundType _soundType, float delay, int count,
                              float pitchChange);
    engine::Task PlayWithChangedPitch(PoolType _pool, SoundType _soundType, float delay, int count,
                                      float pitchChange);
    void ChangeVolume(PoolType _pool, SoundType _soundType, float _volume);
    void ChangePitch(float pitch, PoolType _poolType);
    void StopAllInPool(PoolType _pool);
    void MutePool(PoolType _pool);
    void UnMutePool(PoolType _pool);
    bool isInstancePlaying(SoundType _sound) const;
    bool isInstancePlaying(SoundType _sound, PoolType _pool) const;
    void PauseSound(const std::vector<SoundType>& _sound, PoolType _poolType);
    void UnPauseSounds();

    static const char* PoolName(PoolType p);

private:
    SoundPool* PoolAt(PoolType p) const;
    engine::Task ReturnAfter(engine::Ref<SoundPool> pool, engine::Ref<Sound> sound, float seconds);
};

}  // namespace Games::Ludo
