#include "art/sound_library.h"

#include <mutex>

#include "art/sound_recipes.h"

namespace art {

namespace sounds {
const std::vector<SoundRecipe>& AllSounds() {
    static const std::vector<SoundRecipe> all = [] {
        std::vector<SoundRecipe> v;
        AddEffects(v);
        AddMusic(v);
        return v;
    }();
    return all;
}
}  // namespace sounds

namespace {
const sounds::SoundRecipe* FindSound(std::string_view name) {
    for (const auto& r : sounds::AllSounds())
        if (r.name == name) return &r;
    return nullptr;
}
}  // namespace

struct SoundLibrary::Entry {
    const sounds::SoundRecipe* recipe = nullptr;
    std::mutex mutex;  // guards the fields below
    engine::AudioClipPtr clip;
    bool handedOut = false;  // given to a caller by Get (not only made ahead)
};

SoundLibrary::SoundLibrary() {
    for (const auto& r : sounds::AllSounds()) {
        auto e = std::make_unique<Entry>();
        e->recipe = &r;
        entries_.emplace(r.name, std::move(e));
    }
}

SoundLibrary::~SoundLibrary() = default;

engine::AudioClipPtr SoundLibrary::Make(std::string_view name, bool handOut) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = *it->second;
    engine::AudioClipPtr clip;
    {
        std::lock_guard lock(e.mutex);
        if (!e.clip)
            e.clip = std::make_shared<const engine::AudioClip>(e.recipe->name, e.recipe->make, synth::kRate);
        // Made ahead again, it waits for its scene again.
        e.handedOut = handOut;
        clip = e.clip;
    }
    // Outside the lock: another thread may hand the clip out meanwhile, and one that needs its samples
    // waits for them inside the clip.
    if (!handOut) clip->Make();
    return clip;
}

engine::AudioClipPtr SoundLibrary::Get(std::string_view name) { return Make(name, true); }

bool SoundLibrary::MakeAhead(std::string_view name) { return Make(name, false) != nullptr; }

size_t SoundLibrary::ReleaseUnused() {
    size_t released = 0;
    for (auto& [name, e] : entries_) {
        std::lock_guard lock(e->mutex);
        // Copies are made only under this lock or from another copy: a count of one means nobody else
        // plays or keeps it.
        if (!e->clip || !e->handedOut || e->clip.use_count() > 1) continue;
        e->clip.reset();
        e->handedOut = false;
        ++released;
    }
    return released;
}

const std::vector<std::string>& SoundLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& r : sounds::AllSounds()) v.push_back(r.name);
        return v;
    }();
    return names;
}

bool SoundLibrary::IsLoop(std::string_view name) {
    const auto* r = FindSound(name);
    return r && r->loop;
}

}  // namespace art
