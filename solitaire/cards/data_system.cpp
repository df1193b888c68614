/*
 * Scans the deck styles in order for a theme's faces or back.
 */
#include "solitaire/cards/data_system.h"

namespace Games::solitaire {

// The result points into cardStyle and dangles once that vector reallocates.
const std::vector<CardDataPtr>* DataSystem::GetCardsData(int id) const {
    for (const CardStyle& s : cardStyle)
        if (s.Id == id) return &s.cardsData;
    return nullptr;
}

engine::SpritePtr DataSystem::GetDefaultCard(int id) const {
    for (const CardStyle& s : cardStyle)
        if (s.Id == id) return s.DefaultCards;
    return nullptr;
}

}  // namespace Games::solitaire
