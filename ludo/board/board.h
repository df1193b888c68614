#pragma once
// The Ludo board: four region slots, the token container and the board mode of the coming match.

#include "common/single_instance.h"
#include "engine/object.h"
#include "ludo/board/region.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class Board : public Games::SingleInstance<Board> {
public:
    engine::Ref<Region> region1;
    engine::Ref<Region> region2;
    engine::Ref<Region> region3;
    engine::Ref<Region> region4;
    // Parent of every token; the order of its children is the drawing order of the tokens.
    engine::Ref<engine::GameObject> tokenHolder;
    GameMode gameMode = GameMode::Classic;

    void Awake() override;

    void SetGameMode(GameMode mode) { gameMode = mode; }
    void PrepareBoard();
    // Tokens lower on the screen are drawn over tokens higher up.
    void ReadjestToken();

    void SetRegionsForLocal(RegionType a, RegionType b, RegionType c, RegionType d);
    // Slot k gets colour (c + k - 1) mod 4.
    void SetRegionsForVsComputer(int c);
    void CreateToken();
    void CreateToken(Region& a, Region& b);
    void CreateToken(Region& a, Region& b, Region& c);
    void CreateToken(Region& a, Region& b, Region& c, Region& d);
};

}  // namespace Games::Ludo
