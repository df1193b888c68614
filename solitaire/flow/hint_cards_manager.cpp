/*
 * Plays a repeating hint in which a card image glides from one position to another while fading,
 * disappears for a pause and starts again. ShowHint replaces the running loop with a new one, and
 * DisableHint ends it. The loop and its tween callback meet in glideFinished_, which holds back
 * the next round until the glide is over.
 */
#include "solitaire/flow/hint_cards_manager.h"

#include "engine/engine.h"
#include "engine/tween.h"

namespace Games::solitaire {

void HintCardsManager::Start() {
    // A hint already running when Start comes must stay visible, so the holder is hidden only when
    // there is none.
    if (HolderHintCards && !handle.IsRunning()) HolderHintCards->SetActive(false);
}

// The old loop is stopped first, so that two loops never move the same image.
void HintCardsManager::ShowHint(engine::Vec3 startPosition, engine::Vec3 endPosition,
                                engine::SpritePtr image) {
    IsBreak = true;
    StopCoroutine(handle);
    if (Cards) Cards->SetSprite(std::move(image));
    handle = StartCoroutine(StartHint(startPosition, endPosition));
}

void HintCardsManager::DisableHint() {
    IsBreak = true;
    StopCoroutine(handle);
    if (Cards) engine().tweens().Kill(Cards->gameObject());
    if (HolderHintCards) HolderHintCards->SetActive(false);
}

engine::Task HintCardsManager::StartHint(engine::Vec3 startPosition, engine::Vec3 endPosition) {
    if (HolderHintCards) HolderHintCards->SetActive(true);
    // A glide killed halfway may have left this false, and the loop would then wait on it without
    // end.
    glideFinished_ = true;
    IsBreak = false;
    bool first = true;
    while (!IsBreak) {
        while (!glideFinished_) co_await engine::WaitNextFrame();
        // IsBreak can change during a wait, so it is tested again after each one before anything
        // is shown.
        if (IsBreak) break;
        if (!first) {
            if (HolderHintCards) HolderHintCards->SetActive(false);
            co_await engine::WaitSeconds(kPauseSeconds);
            if (IsBreak) break;
            if (HolderHintCards) HolderHintCards->SetActive(true);
        }
        first = false;
        engine::Image* image = Cards.Get();
        if (!image) {
            // Nothing to glide: keep the loop alive without spinning through frames.
            co_await engine::WaitSeconds(kGlideSeconds);
            continue;
        }
        engine::GameObject& obj = image->gameObject();
        // Old tweens go before the flag is cleared, so their completion cannot mark the new glide
        // as finished.
        engine().tweens().Kill(obj, true);
        glideFinished_ = false;
        obj.transform().SetPosition(startPosition);
        // Undoes the previous round's fade, which ended at half alpha.
        image->SetColor(engine::Color::White());
        // Eased at both ends: the default out-expo curve covers three quarters of the way in the
        // first fifth of a second, which reads as a jump rather than a glide.
        engine()
            .tweens()
            .MoveWorld(obj, endPosition, kGlideSeconds)
            .SetEase(engine::Ease::InOutCubic)
            .OnComplete([this] { glideFinished_ = true; });
        // The fade callback runs on later frames, so it holds a Ref it can test instead of the raw
        // pointer.
        engine::Ref<engine::Image> img(image);
        engine().tweens().Value<float>(obj, 1.0f, 0.5f, kGlideSeconds, [img](float a) {
            if (img) img->SetAlpha(a);
        });
    }
    co_await engine::WaitNextFrame();
}

}  // namespace Games::solitaire
