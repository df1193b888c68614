/*
 * Polls one region every frame and turns its state into a look: empty seat, waiting player or
 * current player. Update sends a changed look to Apply, which writes the name, pill and holder
 * size, and separately tells Invite whether a person may roll now. While the invitation is on,
 * Update also animates the cue and the glow.
 */
#include "ludo/screens/turn_indicator.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/tween.h"
#include "ludo/board/board.h"
#include "ludo/board/dice.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"

namespace Games::Ludo {

void TurnIndicator::Awake() {
    if (auto* c = rollCue.Get()) c->SetShown(false);
    if (auto* g = rollGlow.Get()) g->SetEnabled(false);
    if (auto* b = nameBack.Get()) b->SetEnabled(false);
}

void TurnIndicator::Update() {
    Region* r = region.Get();
    if (!r) return;
    const BoardManager* bm = BoardManager::instance(engine());
    const GameManager* gm = GameManager::instance(engine());
    const bool playing = !r->tokenList.empty();
    const bool inMatch = gm && gm->gameStatus != GameStatus::InMenu;
    const bool current = playing && inMatch && bm && bm->CurrentRegion() == r;
    const Look look = !playing ? Look::Empty : current ? Look::Current : Look::Waiting;
    // look_ starts as Empty, so without applied_ a seat that is empty from the start would never
    // get its name hidden.
    if (!applied_ || look != look_) Apply(look);
    // An empty seat's yard shows nothing to aim for: no finish pad on a reverse board.
    if (inMatch && r->exitTile && Board::instance(engine()) &&
        Board::instance(engine())->gameMode == GameMode::Reverse && r->exitTile->enabled() != playing)
        r->exitTile->SetEnabled(playing);

    Dice* d = r->dice.Get();
    const bool ready = d && d->isEnabled;
    // Written just on the frame the die becomes ready, so faces set later, while it stays enabled,
    // are not overwritten.
    if (ready && !dieReady_ && readyFace && d->diceImage) d->diceImage->SetSprite(readyFace);
    dieReady_ = ready;
    Invite(current && ready && !r->isAI);
    if (inviting_) {
        // Breathes once a second: bright and large, then softer.
        const float phase = std::fmod(static_cast<float>(engine().time()), kCuePeriod) / kCuePeriod;
        // At phase 0, w is 1: cue alpha 1, glow scale 1.18. At phase 0.5, w is 0: alpha 0.6, scale
        // 1.
        const float w = 0.5f + 0.5f * std::cos(phase * 6.2831853f);
        if (auto* c = rollCue.Get()) c->SetAlpha(0.6f + 0.4f * w);
        if (auto* g = rollGlow.Get()) {
            const float s = 1.f + 0.18f * w;
            g->transform().SetLocalScale({s, s, 1});
            // Half white, so that it shows on a background of the region's own hue too.
            const engine::Color c = r->currentColor;
            g->SetColor(
                engine::Color(0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 0.55f + 0.45f * w));
        }
    }
}

void TurnIndicator::Apply(Look look) {
    look_ = look;
    applied_ = true;
    Region* r = region.Get();
    if (auto* n = name.Get()) {
        n->SetEnabled(look != Look::Empty);
        n->SetAlpha(look == Look::Waiting ? kDimmedAlpha : 1.f);
    }
    if (auto* b = nameBack.Get()) {
        b->SetEnabled(look == Look::Current);
        if (r) b->SetColor(r->currentColor);
    }
    if (auto* h = holder.Get()) {
        const float s = look == Look::Current ? kCurrentScale : 1.f;
        engine().tweens().Scale(*h, {s, s, 1}, kGrowSeconds).SetEase(engine::Ease::OutBack);
    }
}

void TurnIndicator::Invite(bool on) {
    if (on == inviting_) return;
    inviting_ = on;
    if (auto* c = rollCue.Get()) c->SetShown(on);
    // Set after SetShown, so a visible cue lets the tap through to what lies under it.
    if (auto* c = rollCue.Get()) c->blocksRaycasts = false;
    if (auto* g = rollGlow.Get()) g->SetEnabled(on);
}

}  // namespace Games::Ludo
