#include "ludo/screens/view_in_play.h"

namespace Games::Ludo {

void ViewInPlay::AnimateGameStartSymbol() {
    if (auto* sign = gamestarted.Get()) StartCoroutine(sign->GameStartAnimation());
}

}  // namespace Games::Ludo
