/*
 * Holds a piece's state and animates its steps between tiles. A tap goes out through one event
 * shared by the engine's tokens, and the subscriber decides what it means. DriveToken changes only
 * position and pathIndex; the tiles' token lists and residingTile are left to the caller.
 */
#include "ludo/board/token.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "ludo/board/move_pace.h"
#include "ludo/board/region.h"
#include "ludo/board/tile.h"

namespace Games::Ludo {

Token::MoveTokenDelegate& Token::MoveToken(engine::Engine& e) {
    return e.instances().Shared<MoveTokenDelegate>();
}

void Token::Awake() {
    rectTransform = &gameObject();
    defaultSize = transform().sizeDelta();
    if (!image) image = gameObject().GetComponent<engine::Image>();
}

void Token::TokenCliked() { MoveToken(engine()).Invoke(*this); }

void Token::ActivateToken() {
    // The flag is set even without a cue, because TokenTapTarget reads it to choose which token
    // takes a tap.
    isActivated = true;
    if (auto* c = cue.Get()) {
        const Region* r = region.Get();
        c->Show(true, r ? r->currentColor : engine::Color::White());
    }
}

void Token::DeActivateToken() {
    isActivated = false;
    if (auto* c = cue.Get()) c->Show(false);
}

void Token::ChangeSize(float scale) { transform().SetLocalScale({scale, scale, 1}); }

void Token::MoveGuiElement(engine::Vec2 position) {
    transform().SetAnchoredPosition(position);
    transform().SetLocalScale({1, 1, 1});
}

engine::Task Token::DriveToken(engine::Ref<engine::GameObject> destination, int index,
                               std::function<void(bool)> isFinished, float moveBackOffset) {
    // A null destination ends the task without calling isFinished, and pathIndex stays as it was.
    if (!destination) co_return;
    const float T = timeToReachDestination * MovePace::Factor(engine());
    const float k = moveBackOffset;
    transform().SetSizeDelta(defaultSize);
    if (auto* c = cue.Get()) c->Show(false);
    const engine::Vec2 target = destination->transform().anchoredPosition();
    engine::Ref<Token> self(this);
    engine()
        .tweens()
        .Value<engine::Vec2>(gameObject(), transform().anchoredPosition(), target, T * k,
                             [self](engine::Vec2 p) {
                                 // The tween runs apart from this task, so it checks that the
                                 // token still exists before each update.
                                 if (self) self->MoveGuiElement(p);
                             })
        .SetEase(engine::Ease::InOutCubic);
    // With T = 0.5 the pulse holds the task for 0.25 s, then the full 0.5 s wait follows, 0.75 s
    // in all, while the slide itself takes 0.5 s. Any other offset skips the pulse.
    if (k == 1.0f) co_await ScaleAnimation();
    pathIndex += index;
    co_await engine::WaitSeconds(T * k);
    // The destination may have moved meanwhile (a re-layout); land on where it is now.
    transform().SetAnchoredPosition(destination ? destination->transform().anchoredPosition() : target);
    if (isFinished) isFinished(true);
}

engine::Task Token::ScaleAnimation() {
    const float half = 0.5f * timeToReachDestination * MovePace::Factor(engine());
    engine().tweens().Scale(gameObject(), {1.5f, 1.5f, 1}, half).SetEase(engine::Ease::InCubic);
    co_await engine::WaitSeconds(half);
    // Shrinking back is started but not awaited, so the caller resumes at the peak of the pulse.
    engine().tweens().Scale(gameObject(), {1, 1, 1}, half).SetEase(engine::Ease::InCubic);
}

// Resets state only: the picture does not move, and the tile's list still holds the token until
// RemoveTokenInTile is called.
void Token::ResetToYard() {
    pathIndex = -1;
    inYard = true;
    inHome = false;
    residingTile.Reset();
}

}  // namespace Games::Ludo
