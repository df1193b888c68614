/*
 * Poses the pawn, ring and glow from game time alone, so no state builds up between frames. Show
 * switches the component on and off, and Update poses it while it is on.
 */
#include "ludo/board/movable_cue.h"

#include <cmath>

#include "engine/engine.h"

namespace Games::Ludo {

void MovableCue::Awake() {
    // Read before the first pose, since each pose is an offset from this position.
    if (auto* b = body.Get()) restPosition = b->transform().anchoredPosition();
    if (auto* r = ring.Get()) r->SetEnabled(false);
    if (auto* g = glow.Get()) g->SetEnabled(false);
    SetEnabled(false);
}

void MovableCue::Show(bool on, engine::Color colour) {
    colour_ = colour;
    if (auto* r = ring.Get()) r->SetEnabled(on);
    if (auto* g = glow.Get()) g->SetEnabled(on);
    SetEnabled(on);
    if (on)
        Pose(static_cast<float>(engine().time()));
    else if (auto* b = body.Get())
        b->transform().SetAnchoredPosition(restPosition);
}

void MovableCue::Update() { Pose(static_cast<float>(engine().time())); }

void MovableCue::Pose(float t) {
    // Game time keeps every movable token of the turn in step.
    constexpr float kTwoPi = 6.2831853f;
    // One hop is half a sine wave: at t = 0.15 the phase is 0.25, hop is about 0.71 and the pawn
    // is lifted about 8.5; at t = 0.3 it reaches the full 12.
    const float phase = std::fmod(t, kPeriod) / kPeriod;
    const float hop = std::fabs(std::sin(phase * kTwoPi / 2));
    if (auto* b = body.Get())
        b->transform().SetAnchoredPosition(restPosition + engine::Vec2{0, kBounce * hop});
    if (auto* r = ring.Get()) {
        // The ring swells as the pawn lifts off and glows brightest as it lands.
        const float s = 0.85f + 0.3f * hop;
        r->transform().SetLocalScale({s, s, 1});
        r->SetColor(colour_);
    }
    if (auto* g = glow.Get()) {
        const float s = 0.8f + 0.35f * hop;
        g->transform().SetLocalScale({s, s, 1});
        g->SetAlpha(1.f - 0.5f * hop);
    }
}

}  // namespace Games::Ludo
