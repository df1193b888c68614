#pragma once
// The tap target of a token: a tap reports the token, with no press feedback (the drive owns the scale).
//
// While the token may move, its target stays at least kMinSide wide on screen however small the token
// is drawn (at 360 px wide a token is drawn some 19 px wide), through an invisible area centred on it;
// otherwise its picture alone takes taps, so the wide area never covers the die. Crowded targets overlap: a
// tap goes to a movable token drawn under the finger (the top-most one, as before), else to the movable
// token whose target holds the point, and only then to the token that took it.

#include <array>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace Games::Ludo {

class Token;

class TokenTapTarget : public engine::Component {
public:
    // The least side of a movable token's target on screen, in density-independent units: a fingertip.
    static constexpr float kMinSide = 40;
    // Takes the pointer for the token, centred on its picture and drawn as nothing; the layout gives it
    // the picture's size. Without one the picture alone is the target.
    engine::Ref<engine::Graphic> area;

    uint32_t PointerEvents() const override { return engine::kPointerClick; }
    void OnPointerClick(const engine::PointerEvent& event) override;
    // Sizes the area for the token's scale on screen; it takes the pointer only while the token may move.
    void LateUpdate() override;
    // True when a tap at `screen` (pixels, y down) falls on the token's target (on its picture alone
    // with `pictureOnly`).
    bool Covers(engine::Vec2 screen, bool pictureOnly = false) const;

private:
    // Of the movable tokens whose target (or picture) holds `screen`, the one whose centre lies nearest.
    Token* MovableTokenAt(engine::Vec2 screen, bool pictureOnly) const;

    Token* OwnToken() const;

    engine::Vec2 pictureSize_{};        // the area's size as laid out
    std::array<float, 7> sizedFor_{};   // the token's scale on screen and the screen the area was sized for
    mutable engine::Ref<Token> token_;  // found once: the area is sized every frame
};

}  // namespace Games::Ludo
