#pragma once
// The registry behind SoundLibrary: a name, whether it loops, and the code that synthesizes it.

#include <functional>
#include <string>
#include <vector>

#include "art/synth.h"

namespace art::sounds {

// Clips are normalized to this peak (about -3 dBFS).
inline constexpr float kPeak = 0.7f;

struct SoundRecipe {
    std::string name;
    bool loop = false;
    std::function<synth::Buffer()> make;
};

const std::vector<SoundRecipe>& AllSounds();
void AddEffects(std::vector<SoundRecipe>& out);
void AddMusic(std::vector<SoundRecipe>& out);

}  // namespace art::sounds
