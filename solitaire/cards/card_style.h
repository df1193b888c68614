#pragma once
// One theme's deck: its 52 faces (in the canonical deck order) and its card back.

#include <vector>

#include "solitaire/cards/card_data_properties.h"

namespace Games::solitaire {

struct CardStyle {
    int Id = 0;  // the Themes value it serves
    std::vector<CardDataPtr> cardsData;
    engine::SpritePtr DefaultCards;  // the card back
};

}  // namespace Games::solitaire
