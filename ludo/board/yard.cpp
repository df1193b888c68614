/*
 * Passes the player's name and the box sprite to the yard's widgets, skipping unset ones.
 */
#include "ludo/board/yard.h"

namespace Games::Ludo {

void Yard::SetYardName(const std::string& name) {
    if (yardName) yardName->SetText(name);
}

void Yard::FillColor(engine::SpritePtr sprite) {
    if (yardBox) yardBox->SetSprite(std::move(sprite));
}

}  // namespace Games::Ludo
