#pragma once
// The deck data of both themes and the template the 52 card objects are made from.

#include <vector>

#include "engine/object.h"
#include "solitaire/cards/card_style.h"
#include "solitaire/screens/singleton.h"

namespace Games::solitaire {

class DataSystem : public Singleton<DataSystem> {
public:
    std::vector<CardStyle> cardStyle;  // one per theme, any order
    // Fills a fresh object with a card (a CardBehaviour with its images and animator).
    engine::Prefab cardTemplate;

    // The faces of the first style whose Id is id; nullptr when none matches.
    const std::vector<CardDataPtr>* GetCardsData(int id = 0) const;
    // The back of the first style whose Id is id; null when none matches.
    engine::SpritePtr GetDefaultCard(int id = 0) const;
    const engine::Prefab& GetCardTemplate() const { return cardTemplate; }
};

}  // namespace Games::solitaire
