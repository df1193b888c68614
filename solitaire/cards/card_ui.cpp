/*
 * Puts one sprite on both images of a card, skipping an image whose reference is empty.
 */
#include "solitaire/cards/card_ui.h"

namespace Games::solitaire {

void CardUI::UpdateImageCard(const engine::SpritePtr& sprite) {
    if (!sprite) return;
    if (engine::Image* img = UICards.Get()) img->SetSprite(sprite);
    if (engine::Image* img = UICardsParrent.Get()) img->SetSprite(sprite);
}

}  // namespace Games::solitaire
