// Large pictures drawn at their own size are kept as tiles, and calls hidden under later opaque ones are
// left out: frame after frame on a kept target, the pixels are those of drawing every call of the frame
// whole, while the hidden tiles are never held.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui.h"
#include "tests/sdl/offscreen_scene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::sdl::Renderer;
using tests_sdl::OffscreenScene;
using tests_sdl::Rectangle;

constexpr int kW = 320, kH = 400;
constexpr int kBoard = 280;

// A sprite that draws itself, counting its drawings: a gradient with a pattern; with `corners`, its
// corners are see-through and its edge soft (as a board's rounded corners are).
engine::SpritePtr Drawn(const char* name, int w, int h, bool corners, std::shared_ptr<int> drawings) {
    return tests_sdl::SelfDrawnSprite(
        name, w, h,
        [w, h, corners](int x, int y) {
            uint32_t a = 255;
            if (corners) {
                const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
                a = dx + dy < 24 ? 0 : (dx < 3 || dy < 3) ? 140 : 255;
            }
            const uint32_t r = (x * 255 / w) * a / 255, g = (y * 255 / h) * a / 255;
            const uint32_t b = (((x / 7) ^ (y / 5)) & 1 ? 200u : 60u) * a / 255;
            return (a << 24) | (r << 16) | (g << 8) | b;
        },
        std::move(drawings));
}

struct Drawings {
    std::shared_ptr<int> back = std::make_shared<int>(0), board = std::make_shared<int>(0);
    int backByWhole = 0, boardByWhole = 0;  // of those, the drawings WholeDraw made
};

OffscreenScene Scene(const Drawings& d) {
    return OffscreenScene(kW, kH, [d](engine::Engine& e) {
        GameObject& root = e.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>().referenceResolution = {kW, kH};
        Rectangle(root, "Back", {0, 0}, {kW, kH}, Color(1, 1, 1))
            .GetComponent<engine::Image>()
            ->SetSprite(Drawn("back", kW, kH, false, d.back));
        Rectangle(root, "Board", {0, 0}, {kBoard, kBoard}, Color(1, 1, 1))
            .GetComponent<engine::Image>()
            ->SetSprite(Drawn("board", kBoard, kBoard, true, d.board));
        Rectangle(root, "Token", {-60, 40}, {24, 24}, Color(0.9f, 0.2f, 0.2f));
        Rectangle(root, "Glow", {100, 170}, {50, 30}, Color(1, 1, 0.4f, 0.5f));
        GameObject& popup = root.CreateChild("Popup");
        popup.transform().Stretch();
        Rectangle(popup, "Shade", {0, 0}, {kW, kH}, Color(0, 0, 0, 0.6f));
        Rectangle(popup, "Panel", {0, 0}, {200, 220}, Color(0.95f, 0.92f, 0.85f));
        Rectangle(popup, "Piece", {20, 150}, {10, 10}, Color(0.2f, 0.8f, 0.3f));
        popup.SetActive(false);
    });
}

std::vector<uint32_t> Pixels(const engine::sdl::OffscreenTarget& t) {
    std::vector<uint32_t> out;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) out.push_back(t.Pixel(x, y) & 0xFFFFFFu);
    return out;
}

// The frame as a fresh renderer draws it with every call run whole and no tiles. (It draws the sprites'
// pixels again for itself: `drawings` counts that.)
std::vector<uint32_t> WholeDraw(engine::Engine& e, Drawings& d) {
    const int back = *d.back, board = *d.board;
    engine::sdl::OffscreenTarget target(kW, kH);
    Renderer whole(target.renderer());
    whole.KeepWhole(true);
    whole.Draw(e);
    d.backByWhole += *d.back - back;
    d.boardByWhole += *d.board - board;
    return Pixels(target);
}

size_t SpriteBytes(Renderer& r) {
    const Renderer::TextureBytes b = r.HeldTextureBytes();
    return b.sprites + b.tinted;
}

