#pragma once
// The solitaire scenes' sound: one player for effects (played over each other) and one for music,
// whose changes dip the volume to 0 and back to 0.7 over 0.4 s each way.

#include <map>
#include <vector>

#include "common/single_instance.h"
#include "engine/audio.h"
#include "solitaire/cards/enums.h"

namespace Games::solitaire {

struct SoundItems {
    Enums::SoundIndex soundIndex = Enums::SoundIndex::None;
    engine::AudioClipPtr sound;
};

struct MusicItems {
    Enums::MusicIndex musicIndex = Enums::MusicIndex::None;
    engine::AudioClipPtr music;
};

class SoundSystems : public Games::SingleInstance<SoundSystems> {
public:
    static constexpr float kMusicVolume = 0.7f;
    static constexpr float kFade = 0.4f;

    engine::Ref<engine::AudioSource> SoundPlayer;
    engine::Ref<engine::AudioSource> MusicPlayer;
    std::vector<SoundItems> soundItems;
    std::vector<MusicItems> musicItems;
    std::map<Enums::SoundIndex, engine::AudioClipPtr> soundLibrary;
    std::map<Enums::MusicIndex, engine::AudioClipPtr> musicLibrary;

    // Creates the missing players, builds the libraries and applies the switches the player chose
    // earlier in this run (a restart builds a new sound system).
    void Awake() override;

    void InitCache();
    // Plays the effect once over whatever the effects player plays; an index without a clip plays nothing.
    void PlaySound(Enums::SoundIndex soundIndex);
    // Fades the current piece out, starts the new one (if it has a clip) and fades back to 0.7.
    void PlayerMusic(Enums::MusicIndex musicIndex, bool IsLoop = false);
    // Fades the music out over 0.4 s and stops it.
    void StopMusic();
    // Fade to 0 over 0.4 s, then mute. Muted music is also paused, so that it costs no mixing while off.
    void DisableSound();
    void DisableMusic();
    // Unmute (music: and go on) and fade back up over 0.4 s (effects to 1, music to 0.7).
    void EnableSound();
    void EnableMusic();

private:
    void FadeVolume(engine::AudioSource& source, float to, std::function<void()> done);
};

}  // namespace Games::solitaire
