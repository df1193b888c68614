#pragma once
// The Ludo game manager: the bridge from the screens to the board and the turn controller.

#include "common/single_instance.h"
#include "engine/object.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class GameManager : public Games::SingleInstance<GameManager> {
public:
    GameType currentGameType = GameType::VsComputer;
    GameStatus gameStatus = GameStatus::InMenu;

    void Awake() override;
    void Update() override;

    void LoadGame();
    void UnloadGame();
    void StartGame();
};

}  // namespace Games::Ludo
