#pragma once
// Whose turn it is, around one region's die holder: the current player's die grows and, for a person,
// invites a tap; the current name stands out on a pill of the region's colour and the others dim.
// A seat nobody plays shows no name. Only a change of turn writes anything, so a board at rest stays
// at rest; only the invitation to roll animates while it waits for the tap.

#include "engine/object.h"
#include "engine/ui.h"
#include "ludo/board/region.h"

namespace Games::Ludo {

class TurnIndicator : public engine::Component {
public:
    engine::Ref<Region> region;
    // The die holder (it grows for the current player), the yard label and the pill behind it.
    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Image> nameBack;
    // "Tap to roll" and the glow that pulses behind the die while a person may roll.
    engine::Ref<engine::FadeGroup> rollCue;
    engine::Ref<engine::Image> rollGlow;
    // What the die shows when it is enabled for a roll, instead of the previous roll's value.
    engine::SpritePtr readyFace;

    static constexpr float kCurrentScale = 1.45f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kDimmedAlpha = 0.5f;
    static constexpr float kCuePeriod = 1.0f;

    void Awake() override;
    void Update() override;

    enum class Look { Empty, Waiting, Current };
    Look look() const { return look_; }
    bool InvitesRoll() const { return inviting_; }

private:
    void Apply(Look look);
    void Invite(bool on);
    Look look_ = Look::Empty;
    bool applied_ = false;
    bool dieReady_ = false;
    bool inviting_ = false;
};

}  // namespace Games::Ludo
