#pragma once
// Every sound of the game, synthesized on first use and kept.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio_clip.h"

namespace art {

class SoundLibrary {
public:
    SoundLibrary();
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Synthesizes the clip on first use (other callers wait for it); nullptr for an unknown name.
    engine::AudioClipPtr Get(std::string_view name);

    static const std::vector<std::string>& Names();
    // Music beds meant to repeat: their end flows straight into their start.
    static bool IsLoop(std::string_view name);

private:
    struct Entry;
    std::unordered_map<std::string_view, std::unique_ptr<Entry>> entries_;
};

}  // namespace art
