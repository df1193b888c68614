#pragma once
// The hint display: a translucent copy of a card that glides from the card to its destination over
// 1.0 s while fading to half transparency, vanishes for 0.4 s and starts over, until it is stopped.

#include "engine/math.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/ui.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class HintCardsManager : public Singleton<HintCardsManager> {
public:
    static constexpr float kGlideSeconds = 1.0f;
    static constexpr float kPauseSeconds = 0.4f;

    // Shown only while a hint plays.
    engine::Ref<engine::GameObject> HolderHintCards;
    // The gliding card.
    engine::Ref<engine::Image> Cards;
    engine::TaskHandle handle;
    bool IsBreak = false;

    // Hides the holder until the first hint.
    void Start() override;

    // Replaces any running hint by one gliding from `startPosition` to `endPosition` (world) showing `image`.
    void ShowHint(engine::Vec3 startPosition, engine::Vec3 endPosition, engine::SpritePtr image);
    // Stops the hint and hides the holder.
    void DisableHint();
    bool IsShowing() const { return handle.IsRunning(); }
    engine::Task StartHint(engine::Vec3 startPosition, engine::Vec3 endPosition);

private:
    bool glideFinished_ = true;
};

}  // namespace Games::solitaire
