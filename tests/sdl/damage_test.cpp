// The renderer's damage: what it reports changed between two frames is all that changed, so a target
// redrawn only there, and a window that presents only those rectangles, show the same picture as a
// frame drawn and presented whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui.h"
#include "tests/sdl/offscreen_scene.h"

namespace {

using engine::Color;
using engine::GameObject;
using tests_sdl::OffscreenScene;
using tests_sdl::Rectangle;

constexpr int kW = 160, kH = 240;
// A local change damages well under half the screen (damage comes in cells of 32 pixels).
constexpr long kLocal = long{kW} * kH / 2;

// What a window that presents only the damage would show: the last picture, with the damaged
// rectangles of each new frame copied in.
class Presented {
public:
    // `idle`: the work a frame puts off is done after it, as a window does, or left to the next frame.
    explicit Presented(OffscreenScene& s, bool idle = true)
        : s_(s),
          idle_(idle),
          kW(s.engine().screenWidth()),
          kH(s.engine().screenHeight()),
          pixels_(static_cast<size_t>(kW) * kH, 0) {}
    // Draws a frame and presents its damage; returns the damaged area in pixels.
    long Frame() {
        s_.harness().Frame();
        s_.Draw();
        if (idle_) s_.renderer().UseIdleTime();
        long area = 0;
        for (const SDL_Rect& r : s_.renderer().Damage()) {
            for (int y = std::max(0, r.y); y < std::min(kH, r.y + r.h); ++y)
                for (int x = std::max(0, r.x); x < std::min(kW, r.x + r.w); ++x) {
                    pixels_[static_cast<size_t>(y) * kW + x] = Raw(x, y);
                    ++area;
                }
        }
        return area;
    }
    // Pixels where the presented picture differs from the frame drawn whole by a fresh renderer, every
    // call drawn.
    int Stale() const {
        engine::sdl::OffscreenTarget target(kW, kH);
        engine::sdl::Renderer whole(target.renderer());
        whole.KeepWhole(true);
        whole.Draw(s_.engine());
        int stale = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (pixels_[static_cast<size_t>(y) * kW + x] != (target.Pixel(x, y) & 0xFFFFFFu)) ++stale;
        return stale;
    }
    // Pixels where the presented picture differs from the target as drawn.
    int Unpresented() const {
        int stale = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (pixels_[static_cast<size_t>(y) * kW + x] != Raw(x, y)) ++stale;
        return stale;
    }

private:
    uint32_t Raw(int x, int y) const {
        const tests_sdl::Rgb c = s_.At(x, y);
        return (static_cast<uint32_t>(c.r) << 16) | (c.g << 8) | c.b;
    }
    OffscreenScene& s_;
    const bool idle_;
    const int kW, kH;  // the screen's size
    std::vector<uint32_t> pixels_;
};

void Build(engine::Engine& e) {
    GameObject& cam = e.CreateObject("Camera");
    cam.AddComponent<engine::Camera>().backgroundColor = Color(0.1f, 0.3f, 0.2f);
    GameObject& root = e.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>().referenceResolution = {kW, kH};
    // An opaque picture under a steady tint (kept with the tint baked in after two frames).
    auto bitmap = std::make_shared<engine::Bitmap>(kW, kH);
    for (size_t i = 0; i < bitmap->pixels.size(); ++i) bitmap->pixels[i] = 0xFF000000u | (i * 0x0B1D2Fu);
    Rectangle(root, "Backdrop", {0, 0}, {kW, kH}, Color(0.6f, 0.7f, 0.9f))
        .GetComponent<engine::Image>()
        ->SetSprite(std::make_shared<const engine::Sprite>("backdrop", bitmap, 1.f));
    Rectangle(root, "Board", {0, 0}, {140, 140}, Color(0.9f, 0.8f, 0.6f));
    Rectangle(root, "Red", {-30, 20}, {30, 30}, Color(1, 0, 0));
    Rectangle(root, "Blue", {-20, 30}, {30, 30}, Color(0, 0, 1));
    Rectangle(root, "Spinner", {40, -40}, {20, 10}, Color(0, 1, 0));
    auto& label = root.CreateChild("Label");
    label.transform().SetAnchoredPosition({0, 95});
    label.transform().SetSizeDelta({150, 30});
    label.AddComponent<engine::Text>().SetText("Turn 1");
    GameObject& top = e.CreateObject("Dialog");
    auto& dc = top.AddComponent<engine::Canvas>();
    dc.referenceResolution = {kW, kH};
    dc.sortOrder = 1;
    Rectangle(top, "Panel", {0, -80}, {100, 40}, Color(1, 1, 1));
    top.SetActive(false);
}

TEST(Damage, PresentingOnlyTheDamageShowsWhatWasDrawn) {
    OffscreenScene s(kW, kH, Build);
    Presented window(s);
    EXPECT_EQ(window.Frame(), long{kW} * kH) << "the first frame is damaged everywhere";
    EXPECT_EQ(window.Frame(), 0) << "an unchanged frame damages nothing";

    auto& h = s.harness();
    auto find = [&h](const char* path) { return h.Find(path); };
    struct Step {
        const char* what;
        std::function<void()> change;
        long maxArea;  // the damage stays near the change, not the whole screen
        // False where the picture under the blur changed: the blur kept is older than a fresh one.
        bool asFresh = true;
    };
    const std::vector<Step> steps = {
        {"a token moves",
         [&] {
             find("Canvas/Red")->transform().SetAnchoredPosition({-50, -20});
         },
         kLocal},
        {"a piece turns", [&] { find("Canvas/Spinner")->transform().SetLocalRotation(33); }, kLocal},
        {"it turns on", [&] { find("Canvas/Spinner")->transform().SetLocalRotation(71); }, kLocal},
        {"the overlap order swaps",
         [&] {
             find("Canvas/Red")->transform().SetAnchoredPosition({-30, 20});
             h.Frame();
             find("Canvas/Red")->SetAsLastSibling();
         },
         kLocal},
        {"a text changes", [&] { h.FindComponent<engine::Text>("Canvas/Label")->SetText("Turn 22"); },
         kLocal},
        {"a colour fades", [&] { h.FindComponent<engine::Image>("Canvas/Blue")->SetAlpha(0.4f); }, kLocal},
        {"an element hides", [&] { find("Canvas/Blue")->SetActive(false); }, kLocal},
        {"a dialog opens", [&] { find("Dialog")->SetActive(true); }, kLocal},
        {"the backdrop's tint changes",
         [&] { h.FindComponent<engine::Image>("Canvas/Backdrop")->SetColor(Color(0.5f, 0.9f, 0.4f)); },
         long{kW} * kH},
        {"the blur comes on", [&] { h.FindComponent<engine::Canvas>("Dialog")->SetBlurBehind(true); },
         long{kW} * kH},
        {"a change under the blur",
         [&] {
             find("Canvas/Red")->transform().SetAnchoredPosition({0, 0});
         },
         0, false},
        {"the panel moves over the blur",
         [&] {
             find("Dialog/Panel")->transform().SetAnchoredPosition({0, -60});
         },
         kLocal, false},
        {"the blur goes", [&] { h.FindComponent<engine::Canvas>("Dialog")->SetBlurBehind(false); },
         long{kW} * kH},
        {"the camera's colour changes",
         [&] { h.FindComponent<engine::Camera>("Camera")->backgroundColor = Color(0, 0, 0); }, long{kW} * kH},
    };
    for (const Step& step : steps) {
        step.change();
        const long area = window.Frame();
        EXPECT_EQ(window.Unpresented(), 0) << step.what;
        if (step.asFresh) {
            EXPECT_EQ(window.Stale(), 0) << step.what;
        }
        EXPECT_LE(area, step.maxArea) << step.what;
        EXPECT_EQ(window.Frame(), 0) << step.what << ", then nothing";
    }
    s.renderer().Invalidate();
    EXPECT_EQ(window.Frame(), long{kW} * kH) << "after Invalidate";
}

// Many calls coming or going at once before the rest of the frame (a picture drawn whole in one frame and
// as its tiles in the next, a burst of sparks): the calls after them are the same and damage nothing.
TEST(Damage, ManyCallsComingOrGoingAtOnceDamageOnlyWhereTheyAre) {
    constexpr int kSide = 320;
    OffscreenScene s(kSide, kSide, [](engine::Engine& e) {
        GameObject& cam = e.CreateObject("Camera");
        cam.AddComponent<engine::Camera>().backgroundColor = Color(0.1f, 0.1f, 0.2f);
        GameObject& root = e.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>().referenceResolution = {kSide, kSide};
        GameObject& burst = root.CreateChild("Burst");
        for (int i = 0; i < 40; ++i)
            Rectangle(burst, ("Spark" + std::to_string(i)).c_str(),
                      {-140.f + 5.f * (i % 8), 140.f - 5.f * (i / 8)}, {4, 4},
                      Color(1, 0.8f, 0.1f * (i % 10)));
        burst.SetActive(false);
        for (int i = 0; i < 30; ++i)
            Rectangle(root, ("Tile" + std::to_string(i)).c_str(),
                      {-120.f + 48.f * (i % 6), 120.f - 48.f * (i / 6)}, {40, 40},
                      Color(0.1f + 0.03f * i, 0.6f, 0.9f - 0.03f * i));
        Rectangle(root, "Token", {120, -120}, {12, 12}, Color(1, 1, 1));
    });
    Presented window(s);
    window.Frame();
    auto& h = s.harness();
    // The sparks lie within two cells of the corner; a cell of damage each side of a moved token.
    constexpr long kCorner = 64 * 64, kToken = 2 * 64 * 64;
    const std::vector<std::tuple<const char*, std::function<void()>, long>> steps = {
        {"a burst of sparks comes", [&] { h.Find("Canvas/Burst")->SetActive(true); }, kCorner},
        {"it goes", [&] { h.Find("Canvas/Burst")->SetActive(false); }, kCorner},
        {"it comes while a token moves at the far end",
         [&] {
             h.Find("Canvas/Burst")->SetActive(true);
             h.Find("Canvas/Token")->transform().SetAnchoredPosition({110, -130});
         },
         kCorner + kToken},
    };
    for (const auto& [what, change, maxArea] : steps) {
        change();
        EXPECT_LE(window.Frame(), maxArea) << what;
        EXPECT_EQ(window.Stale(), 0) << what;
    }
}

// A glowing ring that pulses (its size and alpha change every frame, drawn as tiles at its own size and
// whole when scaled): the clear middle it leaves alone is not damaged, and what shows is what a whole
// frame shows, at the soft inner edge too.
TEST(Damage, APulsingRingDamagesNotItsClearMiddle) {
    static constexpr int kSide = 480, kRing = 320;
    OffscreenScene s(kSide, kSide, [](engine::Engine& e) {
        GameObject& root = e.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>().referenceResolution = {kSide, kSide};
        auto back = std::make_shared<engine::Bitmap>(kSide, kSide);
        for (size_t i = 0; i < back->pixels.size(); ++i) back->pixels[i] = 0xFF000000u | (i * 0x0B1D2Fu);
        Rectangle(root, "Back", {0, 0}, {kSide, kSide}, Color(1, 1, 1))
            .GetComponent<engine::Image>()
            ->SetSprite(std::make_shared<const engine::Sprite>("back", back, 1.f));
        Rectangle(root, "Token", {10, -20}, {24, 24}, Color(0.9f, 0.2f, 0.2f));
        // A band 50 pixels wide whose alpha falls off towards the middle, a pixel at a time at the last.
        Rectangle(root, "Ring", {0, 0}, {kRing, kRing}, Color(1, 1, 1))
            .GetComponent<engine::Image>()
            ->SetSprite(tests_sdl::SelfDrawnSprite("ring", kRing, kRing, [](int x, int y) {
                const int edge = std::min({x, y, kRing - 1 - x, kRing - 1 - y});
                const uint32_t a = edge >= 50 ? 0 : edge >= 45 ? 50 - edge : 255 - edge * 4;
                return (a << 24) | (a << 16) | ((a * (x & 255) / 255) << 8) | (a / 2);
            }));
    });
    Presented window(s);
    window.Frame();
    auto& h = s.harness();
    auto* ring = h.FindComponent<engine::Image>("Canvas/Ring");
    // The middle is 220 pixels across: at least the 4 x 4 cells within it stay undamaged.
    constexpr long kMostOfRing = long{kRing + 32} * (kRing + 32) - 4 * 4 * 32 * 32;
    struct Pulse {
        float scale, alpha;
    };
    for (const Pulse p : {Pulse{1.03f, 0.9f}, Pulse{1, 0.8f}, Pulse{1.06f, 0.6f}, Pulse{1, 1},
                          Pulse{0.97f, 1}, Pulse{1.012f, 0.7f}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << p.scale << " alpha " << p.alpha);
        ring->transform().SetLocalScale({p.scale, p.scale, 1});
        ring->SetAlpha(p.alpha);
        EXPECT_LE(window.Frame(), kMostOfRing);
        EXPECT_EQ(window.Stale(), 0);
    }
    h.Find("Canvas/Token")->transform().SetAnchoredPosition({-30, 20});
    EXPECT_LE(window.Frame(), 8 * 32 * 32) << "a token in the middle";
    EXPECT_EQ(window.Stale(), 0) << "a token in the middle";
    // At rest again, the pictures stretched for the pulse are let go of.
    ring->transform().SetLocalScale({1, 1, 1});
    for (int i = 0; i < 40; ++i) window.Frame();
    EXPECT_EQ(s.renderer().HeldTextureBytes().turned, 0u);
}

// A board of tiles under a popup's shade: a full-screen see-through layer with a panel on it.
void BuildShaded(engine::Engine& e) {
    GameObject& cam = e.CreateObject("Camera");
    cam.AddComponent<engine::Camera>().backgroundColor = Color(0.2f, 0.2f, 0.3f);
    GameObject& root = e.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>().referenceResolution = {kW, kH};
    for (int i = 0; i < 12; ++i)
        Rectangle(root, ("Tile" + std::to_string(i)).c_str(),
                  {-60.f + 40.f * (i % 4), -80.f + 50.f * (i / 4)}, {30, 30},
                  Color(0.1f * i, 0.5f, 1 - 0.08f * i));
    Rectangle(root, "Token", {-60, -80}, {16, 16}, Color(1, 1, 0));
    GameObject& top = e.CreateObject("Popup");
    auto& pc = top.AddComponent<engine::Canvas>();
    pc.referenceResolution = {kW, kH};
    pc.sortOrder = 1;
    // A stretched picture of one colour, as popups' shades are made.
    auto white = std::make_shared<engine::Bitmap>(8, 8);
    std::fill(white->pixels.begin(), white->pixels.end(), 0xFFFFFFFFu);
    Rectangle(top, "Shade", {0, 0}, {kW, kH}, Color(0.05f, 0.05f, 0.1f, 0.6f))
        .GetComponent<engine::Image>()
        ->SetSprite(std::make_shared<const engine::Sprite>("shade", white, 1.f));
    Rectangle(top, "Panel", {0, 0}, {100, 60}, Color(0.95f, 0.9f, 0.8f));
    Rectangle(top, "Spark", {30, 60}, {12, 8}, Color(1, 0.3f, 0.3f));
    top.SetActive(false);
    // An advertisement's own shade over everything.
    GameObject& ad = e.CreateObject("Ad");
    auto& ac = ad.AddComponent<engine::Canvas>();
    ac.referenceResolution = {kW, kH};
    ac.sortOrder = 2;
    Rectangle(ad, "AdShade", {0, 0}, {kW, kH}, Color(0, 0, 0, 0.5f));
    Rectangle(ad, "AdPanel", {0, -90}, {80, 30}, Color(0.9f, 0.9f, 0.3f));
    ad.SetActive(false);
}

// Under a shade the renderer keeps a picture of what lies below and redraws it only where that changed;
// the window must still show exactly what a whole fresh frame shows, with damage only near changes.
// The picture is made after the frame the shade comes up in is shown, or else at the start of the next.
TEST(Damage, UnderAPopupsShadeOnlyWhatChangedIsDrawnAgain) {
    for (const bool idle : {true, false}) {
        SCOPED_TRACE(idle ? "made while idle" : "made by the next frame");
        OffscreenScene s(kW, kH, BuildShaded);
        Presented window(s, idle);
        window.Frame();
        auto& h = s.harness();
        auto find = [&h](const std::string& path) { return h.Find(path); };
        const long whole = long{kW} * kH;
        struct Step {
            const char* what;
            std::function<void()> change;
            long maxArea;
            bool holds;  // a picture of what lies under the shade is held afterwards
        };
        const std::vector<Step> steps = {
            {"the popup opens", [&] { find("Popup")->SetActive(true); }, whole, true},
            {"a token moves under the shade",
             [&] {
                 find("Canvas/Token")->transform().SetAnchoredPosition({20, 20});
             },
             kLocal, true},
            {"a tile goes, the ones after it stay", [&] { find("Canvas/Tile1")->SetActive(false); },
             32 * 32 * 4, true},
            {"it comes back", [&] { find("Canvas/Tile1")->SetActive(true); }, 32 * 32 * 4, true},
            {"a spark moves on the panel",
             [&] {
                 find("Popup/Spark")->transform().SetAnchoredPosition({-30, 60});
             },
             kLocal, true},
            {"a change under and above at once",
             [&] {
                 find("Canvas/Token")->transform().SetAnchoredPosition({-20, 60});
                 find("Popup/Spark")->transform().SetLocalRotation(30);
             },
             kLocal, true},
            {"the panel moves and grows past the screen's edge",
             [&] {
                 find("Popup/Panel")->transform().SetAnchoredPosition({40, -20});
                 find("Popup/Panel")->transform().SetSizeDelta({130, 90});
             },
             whole, true},
            {"and back",
             [&] {
                 find("Popup/Panel")->transform().SetAnchoredPosition({0, 0});
                 find("Popup/Panel")->transform().SetSizeDelta({100, 60});
             },
             whole, true},
            {"an advertisement's shade comes over the popup", [&] { find("Ad")->SetActive(true); }, whole,
             true},
            {"the spark moves between the two shades",
             [&] {
                 find("Popup/Spark")->transform().SetAnchoredPosition({30, 60});
             },
             kLocal, true},
            {"and on",
             [&] {
                 find("Popup/Spark")->transform().SetAnchoredPosition({-30, 40});
             },
             kLocal, true},
            {"the advertisement goes", [&] { find("Ad")->SetActive(false); }, whole, true},
            {"the shade darkens", [&] { h.FindComponent<engine::Image>("Popup/Shade")->SetAlpha(0.8f); },
             whole, true},
            {"the window loses its picture", [&] { s.renderer().Invalidate(); }, whole, true},
            {"the popup closes", [&] { find("Popup")->SetActive(false); }, whole, false},
            {"a token moves with no shade",
             [&] {
                 find("Canvas/Token")->transform().SetAnchoredPosition({0, 0});
             },
             kLocal, false},
        };
        for (const Step& step : steps) {
            step.change();
            const long area = window.Frame();
            EXPECT_EQ(window.Unpresented(), 0) << step.what;
            EXPECT_EQ(window.Stale(), 0) << step.what;
            EXPECT_LE(area, step.maxArea) << step.what;
            // Left to the next frame, the picture is not held yet after the frame the shade came up in.
            if (idle || std::string(step.what) != "the popup opens") {
                EXPECT_EQ(s.renderer().HoldsUnderPicture(), step.holds) << step.what;
            }
            EXPECT_EQ(window.Frame(), 0) << step.what << ", then nothing";
        }
        EXPECT_EQ(s.renderer().UnderPicturesMade(), 1u) << "one picture for as long as the popup is open";
    }
}

// Under an advertisement's shade and its opaque card, what changes beneath is drawn into the picture
// under the shade only where it shows, the rest once the card has gone: the window still shows what a
// fresh frame shows at every step.
TEST(Damage, WhatAnOpaqueCardHidesIsDrawnUnderTheShadeOnceItShows) {
    OffscreenScene s(kW, kH, BuildShaded);
    Presented window(s);
    window.Frame();
    auto& h = s.harness();
    auto find = [&h](const std::string& path) { return h.Find(path); };
    // A card over tiles 1 and 2 of the bottom row, and part of the token's way.
    find("Ad/AdPanel")->transform().SetSizeDelta({100, 60});
    find("Ad/AdPanel")->transform().SetAnchoredPosition({0, -80});
    find("Popup")->SetActive(true);
    window.Frame();
    find("Ad")->SetActive(true);
    window.Frame();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a tile wholly under the card changes",
         [&] { h.FindComponent<engine::Image>("Canvas/Tile1")->SetColor(Color(1, 0, 1)); }},
        {"the shade fades everything under it",
         [&] { h.FindComponent<engine::Image>("Popup/Shade")->SetAlpha(0.5f); }},
        {"a token moves from under the card into sight",
         [&] {
             find("Canvas/Token")->transform().SetAnchoredPosition({-40, -80});
         }},
        {"the card moves off the changed tile",
         [&] {
             find("Ad/AdPanel")->transform().SetAnchoredPosition({40, -80});
         }},
        {"the advertisement goes", [&] { find("Ad")->SetActive(false); }},
        {"the popup closes", [&] { find("Popup")->SetActive(false); }},
    };
    for (const Step& step : steps) {
        step.change();
        window.Frame();
        EXPECT_EQ(window.Unpresented(), 0) << step.what;
        EXPECT_EQ(window.Stale(), 0) << step.what;
        EXPECT_EQ(window.Frame(), 0) << step.what << ", then nothing";
    }
}

