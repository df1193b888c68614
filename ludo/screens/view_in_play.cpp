#include "ludo/screens/view_in_play.h"

namespace Games::Ludo {

engine::Ref<ViewInPlay> ViewInPlay::instance;

void ViewInPlay::AnimateGameStartSymbol() {
    if (auto* sign = gamestarted.Get()) StartCoroutine(sign->GameStartAnimation());
}

}  // namespace Games::Ludo
