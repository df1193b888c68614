#pragma once
// The tap target of a token: a tap reports the token, with no press feedback (the drive owns the scale).

#include "engine/input.h"
#include "engine/object.h"

namespace Games::Ludo {

class TokenTapTarget : public engine::Component {
public:
    uint32_t PointerEvents() const override { return engine::kPointerClick; }
    void OnPointerClick(const engine::PointerEvent&) override;
};

}  // namespace Games::Ludo
