#pragma once
// A region's yard: the box the tokens wait in and the player's name label.

#include <string>

#include "engine/object.h"
#include "engine/ui.h"

namespace Games::Ludo {

class Yard : public engine::Component {
public:
    engine::Ref<engine::Image> yardBox;
    engine::Ref<engine::Text> yardName;

    void SetYardName(const std::string& name);
    void FillColor(engine::SpritePtr sprite);
};

}  // namespace Games::Ludo
