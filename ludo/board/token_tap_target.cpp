#include "ludo/board/token_tap_target.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/board/region.h"
#include "ludo/board/token.h"

namespace Games::Ludo {

Token* TokenTapTarget::OwnToken() const {
    if (!token_) token_ = engine::Ref<Token>(gameObject().GetComponent<Token>());
    return token_.Get();
}

void TokenTapTarget::OnPointerClick(const engine::PointerEvent& event) {
    Token* t = OwnToken();
    if (!t) return;
    // Crowded targets overlap and the top-most takes the tap. The token drawn under the finger goes
    // first (so a neighbour's margin never steals a tap from the picture under the finger), then the
    // token whose wider target holds the point; a token that may not move swallows none.
    if (!(t->isActivated && Covers(event.position, true))) {
        if (Token* drawn = MovableTokenAt(event.position, true))
            t = drawn;
        else if (Token* near = MovableTokenAt(event.position, false))
            t = near;
    }
    t->TokenCliked();
}

void TokenTapTarget::LateUpdate() {
    engine::Graphic* g = area.Get();
    const Token* t = OwnToken();
    if (!g || !t) return;
    // Only while the token may move: then the die is put by, and a wide target stands in front of
    // nothing else the player could mean.
    g->raycastTarget = t->isActivated;
    if (!t->isActivated) return;
    engine::GameObject* holder = g->gameObject().parent();
    if (!holder) return;
    engine::Transform& rect = g->transform();
    if (pictureSize_.x <= 0 || pictureSize_.y <= 0) pictureSize_ = rect.sizeDelta();
    // Screen pixels per unit of the area's own size, through the token's scale and the canvas; sized
    // again only when that scale or the screen changed (a waiting token stands still).
    const engine::Affine2 m = holder->transform().WorldMatrix();
    const std::array<float, 7> key{m.a,
                                   m.b,
                                   m.c,
                                   m.d,
                                   static_cast<float>(engine().screenWidth()),
                                   static_cast<float>(engine().screenHeight()),
                                   engine().pixelScale()};
    if (key == sizedFor_) return;
    const engine::Canvas* c = g->canvas();
    if (!c) return;
    sizedFor_ = key;
    const float perUnit = (c->WorldToScreen(m.Apply({1, 0})) - c->WorldToScreen(m.Apply({0, 0}))).Length();
    if (!(perUnit > 1e-6f)) return;
    const float side = kMinSide * engine().pixelScale() / perUnit;
    const engine::Vec2 want{std::max(pictureSize_.x, side), std::max(pictureSize_.y, side)};
    const engine::Vec2 now = rect.sizeDelta();
    if (std::fabs(want.x - now.x) > 0.5f || std::fabs(want.y - now.y) > 0.5f) rect.SetSizeDelta(want);
}

bool TokenTapTarget::Covers(engine::Vec2 screen, bool pictureOnly) const {
    if (const engine::Graphic* g = area.Get();
        !pictureOnly && g && g->raycastTarget && g->isActiveAndEnabled())
        if (g->HitTest(screen)) return true;
    const Token* t = OwnToken();
    const engine::Image* picture = t ? t->image.Get() : nullptr;
    return picture && picture->isActiveAndEnabled() && picture->HitTest(screen);
}

Token* TokenTapTarget::MovableTokenAt(engine::Vec2 screen, bool pictureOnly) const {
    const Board* board = Board::instance(engine());
    if (!board) return nullptr;
    Token* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto* slot : {&board->region1, &board->region2, &board->region3, &board->region4}) {
        const Region* r = slot->Get();
        if (!r) continue;
        for (const auto& ref : r->tokenList) {
            Token* t = ref.Get();
            if (!t || !t->isActivated || !t->gameObject().activeInHierarchy()) continue;
            const auto* target = t->gameObject().GetComponent<TokenTapTarget>();
            if (!target || !target->Covers(screen, pictureOnly)) continue;
            const float d = (engine::ScreenPositionOf(engine(), t->gameObject()) - screen).Length();
            if (d < bestDistance) {
                bestDistance = d;
                best = t;
            }
        }
    }
    return best;
}

}  // namespace Games::Ludo
