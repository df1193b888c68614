#pragma once
// The two images of a card object: its picture and a second image that always shows the same sprite
// (drawn beneath it as the card's shadow).

#include "engine/object.h"
#include "engine/ui.h"

namespace Games::solitaire {

struct CardUI {
    engine::Ref<engine::Image> UICards;
    engine::Ref<engine::Image> UICardsParrent;

    // Shows the sprite on both images; a null sprite changes nothing.
    void UpdateImageCard(const engine::SpritePtr& sprite);
};

}  // namespace Games::solitaire