TEST(TiledPicture, DrawsAsTheWholeFrameAndHoldsNoHiddenTiles) {
    Drawings d;
    OffscreenScene s = Scene(d);
    auto& h = s.harness();
    auto frame = [&] {
        h.Frame();
        s.Draw();
        s.renderer().UseIdleTime();
    };
    frame();
    const size_t backBytes = size_t{kW} * kH * 4, boardBytes = size_t{kBoard} * kBoard * 4;
    EXPECT_LT(SpriteBytes(s.renderer()), backBytes + boardBytes)
        << "the background under the board is not held";

    GameObject& popup = *h.Find("Canvas/Popup");
    auto* back = h.FindComponent<engine::Image>("Canvas/Back");
    auto* board = h.FindComponent<engine::Image>("Canvas/Board");
    auto* token = h.FindComponent<engine::Image>("Canvas/Token");
    auto* glow = h.FindComponent<engine::Image>("Canvas/Glow");
    auto* piece = h.FindComponent<engine::Image>("Canvas/Popup/Piece");
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"nothing changes", [] {}},
        {"a token moves on the board",
         [&] {
             token->transform().SetAnchoredPosition({-30, 60});
         }},
        {"a glow over the board's edge grows",
         [&] {
             glow->transform().SetSizeDelta({70, 44});
         }},
        {"the background is tinted", [&] { back->SetColor(Color(0.62f, 0.66f, 0.78f)); }},
        {"and stays so", [] {}},
        {"the board moves, uncovering the background",
         [&] {
             board->transform().SetAnchoredPosition({14, -9});
         }},
        {"the token moves again",
         [&] {
             token->transform().SetAnchoredPosition({70, -80});
         }},
        {"a popup's shade and panel come up", [&] { popup.SetActive(true); }},
        {"a piece moves over the shade",
         [&] {
             piece->transform().SetAnchoredPosition({-90, 170});
         }},
        {"a long while under the shade",
         [&] {
             for (uint64_t i = 0; i < Renderer::kIdleDraws + 2; ++i) frame();
         }},
        {"the token moves under the shade",
         [&] {
             token->transform().SetAnchoredPosition({-100, 120});
         }},
        {"the popup goes", [&] { popup.SetActive(false); }},
        {"the board goes back",
         [&] {
             board->transform().SetAnchoredPosition({0, 0});
         }},
        {"the background's colour goes", [&] { back->SetColor(Color(1, 1, 1)); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        frame();
        EXPECT_EQ(Pixels(s.Draw()), WholeDraw(s.engine(), d)) << what;
        s.renderer().UseIdleTime();
    }
    // Drawn again only when tiles let go of were needed: the background's plain ones when its colour
    // went (the coloured ones had stood for them a long while). Under the shade the tiles stay, so the
    // token moving there needed none drawn again.
    EXPECT_EQ(*d.back - d.backByWhole, 2);
    EXPECT_EQ(*d.board - d.boardByWhole, 1);

    // Many frames later, the background's tiles under the board are let go of again.
    for (uint64_t i = 0; i < Renderer::kIdleDraws + 2; ++i) frame();
    EXPECT_LT(SpriteBytes(s.renderer()), backBytes + boardBytes);
    s.renderer().Invalidate();
    EXPECT_EQ(Pixels(s.Draw()), WholeDraw(s.engine(), d)) << "drawn again in full";
}

// Calls hidden under a later opaque call are left out; the frame is the same as drawing them all.
TEST(TiledPicture, LeavingOutHiddenCallsDrawsTheSameOnATableOfLayouts) {
    struct Layout {
        const char* what;
        engine::Vec2 coverAt, coverSize;
        float coverAlpha;
    };
    const Layout layouts[] = {
        {"a cover over the token", {-60, 40}, {60, 60}, 1.f},
        {"a cover just short of the token", {-60, 40}, {22, 60}, 1.f},
        {"a see-through cover", {-60, 40}, {60, 60}, 0.99f},
        {"a cover over the whole board", {0, 0}, {300, 300}, 1.f},
        {"a cover over half the board", {-70, 0}, {140, 300}, 1.f},
        {"a cover off the screen", {400, 0}, {60, 60}, 1.f},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        Drawings d;
        OffscreenScene s = Scene(d);
        auto& h = s.harness();
        GameObject& root = *h.Find("Canvas");
        Rectangle(root, "Cover", l.coverAt, l.coverSize, Color(0.3f, 0.3f, 0.35f, l.coverAlpha));
        h.Frame();
        s.Draw();
        EXPECT_EQ(Pixels(s.Draw()), WholeDraw(s.engine(), d));
        h.FindComponent<engine::Image>("Canvas/Token")->transform().SetAnchoredPosition({-50, 30});
        h.FindComponent<engine::Image>("Canvas/Cover")
            ->transform()
            .SetAnchoredPosition(l.coverAt + engine::Vec2{8, 5});
        h.Frame();
        EXPECT_EQ(Pixels(s.Draw()), WholeDraw(s.engine(), d)) << "after a move";
    }
}

}  // namespace
