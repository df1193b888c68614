/*
 * Passes board-wide steps on to the region slots and keeps the tokens' drawing order. The game
 * mode must be set before PrepareBoard, and colours and PrepareBoard must come before CreateToken,
 * because a region takes its token prefab from its colour and its starting spots from the mode.
 */
#include "ludo/board/board.h"

#include <algorithm>
#include <vector>

namespace Games::Ludo {

void Board::Awake() { SingleInstance::Awake(); }

void Board::PrepareBoard() {
    for (Region* r : {region1.Get(), region2.Get(), region3.Get(), region4.Get()})
        if (r) r->PrepareBoard();
}

void Board::ReadjestToken() {
    engine::GameObject* holder = tokenHolder.Get();
    if (!holder) return;
    // Copied first, because moving siblings changes what Child(i) returns.
    std::vector<engine::GameObject*> children;
    children.reserve(holder->ChildCount());
    for (size_t i = 0; i < holder->ChildCount(); ++i) children.push_back(&holder->Child(i));
    // Each move to the front pushes the earlier ones back: heights 1, 2, 3 end as 3, 2, 1, with
    // the lowest drawn last.
    std::stable_sort(children.begin(), children.end(), [](engine::GameObject* a, engine::GameObject* b) {
        return a->transform().position().y < b->transform().position().y;
    });
    for (engine::GameObject* c : children) c->SetAsFirstSibling();
}

void Board::SetRegionsForLocal(RegionType a, RegionType b, RegionType c, RegionType d) {
    const RegionType colours[] = {a, b, c, d};
    Region* slots[] = {region1.Get(), region2.Get(), region3.Get(), region4.Get()};
    for (int i = 0; i < 4; ++i)
        if (slots[i]) slots[i]->SetRegionColor(colours[i]);
}

void Board::SetRegionsForVsComputer(int c) {
    Region* slots[] = {region1.Get(), region2.Get(), region3.Get(), region4.Get()};
    // Wraps negative input too: c = -1 gives base 3, and the slots get 3, 0, 1, 2.
    const int base = ((c % 4) + 4) % 4;
    for (int k = 0; k < 4; ++k)
        if (slots[k]) slots[k]->SetRegionColor(static_cast<RegionType>((base + k) % 4));
}

void Board::CreateToken() {
    if (region1 && region3) CreateToken(*region1, *region3);
}

void Board::CreateToken(Region& a, Region& b) {
    a.CreateToken();
    b.CreateToken();
}

void Board::CreateToken(Region& a, Region& b, Region& c) {
    CreateToken(a, b);
    c.CreateToken();
}

void Board::CreateToken(Region& a, Region& b, Region& c, Region& d) {
    CreateToken(a, b, c);
    d.CreateToken();
}

}  // namespace Games::Ludo
