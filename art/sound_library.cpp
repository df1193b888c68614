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
    std::once_flag once;
    engine::AudioClipPtr clip;
};

SoundLibrary::SoundLibrary() {
    for (const auto& r : sounds::AllSounds()) {
        auto e = std::make_unique<Entry>();
        e->recipe = &r;
        entries_.emplace(r.name, std::move(e));
    }
}

SoundLibrary::~SoundLibrary() = default;

engine::AudioClipPtr SoundLibrary::Get(std::string_view name) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = *it->second;
    std::call_once(e.once, [&] {
        e.clip = std::make_shared<const engine::AudioClip>(e.recipe->name, e.recipe->make(), synth::kRate);
    });
    return e.clip;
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
