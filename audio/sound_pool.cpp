/*
 * Builds a set of audio players from the child objects and tracks which of them are free. Awake
 * records the original children in the library and fills the free list with them and their copies.
 * GetSound removes a player from that list and ReturnSound puts it back, so a player absent from
 * it counts as handed out. Operations that must also reach handed-out players walk the children
 * through Players instead of the free list.
 */
#include "audio/sound_pool.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/engine.h"

namespace Games::Ludo {

void SoundPool::Awake() {
    // A second call would otherwise take the earlier copies for originals and copy them again.
    if (built_) return;
    built_ = true;
    soundLibrary.clear();
    pool.clear();
    for (size_t i = 0; i < gameObject().ChildCount(); ++i)
        if (auto* s = gameObject().Child(i).GetComponent<Sound>()) soundLibrary.emplace_back(s);
    for (const auto& ref : std::vector<engine::Ref<Sound>>(soundLibrary)) {
        Sound* s = ref.Get();
        // A player with a count of zero or less stays in the library but never becomes free, so
        // Holds is true for its type although it cannot be handed out itself.
        if (!s || s->numberToPool <= 0) continue;
        pool.emplace_back(s);
        const engine::AudioSource* src = s->gameObject().GetComponent<engine::AudioSource>();
        // The original counts as the first player: numberToPool 3 adds two copies, with the
        // suffixes 1 and 2.
        for (int k = 1; k < s->numberToPool; ++k) {
            engine::GameObject& copy =
                gameObject().CreateChild(s->gameObject().name() + " " + std::to_string(k));
            auto& a = copy.AddComponent<engine::AudioSource>();
            if (src) {
                a.clip = src->clip;
                a.SetVolume(src->volume());
                a.SetPitch(src->pitch());
                a.SetLoop(src->loop());
                a.SetMute(src->mute());
            }
            auto& c = copy.AddComponent<Sound>();
            c.numberToPool = s->numberToPool;
            c.soundType = s->soundType;
            c.sound = engine::Ref<engine::AudioSource>(a);
            pool.emplace_back(c);
        }
    }
}

// The caller holds the player until it is passed to ReturnSound; until then no other request can
// get it.
bool SoundPool::GetSound(SoundType _type, Sound*& _sound) {
    _sound = nullptr;
    std::vector<size_t> candidates;
    for (size_t i = 0; i < pool.size(); ++i)
        if (Sound* s = pool[i].Get(); s && s->soundType == _type) candidates.push_back(i);
    if (candidates.empty()) return false;
    // Drawing only when there is a choice keeps the shared random sequence untouched by single players.
    const size_t pick =
        candidates.size() == 1
            ? 0
            : static_cast<size_t>(engine().random().Range(0, static_cast<int>(candidates.size())));
    _sound = pool[candidates[pick]].Get();
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(candidates[pick]));
    return true;
}

bool SoundPool::GetSounds(SoundType _type, std::vector<Sound*>& _sounds) const {
    return GetSounds(std::vector<SoundType>{_type}, _sounds);
}

// Results are grouped in the order of the given types. An original that is free appears twice,
// once from each list, and a copy that is handed out does not appear.
bool SoundPool::GetSounds(const std::vector<SoundType>& _types, std::vector<Sound*>& _sounds) const {
    _sounds.clear();
    for (SoundType t : _types) {
        for (const auto& r : pool)
            if (Sound* s = r.Get(); s && s->soundType == t) _sounds.push_back(s);
        for (const auto& r : soundLibrary)
            if (Sound* s = r.Get(); s && s->soundType == t) _sounds.push_back(s);
    }
    return !_sounds.empty();
}

bool SoundPool::IsFree(const Sound* s) const {
    return std::any_of(pool.begin(), pool.end(), [s](const engine::Ref<Sound>& r) { return r.Get() == s; });
}

void SoundPool::ReturnSound(Sound* _sound) {
    // Without this check a player returned twice could be handed to two requests at once.
    if (!_sound || IsFree(_sound)) return;
    pool.emplace_back(_sound);
}

std::vector<Sound*> SoundPool::Players() const {
    std::vector<Sound*> out;
    for (size_t i = 0; i < gameObject().ChildCount(); ++i)
        if (auto* s = gameObject().Child(i).GetComponent<Sound>()) out.push_back(s);
    return out;
}

// The return comes last, so the player is silent and has no wait pending when it becomes
// available.
void SoundPool::StopAndReturn(Sound& s) {
    s.StopPlaying();
    // Its pending return would otherwise free it again later, possibly while it plays for someone else.
    if (s.pendingReturn) engine().tasks().Stop(s.pendingReturn);
    s.pendingReturn = {};
    ReturnSound(&s);
}

void SoundPool::StopAndReturnAll() {
    for (Sound* s : Players())
        if (s->IsPlaying() || !IsFree(s)) StopAndReturn(*s);
}

bool SoundPool::isInstancePlaying(SoundType _sound) const {
    for (Sound* s : Players())
        if (s->soundType == _sound && s->IsPlaying()) return true;
    return false;
}

// Reaches free players too, but SoundManager::Play sets the pitch again on each request, so there
// the change lasts only until the next one.
void SoundPool::ChangePoolPitch(float pitch) {
    for (Sound* s : Players()) s->ChancePitch(pitch);
}

// A handed-out player that is already silent is left to its pending return.
void SoundPool::Stop(SoundType _sound) {
    for (Sound* s : Players())
        if (s->soundType == _sound && s->IsPlaying()) StopAndReturn(*s);
}

// Asks the library, not the free list, so the answer stays true while every player of the type is
// busy.
bool SoundPool::Holds(SoundType _type) const {
    return std::any_of(soundLibrary.begin(), soundLibrary.end(),
                       [_type](const engine::Ref<Sound>& r) { return r && r->soundType == _type; });
}

}  // namespace Games::Ludo
