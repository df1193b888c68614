/*
 * Routes sound requests to the pool of their type and lends out one player per request. Play takes
 * a free player from the pool, sets its pitch, starts it and launches ReturnAfter, which gives the
 * player back once its clip length has passed. The handle of that wait lives on the player itself,
 * so the pool can cancel it when it stops the player early. The remaining calls forward to a pool
 * or work on its players, and do nothing when the pool is absent.
 */
#include "audio/sound_manager.h"

#include <string>

#include "engine/engine.h"

namespace Games::Ludo {

void SoundManager::Awake() { SingleInstance::Awake(); }

const char* SoundManager::PoolName(PoolType p) {
    switch (p) {
        case PoolType::UI:
            return "UI";
        case PoolType::Music:
            return "Music";
        case PoolType::Game:
            return "Game";
    }
    return "?";
}

// Null covers both an index past the end of the list and an empty slot. A negative value becomes a
// huge size_t and also fails the bounds check.
SoundPool* SoundManager::PoolAt(PoolType p) const {
    const auto i = static_cast<size_t>(p);
    return i < pools.size() ? pools[i].Get() : nullptr;
}

void SoundManager::Play(PoolType _pool, SoundType _soundType, bool onlyAllowOneInstance, float pitch) {
    SoundPool* pool = PoolAt(_pool);
    // A muted pool drops the request without a log line, while a missing pool goes on to the error
    // below.
    if (pool && !pool->CanPlay()) return;
    // This looks through every pool, not just the requested one, so the same type playing
    // elsewhere also blocks the request.
    if (onlyAllowOneInstance && isInstancePlaying(_soundType)) return;
    Sound* s = nullptr;
    if (!pool || !pool->GetSound(_soundType, s)) {
        // Every player of a type the pool holds can be busy at once; that request simply makes no sound.
        if (!pool || !pool->Holds(_soundType))
            engine().log().Error(std::string(ToString(_soundType)) +
                                 " sound not found in pool: " + PoolName(_pool));
        return;
    }
    s->ChancePitch(pitch);
    s->Play();
    s->pendingReturn =
        StartCoroutine(ReturnAfter(engine::Ref<SoundPool>(pool), engine::Ref<Sound>(s), s->ClipLength()));
}

// Holds Refs rather than raw pointers because the pool or the player may be gone when the wait
// ends.
engine::Task SoundManager::ReturnAfter(engine::Ref<SoundPool> pool, engine::Ref<Sound> sound, float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (Sound* s = sound.Get()) {
        // Cleared before the return, so a player in the free list does not carry the handle of a
        // finished wait.
        s->pendingReturn = {};
        if (SoundPool* p = pool.Get()) p->ReturnSound(s);
    }
}

// The pitch rises from the first sound on: count 3 with pitchChange 0.1 plays at 1.1, 1.2 and 1.3.
// The delay also follows the last sound, and a count of zero or less plays nothing.
engine::Task SoundManager::PlaySequence(PoolType _pool, SoundType _soundType, float delay, int count,
                                        float pitchChange) {
    for (int i = 1; i <= count; ++i) {
        Play(_pool, _soundType, false, 1.0f + pitchChange * static_cast<float>(i));
        co_await engine::WaitSeconds(delay);
    }
}

// Plays one sound, with count as a multiplier and not a repeat: count 3 with pitchChange 0.1 gives
// pitch 1.3. The delay is ignored.
engine::Task SoundManager::PlayWithChangedPitch(PoolType _pool, SoundType _soundType, float, int count,
                                                float pitchChange) {
    Play(_pool, _soundType, false, 1.0f + pitchChange * static_cast<float>(count));
    co_await engine::WaitNextFrame();
}

void SoundManager::ChangeVolume(PoolType _pool, SoundType _soundType, float _volume) {
    SoundPool* pool = PoolAt(_pool);
    if (!pool) return;
    std::vector<Sound*> sounds;
    pool->GetSounds(_soundType, sounds);
    for (Sound* s : sounds) s->UpdateVolume(_volume);
    // Copies are not in the library; the busy ones are not in the free list either.
    for (Sound* s : pool->Players())
        if (s->soundType == _soundType) s->UpdateVolume(_volume);
}

void SoundManager::ChangePitch(float pitch, PoolType _poolType) {
    if (SoundPool* pool = PoolAt(_poolType)) pool->ChangePoolPitch(pitch);
}

void SoundManager::StopAllInPool(PoolType _pool) {
    if (SoundPool* pool = PoolAt(_pool)) pool->StopAndReturnAll();
}

// Only new requests are refused; players already sounding carry on.
void SoundManager::MutePool(PoolType _pool) {
    if (SoundPool* pool = PoolAt(_pool)) pool->MutePool();
}

void SoundManager::UnMutePool(PoolType _pool) {
    if (SoundPool* pool = PoolAt(_pool)) pool->UnMutePool();
}

bool SoundManager::isInstancePlaying(SoundType _sound) const {
    for (const auto& p : pools)
        if (p && p->isInstancePlaying(_sound)) return true;
    return false;
}

bool SoundManager::isInstancePlaying(SoundType _sound, PoolType _pool) const {
    SoundPool* pool = PoolAt(_pool);
    return pool && pool->isInstancePlaying(_sound);
}

void SoundManager::PauseSound(const std::vector<SoundType>& _sound, PoolType _poolType) {
    // Cleared before the pool check, so a call for a missing pool leaves nothing to resume.
    pausedSounds.clear();
    SoundPool* pool = PoolAt(_poolType);
    if (!pool) return;
    std::vector<Sound*> sounds;
    pool->GetSounds(_sound, sounds);
    for (Sound* s : sounds) {
        const std::string& name = s->gameObject().name();
        engine().log().Info(name);
        if (s->IsPlaying()) {
            engine().log().Info(name + " is playing");
            if (auto* src = s->sound.Get()) src->Pause();
            pausedSounds.emplace_back(s);
        }
    }
}

void SoundManager::UnPauseSounds() {
    engine().log().Info("Unpause sounds: " + std::to_string(pausedSounds.size()) + " sounds paused");
    for (const auto& r : pausedSounds)
        if (Sound* s = r.Get()) s->Play();
}

}  // namespace Games::Ludo
