#pragma once
// The Ludo game manager: the bridge from the screens to the board and the turn controller.

#include "common/single_instance.h"
#include "engine/callback_list.h"
#include "engine/object.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class GameManager : public Games::SingleInstance<GameManager> {
public:
    GameType currentGameType = GameType::VsComputer;
    GameStatus gameStatus = GameStatus::InMenu;

    // Invoked in a frame in which the back key was pressed, for as long as the board is loaded; the
    // screens answer it (the exit view shows itself). A list of the engine, so that a screen may join it
    // before the game manager exists.
    struct BackKeyDelegate : engine::CallbackList<> {};
    static BackKeyDelegate& BackKeyPressed(engine::Engine& e);

    void Awake() override;
    void Update() override;

    // While the exit question is open during a match (status Paused) the match is held: no computer
    // rolls or picks and no token takes its next step.
    static bool MatchHeld(const engine::Engine& e) {
        const GameManager* gm = instance(e);
        return gm && gm->gameStatus == GameStatus::Paused;
    }

    void LoadGame();
    void UnloadGame();
    void StartGame();
};

}  // namespace Games::Ludo
