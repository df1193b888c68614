/*
 * Blinks the start image inside its fade group while a second coroutine plays the start sound.
 */
#include "ludo/screens/game_start_ui_animation.h"

#include "audio/sound_manager.h"

namespace Games::Ludo {

engine::Task GameStartUIAnimation::PlayDelayedClip() {
    co_await engine::WaitSeconds(0.45);
    if (auto* sm = SoundManager::instance(engine()))
        sm->Play(SoundManager::PoolType::UI, SoundType::GameStart);
}

engine::Task GameStartUIAnimation::GameStartAnimation() {
    // Started without awaiting it, so the sound's delay runs alongside the blinking.
    StartCoroutine(PlayDelayedClip());
    auto* group = gameObject().GetComponent<engine::FadeGroup>();
    if (group) group->SetAlpha(1);
    int count = 0;
    // Each round is 0.5 s off and 0.5 s on, ending with the image enabled; the group's alpha then
    // hides the sign.
    do {
        if (auto* img = gameStartImage.Get()) img->SetEnabled(false);
        co_await engine::WaitSeconds(0.5);
        if (auto* img = gameStartImage.Get()) img->SetEnabled(true);
        co_await engine::WaitSeconds(0.5);
        ++count;
    } while (count < 3);
    if (group) group->SetAlpha(0);
}

}  // namespace Games::Ludo
