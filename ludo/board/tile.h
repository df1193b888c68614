#pragma once
// One square of the track, of a home column, or a destination: which tokens stand on it and who is captured.

#include <vector>

#include "engine/animator.h"
#include "engine/object.h"
#include "ludo/board/tile_ui.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class Region;
class Token;

class Tile : public engine::Component {
public:
    engine::Ref<TileUI> tileUI;
    engine::Ref<engine::Animator> ripple;
    bool isSafePlace = false;
    std::vector<engine::Ref<Token>> tokenInTile;

    // Colour of the region whose arm holds the tile.
    Games::Ludo::RegionType RegionType() const { return regionType_; }
    void SetRegionType(Games::Ludo::RegionType t) { regionType_ = t; }

    void Awake() override;

    void SetTokenInTile(Token& token);
    void RemoveTokenInTile(Token& token);
    // Lays the tokens out with the side of the region that encloses the tile.
    void ArrangeTokenInTile();
    // The token that `moving` captures here: the earliest arrival of another colour, never on a safe tile.
    Token* TokenToKill(const Token& moving) const;
    bool ContainAnyOtherRegionToken(const Region& region) const;
    void RippleAnimation(Games::Ludo::RegionType color);

private:
    Games::Ludo::RegionType regionType_ = Games::Ludo::RegionType::Red;
};

}  // namespace Games::Ludo
