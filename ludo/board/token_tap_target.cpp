#include "ludo/board/token_tap_target.h"

#include "ludo/board/token.h"

namespace Games::Ludo {

void TokenTapTarget::OnPointerClick(const engine::PointerEvent&) {
    if (Token* t = gameObject().GetComponent<Token>()) t->TokenCliked();
}

}  // namespace Games::Ludo
