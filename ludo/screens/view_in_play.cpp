/*
 * Starts the sign's animation as a coroutine when the turn controller announces a match, provided
 * this object is the registered instance.
 */
#include "ludo/screens/view_in_play.h"

#include "ludo/match/board_manager.h"

namespace Games::Ludo {

void ViewInPlay::Awake() {
    SingleInstance::Awake();
    BoardManager::MatchStarts(engine()).Add(*this, [this] {
        if (IsTheInstance()) AnimateGameStartSymbol();
    });
}

void ViewInPlay::AnimateGameStartSymbol() {
    if (auto* sign = gamestarted.Get()) StartCoroutine(sign->GameStartAnimation());
}

}  // namespace Games::Ludo
