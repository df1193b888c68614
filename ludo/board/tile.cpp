/*
 * Keeps the tokens standing on a square in order of arrival and answers capture questions from
 * that list. Adding or removing a token changes only the list, so ArrangeTokenInTile has to follow
 * before the picture matches it.
 */
#include "ludo/board/tile.h"

#include <algorithm>
#include <string>

#include "ludo/board/region.h"
#include "ludo/board/token.h"

namespace Games::Ludo {

void Tile::Awake() {
    if (!tileUI) tileUI = gameObject().GetComponent<TileUI>();
    // The ripple is taken from the child only when there is exactly one; otherwise the field keeps
    // what it held.
    if (gameObject().ChildCount() == 1)
        if (auto* a = gameObject().Child(0).GetComponent<engine::Animator>()) ripple = a;
}

void Tile::SetTokenInTile(Token& token) { tokenInTile.emplace_back(&token); }

void Tile::RemoveTokenInTile(Token& token) {
    auto it =
        std::find_if(tokenInTile.begin(), tokenInTile.end(), [&](const auto& r) { return r == &token; });
    if (it != tokenInTile.end()) tokenInTile.erase(it);
}

void Tile::ArrangeTokenInTile() {
    if (tokenInTile.empty() || !tileUI) return;
    const Region* enclosing = gameObject().GetComponentInParent<Region>();
    tileUI->ArrangeTileUI(tokenInTile, enclosing ? enclosing->side : 1);
}

Token* Tile::TokenToKill(const Token& moving) const {
    if (isSafePlace || !moving.region) return nullptr;
    for (const auto& r : tokenInTile) {
        Token* t = r.Get();
        // Skipping the moving token gives the same answer whether or not it has already been added
        // here.
        if (!t || t == &moving || !t->region) continue;
        if (t->region->regionType != moving.region->regionType) return t;
    }
    return nullptr;
}

bool Tile::ContainAnyOtherRegionToken(const Region& region) const {
    // Compares region objects, whereas TokenToKill compares colours.
    return std::any_of(tokenInTile.begin(), tokenInTile.end(),
                       [&](const auto& t) { return t && t->region && t->region.Get() != &region; });
}

void Tile::RippleAnimation(Games::Ludo::RegionType color) {
    if (!ripple) return;
    // Idle ripples sleep; firing one wakes it for the length of its clip.
    ripple->SetEnabled(true);
    ripple->SetTrigger(std::string("ActivateRipple") + ToString(color));
}

}  // namespace Games::Ludo
