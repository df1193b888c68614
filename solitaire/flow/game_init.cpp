/*
 * Hands the change to the playing scene over to the loading screen once this component starts.
 */
#include "solitaire/flow/game_init.h"

#include "engine/engine.h"
#include "solitaire/screens/loading_behaviour.h"

namespace Games::solitaire {

void GameInit::Start() {
    if (LoadingBehaviour* loading = LoadingBehaviour::Instance(engine())) {
        loading->ShowLoading("PlayingScreenSolitaire", true, true, "");
    }
}

}  // namespace Games::solitaire
