#pragma once
// The sign that a token may be moved: a ring pulsing under it in its region's colour while the pawn
// bounces. A token at rest shows nothing and costs nothing (the cue is disabled).

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace Games::Ludo {

class MovableCue : public engine::Component {
public:
    // The glow and the ring under the pawn (hidden at rest) and the pawn's picture that bounces.
    engine::Ref<engine::Image> glow;
    engine::Ref<engine::Image> ring;
    engine::Ref<engine::GameObject> body;
    // Where the picture rests, read when the cue is created.
    engine::Vec2 restPosition{};

    static constexpr float kPeriod = 0.6f;
    static constexpr float kBounce = 12;

    void Awake() override;
    void Update() override;

    // On: the ring shows in `colour` and the pawn bounces. Off: both back at rest at once.
    void Show(bool on, engine::Color colour = engine::Color::White());
    bool IsShown() const { return enabled(); }

private:
    void Pose(float t);
    engine::Color colour_ = engine::Color::White();
};

}  // namespace Games::Ludo
