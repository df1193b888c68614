#pragma once
// One audio player of the Ludo sound pools: an audio source with the kind of sound it plays.

#include "audio/sound_type.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/task.h"

namespace Games::Ludo {

class Sound : public engine::Component {
public:
    int numberToPool = 1;
    bool debugPlay = false;
    SoundType soundType = SoundType::TapSound;
    engine::Ref<engine::AudioSource> sound;

    void Awake() override;

    void Play(float fadeTime = 0);
    void FadeIn(float fadeTime, float fadeToVolume = 1.0f);
    void FadeOut(float fadeTime);
    void AnimatePitch(float targetPitch, float time);
    void ChancePitch(float pitch);
    void UpdateVolume(float newValue);
    void StopPlaying();
    bool IsPlaying() const;
    // Seconds the clip lasts at pitch 1 (0 without a clip).
    float ClipLength() const;

    // The pending return of this player to its pool's free list, while it is handed out.
    engine::TaskHandle pendingReturn;

private:
    engine::AudioSource* Source();
};

}  // namespace Games::Ludo
