// A picture stretched to the same size frame after frame, blended or tinted, is kept stretched and copied
// plain: the pixels are those of stretching and blending it afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui.h"
#include "tests/sdl/offscreen_scene.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kW = 160, kH = 240;

// Pixels where the scene as drawn differs from the same frame drawn by a fresh renderer.
int DiffersFromFresh(tests_sdl::OffscreenScene& s) {
    engine::sdl::OffscreenTarget target(kW, kH);
    engine::sdl::Renderer fresh(target.renderer());
    fresh.Draw(s.engine());
    const engine::sdl::OffscreenTarget& drawn = s.Draw();
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((drawn.Pixel(x, y) & 0xFFFFFFu) != (target.Pixel(x, y) & 0xFFFFFFu)) ++differ;
    return differ;
}

TEST(StretchedCopy, AKeptStretchBlendsAsStretchingAfresh) {
    tests_sdl::OffscreenScene s(kW, kH, [](engine::Engine& e) {
        GameObject& cam = e.CreateObject("Camera");
        cam.AddComponent<engine::Camera>().backgroundColor = Color(0.3f, 0.1f, 0.2f);
        GameObject& root = e.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>().referenceResolution = {kW, kH};
        for (int i = 0; i < 6; ++i)
            tests_sdl::Rectangle(root, ("Stripe" + std::to_string(i)).c_str(), {0, -100.f + 40.f * i},
                                 {kW, 20}, Color(0.15f * i, 1 - 0.15f * i, 0.5f));
        // A panel with a soft rim and a gradient, sliced: its middle stretches.
        auto panel = std::make_shared<engine::Bitmap>(24, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const uint32_t a = (x == 0 || y == 0 || x == 23 || y == 23) ? 90 : 255;
                const uint32_t c = (x * 10) & 255;
                panel->pixels[static_cast<size_t>(y) * 24 + x] =
                    (a << 24) | ((c * a / 255) << 16) | (a / 2 << 8);
            }
        GameObject& p = tests_sdl::Rectangle(root, "Panel", {3, 5}, {110, 150}, Color(1, 1, 1, 0.8f));
        auto* img = p.GetComponent<engine::Image>();
        img->SetSprite(
            std::make_shared<const engine::Sprite>("panel", panel, 1.f, engine::SpriteBorder{4, 4, 4, 4}));
        img->type = engine::ImageType::Sliced;
    });
    auto& h = s.harness();
    auto* panel = h.FindComponent<engine::Image>("Canvas/Panel");
    s.Draw();
    EXPECT_EQ(DiffersFromFresh(s), 0) << "first frame";
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the same stretch again", [] {}},
        {"it fades", [&] { panel->SetAlpha(0.5f); }},
        {"it is tinted", [&] { panel->SetColor(Color(0.5f, 0.8f, 1, 0.9f)); }},
        {"it moves",
         [&] {
             panel->transform().SetAnchoredPosition({-7, 2});
         }},
        {"it grows",
         [&] {
             panel->transform().SetSizeDelta({120, 160});
         }},
        {"it stays that size", [] {}},
    };
    for (const auto& [what, change] : steps) {
        change();
        h.Frame();
        s.renderer().Invalidate();  // every pixel drawn again, from the kept stretch where there is one
        s.Draw();
        EXPECT_EQ(DiffersFromFresh(s), 0) << what;
    }
    EXPECT_GT(s.renderer().KeptCopyBytes(), 0u) << "the stretched middle is kept";
}

TEST(StretchedCopy, AGlowThatPulsesKeepsOnlyTheCopiesInUse) {
    tests_sdl::OffscreenScene s(kW, kH, [](engine::Engine& e) {
        GameObject& root = e.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>().referenceResolution = {kW, kH};
        tests_sdl::Rectangle(root, "Back", {0, 0}, {kW, kH}, Color(0.2f, 0.4f, 0.6f));
        auto glow = std::make_shared<engine::Bitmap>(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const uint32_t a =
                    static_cast<uint32_t>(std::max(0, 255 - 14 * (std::abs(x - 16) + std::abs(y - 16))));
                glow->pixels[static_cast<size_t>(y) * 32 + x] = (a << 24) | (a << 16) | (a << 8) | (a / 2);
            }
        GameObject& g = tests_sdl::Rectangle(root, "Glow", {0, 0}, {60, 60}, Color(1, 1, 1));
        g.GetComponent<engine::Image>()->SetSprite(std::make_shared<const engine::Sprite>("glow", glow, 1.f));
        // A second picture of it, steady at one size all along.
        GameObject& still = tests_sdl::Rectangle(root, "Still", {0, -90}, {40, 40}, Color(1, 1, 1));
        still.GetComponent<engine::Image>()->SetSprite(g.GetComponent<engine::Image>()->sprite());
    });
    auto& h = s.harness();
    auto* glow = h.FindComponent<engine::Image>("Canvas/Glow");
    size_t most = 0;
    for (int side = 60; side <= 100; side += 4) {
        glow->transform().SetSizeDelta({static_cast<float>(side), static_cast<float>(side)});
        for (int k = 0; k < 3; ++k) {
            h.Frame();
            s.Draw();
            most = std::max(most, s.renderer().KeptCopyBytes());
        }
        EXPECT_EQ(DiffersFromFresh(s), 0) << side;
    }
    // The steady one and the glow's latest size (with the one before it while that was still asked
    // for), not one of every size it passed through.
    const size_t still = size_t{40} * 40 * 4;
    EXPECT_GT(s.renderer().KeptCopyBytes(), still) << "the glow's current size is kept";
    EXPECT_LE(most, still + size_t{100} * 100 * 4 + size_t{96} * 96 * 4);
}

}  // namespace
