/*
 * Resizes and spreads the tokens sharing a tile around the tile's centre, so that a crowd stays
 * readable.
 */
#include "ludo/board/tile_ui.h"

#include "ludo/board/token.h"

namespace Games::Ludo {

void TileUI::Awake() {
    rectTransform = &gameObject();
    // A star tile keeps the face it was given: the region paints its star there.
    if (!isStar || !tileImage) tileImage = gameObject().GetComponent<engine::Image>();
}

void TileUI::ArrangeTileUI(const std::vector<engine::Ref<Token>>& tokens, int side) {
    const int n = static_cast<int>(tokens.size());
    // A lone token gets scale 1, which undoes an earlier shrink; three get 1 / 1.75, about 0.57.
    const float scale = n >= 2 ? 1.f / (1.f + 0.25f * static_cast<float>(n)) : 1.f;
    for (const auto& t : tokens)
        if (t) t->ChangeSize(scale);
    if (n == 0 || !rectTransform) return;
    const engine::Vec2 size = rectTransform->transform().RectSize();
    const engine::Vec2 centre = rectTransform->transform().anchoredPosition();
    const bool horizontal = side == 1;
    const float d = isDestination ? 25.f : (horizontal ? size.x : size.y) / static_cast<float>(n);
    distanceOffset = d;
    // Three tokens on a tile 90 wide with side 1 give d = 30 and o = 30, so indexes 2, 1, 0 land
    // at +30, 0, -30.
    float o = d * static_cast<float>(n / 2);
    for (int i = n - 1; i >= 0; --i) {
        if (Token* t = tokens[i].Get()) {
            engine::Vec2 p = t->transform().anchoredPosition();
            if (horizontal)
                p.x = centre.x + o;
            else
                p.y = centre.y + o;
            t->transform().SetAnchoredPosition(p);
            // Running from last to first leaves the earliest arrival as the last sibling.
            t->gameObject().SetAsLastSibling();
        }
        o -= d;
    }
}

}  // namespace Games::Ludo