// A blurring popup over the board closes: a board left still, or changed only in a few spots, is copied
// back whole from the sharp picture read for the blur (those spots drawn into it first) and let go of; a
// board changed all over is drawn again. Either way the window shows what a fresh frame shows, and the
// next change damages only near it.
TEST(Damage, ABoardLeftStillUnderABlurIsCopiedBackWhenThePopupCloses) {
    struct Case {
        const char* what;
        std::function<void(engine::Harness&)> changeUnder;  // while the popup is open
        bool copiedBack;
    };
    const Case cases[] = {
        {"a still board", [](engine::Harness&) {}, true},
        {"a token moved meanwhile",
         [](engine::Harness& h) {
             h.Find("Canvas/Token")->transform().SetAnchoredPosition({20, 20});
         },
         true},
        {"the background changed",
         [](engine::Harness& h) {
             h.FindComponent<engine::Camera>("Camera")->backgroundColor = Color(0.6f, 0.1f, 0.1f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenScene s(kW, kH, BuildShaded);
        Presented window(s);
        window.Frame();
        auto& h = s.harness();
        h.FindComponent<engine::Canvas>("Popup")->SetBlurBehind(true);
        h.Find("Popup")->SetActive(true);
        window.Frame();
        ASSERT_TRUE(s.renderer().HoldsBlurPicture());
        c.changeUnder(h);
        window.Frame();
        h.Find("Popup")->SetActive(false);
        window.Frame();
        EXPECT_EQ(window.Unpresented(), 0);
        EXPECT_EQ(window.Stale(), 0);
        EXPECT_EQ(s.renderer().LastDrawCounts().noted, c.copiedBack ? 1u : 14u) << "one copy, or every call";
        EXPECT_FALSE(s.renderer().HoldsUnderPicture()) << "nothing held once the board shows";
        EXPECT_FALSE(s.renderer().HoldsBlurPicture());
        EXPECT_EQ(window.Frame(), 0) << "then nothing";
        h.Find("Canvas/Token")->transform().SetAnchoredPosition({0, 0});
        EXPECT_LE(window.Frame(), kLocal) << "a token moves after";
        EXPECT_EQ(window.Stale(), 0) << "a token moves after";
    }
}

// A picture with soft edges turned, over a patterned backdrop: kept turned, it must blend exactly as
// turning it afresh does, whatever its colour and alpha.
TEST(Damage, AKeptTurnedPictureBlendsAsTurningItAfresh) {
    OffscreenScene s(kW, kH, [](engine::Engine& e) {
        GameObject& cam = e.CreateObject("Camera");
        cam.AddComponent<engine::Camera>().backgroundColor = Color(0.3f, 0.1f, 0.2f);
        GameObject& root = e.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>().referenceResolution = {kW, kH};
        for (int i = 0; i < 6; ++i)
            Rectangle(root, ("Stripe" + std::to_string(i)).c_str(), {0, -100.f + 40.f * i}, {kW, 20},
                      Color(0.15f * i, 1 - 0.15f * i, 0.5f));
        auto card = std::make_shared<engine::Bitmap>(30, 42);
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 30; ++x) {
                const uint32_t a = (x == 0 || y == 0 || x == 29 || y == 41) ? 90 : 255;  // a soft rim
                const uint32_t c = (x * 8) & 255;
                card->pixels[static_cast<size_t>(y) * 30 + x] =
                    (a << 24) | ((c * a / 255) << 16) | (a / 2 << 8);
            }
        GameObject& turned = Rectangle(root, "Card", {10.3f, 5.6f}, {40, 56}, Color(1, 1, 1));
        turned.GetComponent<engine::Image>()->SetSprite(
            std::make_shared<const engine::Sprite>("card", card, 1.f));
        turned.transform().SetLocalRotation(17);
    });
    Presented window(s);
    auto& h = s.harness();
    auto* card = h.FindComponent<engine::Image>("Canvas/Card");
    window.Frame();
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the same turn again", [] {}},
        {"it fades", [&] { card->SetAlpha(0.6f); }},
        {"it is tinted", [&] { card->SetColor(Color(0.5f, 0.8f, 1, 0.9f)); }},
        {"a stripe under it moves",
         [&] {
             h.Find("Canvas/Stripe2")->transform().SetAnchoredPosition({5, -20});
         }},
        {"it turns on", [&] { card->transform().SetLocalRotation(40); }},
        {"it stays there", [] {}},
    };
    for (const auto& [what, change] : steps) {
        change();
        h.Frame();
        s.renderer().Invalidate();  // every pixel drawn again, turned from the kept picture
        window.Frame();
        EXPECT_EQ(window.Stale(), 0) << what;
    }
}

// A panel whose centre rows are each one colour, stretched far wider than the column it is drawn from:
// redrawn only where a small piece over it moves, it must still show what a whole frame shows.
TEST(Damage, AWideStretchedPanelRedrawnInPartsShowsAsWhole) {
    constexpr int kWide = 720, kTall = 200;
    OffscreenScene s(kWide, kTall, [](engine::Engine& e) {
        GameObject& root = e.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>().referenceResolution = {kWide, kTall};
        auto bitmap = std::make_shared<engine::Bitmap>(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                bitmap->pixels[y * 40 + x] =
                    (x < 8 || x >= 32 || y < 8 || y >= 32)
                        ? 0x80404080u
                        : 0xFF000000u | (uint32_t(y * 6) << 16) | (uint32_t(255 - y * 5) << 8);
        auto& panel = Rectangle(root, "Panel", {0, 0}, {kWide - 10, kTall - 10}, Color(1, 1, 1));
        auto* image = panel.GetComponent<engine::Image>();
        image->SetSprite(
            std::make_shared<const engine::Sprite>("panel", bitmap, 1.f, engine::SpriteBorder{8, 8, 8, 8}));
        image->type = engine::ImageType::Sliced;
        Rectangle(root, "Piece", {-300, 0}, {6, 6}, Color(1, 0, 0));
    });
    Presented window(s);
    window.Frame();
    for (float x : {-250.f, -100.f, 37.f, 341.f}) {
        s.harness().Find("Canvas/Piece")->transform().SetAnchoredPosition({x, 13});
        EXPECT_LT(window.Frame(), long{kWide} * kTall / 4) << x;
        EXPECT_EQ(window.Stale(), 0) << x;
    }
}

}  // namespace
