#pragma once
// The visual part of a tile: its face, its rectangle, and the layout of the tokens standing on it.

#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

namespace Games::Ludo {

class Token;

class TileUI : public engine::Component {
public:
    engine::Ref<engine::Image> tileImage;
    engine::Ref<engine::GameObject> rectTransform;
    bool isStar = false;
    float distanceOffset = 25;
    bool isDestination = false;

    void Awake() override;
    // Shrinks and spreads the tokens along the horizontal axis (side 1) or the vertical one.
    void ArrangeTileUI(const std::vector<engine::Ref<Token>>& tokens, int side);
};

}  // namespace Games::Ludo
