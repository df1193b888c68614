/*
 * Controls one audio source found on the same game object, with volume fades and pitch slides run
 * as tweens registered under this object. The tweens call back into UpdateVolume and ChancePitch,
 * which fetch the source again at each step. The const queries read only the cached reference, so
 * they report false or 0 until Source has filled it, which Awake does first.
 */
#include "audio/sound.h"

#include "engine/engine.h"

namespace Games::Ludo {

void Sound::Awake() {
    Source();
    if (debugPlay) Play();
}

engine::AudioSource* Sound::Source() {
    if (!sound) sound = engine::Ref<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
    return sound.Get();
}

// Does nothing while the source is playing, even during a fade-out. Without a fade the volume
// stays as last set.
void Sound::Play(float fadeTime) {
    engine::AudioSource* src = Source();
    if (!src || src->isPlaying()) return;
    if (fadeTime != 0) {
        FadeIn(fadeTime, 1.0f);
        return;
    }
    src->Play();
}

void Sound::FadeIn(float fadeTime, float fadeToVolume) {
    engine::AudioSource* src = Source();
    if (!src) return;
    src->SetVolume(0);
    // Ends earlier tweens so that two fades do not fight over the volume. The call names only this
    // object, not which kind of tween.
    engine().tweens().Kill(*this);
    engine().tweens().Value<float>(*this, 0.f, fadeToVolume, fadeTime, [this](float v) { UpdateVolume(v); });
    if (!src->isPlaying()) src->Play();
}

void Sound::FadeOut(float fadeTime) {
    engine::AudioSource* src = Source();
    if (!src) return;
    engine().tweens().Kill(*this);
    engine()
        .tweens()
        .Value<float>(*this, src->volume(), 0.f, fadeTime, [this](float v) { UpdateVolume(v); })
        .OnComplete([this] { StopPlaying(); });
    if (!src->isPlaying()) src->Play();
}

void Sound::AnimatePitch(float targetPitch, float time) {
    engine::AudioSource* src = Source();
    if (!src) return;
    engine().tweens().Value<float>(*this, src->pitch(), targetPitch, time,
                                   [this](float p) { ChancePitch(p); });
}

void Sound::ChancePitch(float pitch) {
    if (auto* src = Source()) src->SetPitch(pitch);
}

void Sound::UpdateVolume(float newValue) {
    if (auto* src = Source()) src->SetVolume(newValue);
}

void Sound::StopPlaying() {
    if (auto* src = Source()) src->Stop();
}

bool Sound::IsPlaying() const {
    auto* src = sound.Get();
    return src && src->isPlaying();
}

float Sound::ClipLength() const {
    auto* src = sound.Get();
    return src && src->clip ? src->clip->Length() : 0.f;
}

}  // namespace Games::Ludo
