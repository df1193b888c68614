#pragma once
// Every sound of the game, synthesized when first needed and kept.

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

    // The clip of that name, kept until ReleaseUnused; nullptr for an unknown name. Its samples are
    // synthesized when something first needs them (its length included), unless made ahead: a sound
    // the game holds but never plays costs no memory.
    engine::AudioClipPtr Get(std::string_view name);
    // Synthesizes the clip now, if need be, for a later Get (a scene still to come): until then
    // ReleaseUnused keeps it. Callers asking for its samples meanwhile wait for them. False for an
    // unknown name.
    bool MakeAhead(std::string_view name);
    // Lets go of the clips handed out that nobody holds any more; clips made ahead and not yet asked
    // for stay. A later Get makes the clip anew. Returns how many were let go.
    size_t ReleaseUnused();

    static const std::vector<std::string>& Names();
    // Music beds meant to repeat: their end flows straight into their start.
    static bool IsLoop(std::string_view name);

private:
    struct Entry;
    engine::AudioClipPtr Make(std::string_view name, bool handOut);
    std::unordered_map<std::string_view, std::unique_ptr<Entry>> entries_;
};

}  // namespace art
