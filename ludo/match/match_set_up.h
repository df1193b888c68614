#pragma once
// What a match start reads from the set-up popup of its game type: the number of players and the
// colours (local: one per slot; vs computer: the person's colour index). The popups lie above the match,
// so each offers itself to its engine when it wakes; the offer lapses when the popup is destroyed.

#include <array>

#include "engine/engine.h"
#include "engine/object.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class MatchSetUp {
public:
    virtual int NoOfActivePlayers() const = 0;
    // The colours of region1 to region4 (local).
    virtual std::array<RegionType, 4> RegionColors() const {
        return {RegionType::Red, RegionType::Green, RegionType::Blue, RegionType::Yellow};
    }
    // The person's colour index, 0 to 3 (vs computer).
    virtual int SelectedColor() const { return 0; }

    // Makes `popup`, a component that is also a MatchSetUp, the set-up of `type` in its engine.
    template <class Popup>
    static void Offer(GameType type, Popup& popup) {
        Slot& slot = Slots(popup.engine())[Index(type)];
        slot.owner = &popup;
        slot.setUp = &popup;
    }
    // The set-up of `type`, or nullptr when none is offered or its popup is gone.
    static const MatchSetUp* Of(engine::Engine& e, GameType type) {
        const Slot& slot = Slots(e)[Index(type)];
        return slot.owner ? slot.setUp : nullptr;
    }

protected:
    ~MatchSetUp() = default;

private:
    struct Slot {
        engine::Ref<engine::Component> owner;
        const MatchSetUp* setUp = nullptr;
    };
    struct SlotsOfEngine : std::array<Slot, 2> {};
    static SlotsOfEngine& Slots(engine::Engine& e) { return e.instances().Shared<SlotsOfEngine>(); }
    static size_t Index(GameType type) { return type == GameType::LocalMode ? 0 : 1; }
};

}  // namespace Games::Ludo
