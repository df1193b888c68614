/*
 * Plays effects and music through two audio sources, looking clips up by index in maps built from
 * the item lists. Gradual volume changes go through FadeVolume, whose completion callback does
 * what must wait for silence: swapping the clip, stopping, muting or pausing. Switching off mutes
 * after its fade, while switching on unmutes before its fade, so that both can be heard. The
 * callbacks run after the call that starts them has returned, so they hold Refs and test them
 * before use.
 */
#include "solitaire/screens/sound_systems.h"

#include "engine/engine.h"
#include "solitaire/screens/contains.h"

namespace Games::solitaire {

void SoundSystems::Awake() {
    SingleInstance::Awake();
    // A player that is already assigned keeps its settings; only a missing one is added, without
    // looping.
    if (!MusicPlayer) {
        auto& src = gameObject().AddComponent<engine::AudioSource>();
        src.SetLoop(false);
        MusicPlayer = src;
    }
    if (!SoundPlayer) {
        auto& src = gameObject().AddComponent<engine::AudioSource>();
        src.SetLoop(false);
        SoundPlayer = src;
    }
    InitCache();
    // The switches are kept for the whole run; a fresh sound system must honour them.
    if (auto* s = SoundPlayer.Get(); s && !Contains::IsSoundOn(engine())) {
        s->SetVolume(0);
        s->SetMute(true);
    }
    if (auto* m = MusicPlayer.Get(); m && !Contains::IsMusicOn(engine())) {
        m->SetVolume(0);
        m->SetMute(true);
    }
}

void SoundSystems::InitCache() {
    // try_emplace keeps the first clip listed for an index, so later duplicates are ignored and a
    // second call only adds indices that are new.
    for (const auto& item : soundItems) soundLibrary.try_emplace(item.soundIndex, item.sound);
    for (const auto& item : musicItems) musicLibrary.try_emplace(item.musicIndex, item.music);
}

void SoundSystems::PlaySound(Enums::SoundIndex soundIndex) {
    auto it = soundLibrary.find(soundIndex);
    if (it == soundLibrary.end() || !it->second) return;
    if (auto* s = SoundPlayer.Get()) s->PlayOneShot(it->second, 1);
}

void SoundSystems::FadeVolume(engine::AudioSource& source, float to, std::function<void()> done) {
    engine::Ref<engine::AudioSource> ref(source);
    // The start volume is read from the source, so after a fade cut short at 0.3 the next one sets
    // out from 0.3 without a jump. It takes kFade however far it has to go.
    auto handle = engine().tweens().ValueFrom<float>(
        source, [ref] { return ref ? ref->volume() : 0.f; }, to, kFade,
        [ref](float v) {
            if (ref) ref->SetVolume(v);
        });
    if (done) handle.OnComplete(std::move(done));
}

void SoundSystems::PlayerMusic(Enums::MusicIndex musicIndex, bool IsLoop) {
    engine::AudioSource* player = MusicPlayer.Get();
    if (!player) return;
    engine().tweens().Kill(*player, true);
    // A piece not heard yet is synthesized while the one before fades out, off the game thread.
    if (auto it = musicLibrary.find(musicIndex); it != musicLibrary.end())
        engine().audio().MakeAhead(it->second);
    engine::Ref<engine::AudioSource> ref(player);
    engine::Ref<SoundSystems> self(this);
    // The clip is looked up once the fade has ended. If there is none, the player keeps its old
    // clip and the volume just rises to kMusicVolume again.
    FadeVolume(*player, 0, [this, self, ref, musicIndex, IsLoop] {
        if (!self || !ref) return;
        auto it = musicLibrary.find(musicIndex);
        if (it != musicLibrary.end() && it->second) {
            ref->clip = it->second;
            ref->SetLoop(IsLoop);
            ref->Play();
            // Music switched off: the piece waits, unmixed, until the switch comes back on.
            if (ref->mute()) ref->Pause();
        }
        FadeVolume(*ref, kMusicVolume, nullptr);
    });
}

void SoundSystems::StopMusic() {
    engine::AudioSource* player = MusicPlayer.Get();
    if (!player) return;
    engine::Ref<engine::AudioSource> ref(player);
    FadeVolume(*player, 0, [ref] {
        if (ref) ref->Stop();
    });
}

void SoundSystems::DisableSound() {
    engine::AudioSource* s = SoundPlayer.Get();
    if (!s) return;
    // A running fade is dropped first, since two tweens on one source would both write its volume.
    engine().tweens().Kill(*s, false);
    engine::Ref<engine::AudioSource> ref(s);
    FadeVolume(*s, 0, [ref] {
        if (ref) ref->SetMute(true);
    });
}

void SoundSystems::DisableMusic() {
    engine::AudioSource* m = MusicPlayer.Get();
    if (!m) return;
    engine().tweens().Kill(*m, false);
    engine::Ref<engine::AudioSource> ref(m);
    FadeVolume(*m, 0, [ref] {
        if (!ref) return;
        ref->SetMute(true);
        // Silent music needs no mixing: the piece waits where it stopped.
        ref->Pause();
    });
}

void SoundSystems::EnableSound() {
    engine::AudioSource* s = SoundPlayer.Get();
    if (!s) return;
    s->SetMute(false);
    engine().tweens().Kill(*s, false);
    FadeVolume(*s, 1, nullptr);
}

void SoundSystems::EnableMusic() {
    engine::AudioSource* m = MusicPlayer.Get();
    if (!m) return;
    m->SetMute(false);
    // A piece paused by DisableMusic, or by PlayerMusic while muted, goes on from here.
    if (m->IsPaused()) m->UnPause();
    engine().tweens().Kill(*m, false);
    FadeVolume(*m, kMusicVolume, nullptr);
}

}  // namespace Games::solitaire
