// What the offscreen renderer draws: order, alpha, sprites, and that it lands where taps hit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/ui.h"
#include "tests/sdl/offscreen_scene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using tests_sdl::OffscreenScene;
using tests_sdl::Rectangle;
using tests_sdl::Rgb;

void ExpectNear(Rgb got, Rgb want, int tolerance, const char* where) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << where << ": r " << got.r << " want " << want.r;
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << where << ": g " << got.g << " want " << want.g;
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << where << ": b " << got.b << " want " << want.b;
}

// Canvas units are screen pixels here: a 200x200 reference canvas on a 200x200 screen.
GameObject& MakeCanvas(engine::Engine& e, const char* name, int sortOrder = 0) {
    GameObject& root = e.CreateObject(name);
    auto& c = root.AddComponent<engine::Canvas>();
    c.referenceResolution = {200, 200};
    c.sortOrder = sortOrder;
    return root;
}

TEST(Renderer, DrawsInHierarchyOrderWithNestedFadeGroupsAndOwnCanvasTurns) {
    OffscreenScene s(200, 200, [](engine::Engine& e) {
        GameObject& cam = e.CreateObject("Camera");
        cam.AddComponent<engine::Camera>().backgroundColor = Color(0, 0, 1);
        GameObject& root = MakeCanvas(e, "Canvas");
        Rectangle(root, "Red", {0, 0}, {200, 200}, Color(1, 0, 0));
        // Later siblings on top: green covers the red's left half.
        Rectangle(root, "Green", {-50, 0}, {100, 200}, Color(0, 1, 0));
        // Two nested fade groups of 0.5: white drawn at a quarter over the red on the right.
        GameObject& outer = root.CreateChild("Outer");
        outer.transform().Stretch();
        outer.AddComponent<engine::FadeGroup>().SetAlpha(0.5f);
        GameObject& inner = outer.CreateChild("Inner");
        inner.transform().Stretch();
        inner.AddComponent<engine::FadeGroup>().SetAlpha(0.5f);
        Rectangle(inner, "Quarter", {50, 50}, {100, 100}, Color(1, 1, 1));
        // An alpha past 1 (an overshooting fade-in) is opaque, so the group's half still holds.
        Rectangle(outer, "Overshoot", {-50, -50}, {60, 40}, Color(1, 1, 1, 1.3f));
        // A disabled fade group does not fade.
        GameObject& off = root.CreateChild("Off");
        off.transform().Stretch();
        auto& g = off.AddComponent<engine::FadeGroup>();
        g.SetAlpha(0.f);
        g.SetEnabled(false);
        Rectangle(off, "Black", {50, -75}, {100, 50}, Color(0, 0, 0));
        // Hidden objects draw nothing.
        Rectangle(root, "Hidden", {0, 0}, {200, 200}, Color(1, 1, 0)).SetActive(false);
        // A nested canvas sorted below its parent is drawn before it, not in its parent's turn.
        GameObject& under = root.CreateChild("Under");
        under.AddComponent<engine::Canvas>().sortOrder = -1;
        Rectangle(under, "Yellow", {50, 0}, {100, 200}, Color(1, 1, 0));
        // ...and one sorted above is drawn over everything.
        GameObject& over = MakeCanvas(e, "Over", 1);
        Rectangle(over, "Cyan", {-90, 90}, {20, 20}, Color(0, 1, 1));
    });
    s.Draw();
    ExpectNear(s.At(10, 100), {0, 255, 0}, 1, "green over red");
    ExpectNear(s.At(150, 120), {255, 0, 0}, 1, "red, the yellow canvas under it");
    ExpectNear(s.At(150, 50), {255, 64, 64}, 3, "white at a quarter over red");
    ExpectNear(s.At(50, 150), {128, 255, 128}, 3, "white at 1.3 in a group of a half, over green");
    ExpectNear(s.At(150, 170), {0, 0, 0}, 1, "disabled fade group");
    ExpectNear(s.At(5, 5), {0, 255, 255}, 1, "the canvas sorted on top");

    // The camera's background shows where nothing is drawn.
    s.harness().Find("Canvas")->SetActive(false);
    s.harness().Frame();
    s.Draw();
    ExpectNear(s.At(100, 100), {0, 0, 255}, 1, "camera background");
}

TEST(Renderer, PremultipliedSpritesBlendAndTintCorrectly) {
    // A 2x1 bitmap: opaque white, and red at half coverage (premultiplied: 0x80 red, alpha 0x80).
    auto bitmap = std::make_shared<engine::Bitmap>(2, 1);
    bitmap->pixels = {0xFFFFFFFFu, 0x80800000u};
    auto sprite = std::make_shared<const engine::Sprite>("test", bitmap, 1.f);
    OffscreenScene s(200, 200, [sprite](engine::Engine& e) {
        GameObject& root = MakeCanvas(e, "Canvas");
        Rectangle(root, "White", {0, 0}, {200, 200}, Color(1, 1, 1));
        GameObject& plain = Rectangle(root, "Plain", {0, 50}, {200, 100}, Color(1, 1, 1));
        plain.GetComponent<engine::Image>()->SetSprite(sprite);
        // Tinted blue at half alpha: the white half becomes a half blue over white.
        GameObject& tinted = Rectangle(root, "Tinted", {0, -50}, {200, 100}, Color(0, 0, 1, 0.5f));
        tinted.GetComponent<engine::Image>()->SetSprite(sprite);
    });
    s.Draw();
    ExpectNear(s.At(50, 50), {255, 255, 255}, 2, "opaque half");
    ExpectNear(s.At(150, 50), {255, 127, 127}, 4, "half red over white");
    ExpectNear(s.At(50, 150), {127, 127, 255}, 4, "white tinted half blue over white");
    ExpectNear(s.At(150, 150), {191, 191, 191 + 0}, 6,
               "half red tinted blue at half: quarter dark over white");
}

TEST(Renderer, DropsTheTextureOfASpriteNobodyHolds) {
    OffscreenScene s(100, 100, [](engine::Engine& e) {
        GameObject& root = MakeCanvas(e, "Canvas");
        auto bitmap = std::make_shared<engine::Bitmap>(4, 4);
        std::fill(bitmap->pixels.begin(), bitmap->pixels.end(), 0xFF00FF00u);
        Rectangle(root, "Pic", {0, 0}, {50, 50}, Color(1, 1, 1))
            .GetComponent<engine::Image>()
            ->SetSprite(std::make_shared<const engine::Sprite>("green", bitmap, 1.f));
    });
    s.Draw();
    EXPECT_EQ(s.renderer().SpriteTextureCount(), 1u);
    ExpectNear(s.At(50, 50), {0, 255, 0}, 1, "sprite drawn");
    s.harness().FindComponent<engine::Image>("Canvas/Pic")->SetSprite(nullptr);
    s.harness().Frame();
    s.Draw();
    EXPECT_EQ(s.renderer().SpriteTextureCount(), 0u);
    ExpectNear(s.At(50, 50), {255, 255, 255}, 1, "no sprite: a flat rectangle of the colour");
}

TEST(Renderer, FilledAndSlicedImagesCoverTheRightPart) {
    OffscreenScene s(200, 200, [](engine::Engine& e) {
        GameObject& root = MakeCanvas(e, "Canvas");
        GameObject& h = Rectangle(root, "Horizontal", {0, 50}, {200, 100}, Color(1, 1, 1));
        auto* hi = h.GetComponent<engine::Image>();
        hi->type = engine::ImageType::Filled;
        hi->SetFillAmount(0.25f);
        GameObject& r = Rectangle(root, "Radial", {-50, -50}, {100, 100}, Color(1, 1, 1));
        auto* ri = r.GetComponent<engine::Image>();
        ri->type = engine::ImageType::Filled;
        ri->fillMethod = engine::FillMethod::Radial360;
        ri->SetFillAmount(0.25f);  // from the top, clockwise: the top-right quarter
        // Nine slices of a 10x10 bitmap: 2 green rows on top, 4 red rows at the bottom, white sides
        // 3 wide, a blue middle that stretches.
        auto bitmap = std::make_shared<engine::Bitmap>(10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                bitmap->pixels[y * 10 + x] = y < 2               ? 0xFF00FF00u
                                             : y >= 6            ? 0xFFFF0000u
                                             : (x < 3 || x >= 7) ? 0xFFFFFFFFu
                                                                 : 0xFF0000FFu;
        GameObject& sl = Rectangle(root, "Sliced", {50, -50}, {80, 60}, Color(1, 1, 1));
        auto* si = sl.GetComponent<engine::Image>();
        si->SetSprite(
            std::make_shared<const engine::Sprite>("slices", bitmap, 1.f, engine::SpriteBorder{3, 4, 3, 2}));
        si->type = engine::ImageType::Sliced;
    });
    s.Draw();
    ExpectNear(s.At(20, 50), {255, 255, 255}, 1, "left quarter filled");
    ExpectNear(s.At(80, 50), {0, 0, 0}, 1, "rest of the bar empty");
    ExpectNear(s.At(75, 125), {255, 255, 255}, 1, "radial: top right");
    ExpectNear(s.At(25, 125), {0, 0, 0}, 1, "radial: top left");
    ExpectNear(s.At(75, 175), {0, 0, 0}, 1, "radial: bottom right");
    ExpectNear(s.At(25, 175), {0, 0, 0}, 1, "radial: bottom left");
    // The sliced rectangle spans x 110..190, y 120..180 on screen.
    ExpectNear(s.At(150, 120), {0, 255, 0}, 1, "top border keeps its 2 rows");
    ExpectNear(s.At(150, 122), {0, 0, 255}, 1, "middle right under the top border");
    ExpectNear(s.At(150, 179), {255, 0, 0}, 1, "bottom border");
    ExpectNear(s.At(150, 176), {255, 0, 0}, 1, "bottom border is 4 rows tall");
    ExpectNear(s.At(150, 175), {0, 0, 255}, 1, "middle above the bottom border");
    ExpectNear(s.At(111, 150), {255, 255, 255}, 1, "left border");
    ExpectNear(s.At(114, 150), {0, 0, 255}, 1, "middle right of the left border");
}

// A panel whose centre is made of rows of one colour each is drawn from a narrow column of those rows and
// from kept pictures of its border: it must show exactly what stretching the centre itself shows, at
// sizes up and down, with borders of other colours beside it (which a stretch must not bleed in), and a
// border exactly as a panel drawn from its whole picture (one whose centre is not plain) shows it.
TEST(Renderer, ASlicedCentreOfPlainRowsLooksAsTheStretchedCentre) {
    // Big enough for its border to be kept apart (it may be let go of while not drawn).
    constexpr int kSide = 256, kBorder = 8, kInner = kSide - 2 * kBorder;
    static_assert(size_t{kSide} * kSide * 4 >= engine::sdl::Renderer::kMinIdleBytes);
    auto row = [](int y) {
        return 0xFF000000u | (uint32_t(y * 9 & 255) << 16) | (uint32_t((250 - y * 7) & 255) << 8) | 0x40u;
    };
    auto panel = std::make_shared<engine::Bitmap>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool inner = x >= kBorder && x < kSide - kBorder && y >= kBorder && y < kSide - kBorder;
            panel->pixels[y * kSide + x] =
                inner
                    ? row(y - kBorder)
                    : ((x + y) % 2 ? 0x80800080u
                                   : 0xFF000099u | uint32_t(x * 6 & 255) << 16 | uint32_t(y * 6 & 255) << 8);
        }
    auto whole = std::make_shared<engine::Bitmap>(*panel);
    whole->pixels[(kBorder + 2) * kSide + kBorder + 3] = 0xFF123456u;  // no longer plain rows
    auto centre = std::make_shared<engine::Bitmap>(kInner, kInner);
    for (int y = 0; y < kInner; ++y)
        for (int x = 0; x < kInner; ++x) centre->pixels[y * kInner + x] = row(y);
    for (const float scale : {1.f, 1.7f, 0.6f})
        for (const Vec2 size : {Vec2{100, 120}, Vec2{30, 21}, Vec2{81, 57}, Vec2{12, 10}}) {
            auto build = [&](std::shared_ptr<engine::Bitmap> bitmap) {
                return [&, bitmap](engine::Engine& e) {
                    GameObject& root = MakeCanvas(e, "Canvas");
                    auto* sliced = Rectangle(root, "Sliced", {-50, 0}, size, Color(1, 1, 1))
                                       .GetComponent<engine::Image>();
                    sliced->SetSprite(std::make_shared<const engine::Sprite>(
                        "panel", bitmap, scale, engine::SpriteBorder{kBorder, kBorder, kBorder, kBorder}));
                    sliced->type = engine::ImageType::Sliced;
                    const Vec2 inner{size.x - 2 * kBorder, size.y - 2 * kBorder};
                    if (inner.x > 0 && inner.y > 0)
                        Rectangle(root, "Centre", {50, 0}, inner, Color(1, 1, 1))
                            .GetComponent<engine::Image>()
                            ->SetSprite(std::make_shared<const engine::Sprite>("centre", centre, 1.f));
                };
            };
            OffscreenScene s(200, 200, build(panel));
            OffscreenScene ref(200, 200, build(whole));
            s.Draw();
            ref.Draw();
            auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
            if (scale == 1.f) {
                const int w = static_cast<int>(size.x) - 2 * kBorder,
                          h = static_cast<int>(size.y) - 2 * kBorder;
                const int x0 = 50 - static_cast<int>(size.x) / 2 + kBorder,
                          y0 = 100 - static_cast<int>(size.y) / 2 + kBorder;
                int differ = 0;
                for (int y = y0; y < y0 + h; ++y)
                    for (int x = x0; x < x0 + w; ++x) differ += !same(s.At(x, y), s.At(x + 100, y));
                EXPECT_EQ(differ, 0) << size.x << "x" << size.y;
            }
            // The border, leaving out the centre (a pixel more each way for rounding), which differs.
            const float bw = std::min(kBorder / scale, size.x / 2),
                        bh = std::min(kBorder / scale, size.y / 2);
            const float cx0 = 50 - size.x / 2 + bw, cx1 = 50 + size.x / 2 - bw;
            const float cy0 = 100 - size.y / 2 + bh, cy1 = 100 + size.y / 2 - bh;
            int border = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 100; ++x) {
                    if (x >= cx0 - 1 && x < cx1 + 1 && y >= cy0 - 1 && y < cy1 + 1) continue;
                    border += !same(s.At(x, y), ref.At(x, y));
                }
            EXPECT_EQ(border, 0) << size.x << "x" << size.y << " at " << scale << ", the border";
        }
}

struct Layout {
    int width, height;
    float pixelScale;
    bool camera;
};
std::string LayoutName(const Layout& l) {
    std::string n = std::to_string(l.width) + "x" + std::to_string(l.height) + "_at" +
                    std::to_string(static_cast<int>(l.pixelScale * 10)) + (l.camera ? "_camera" : "");
    return n;
}
// Test listings show the layout, not its bytes.
void PrintTo(const Layout& l, std::ostream* os) { *os << LayoutName(l); }

// Every sampled pixel is drawn exactly where a press hits the element, away from its very edge.
class DrawnWhereTapped : public ::testing::TestWithParam<Layout> {};

TEST_P(DrawnWhereTapped, AtEverySampledPoint) {
    const Layout p = GetParam();
    OffscreenScene s(p.width, p.height, [p](engine::Engine& e) {
        engine::Camera* cam = nullptr;
        if (p.camera) {
            GameObject& c = e.CreateObject("Camera");
            c.transform().SetLocalPosition({3.5f, -2.f, -10});
            cam = &c.AddComponent<engine::Camera>();
            cam->SetOrthographicSize(6.f);
        }
        GameObject& root = e.CreateObject("Canvas");
        auto& canvas = root.AddComponent<engine::Canvas>();
        if (cam) canvas.worldCamera = engine::Ref<engine::Camera>(cam);
        // Anchored to the top-right corner, turned and scaled: every map in the chain matters.
        GameObject& box = Rectangle(root, "Box", {-260, -300}, {300, 180}, Color(1, 1, 1));
        box.transform().SetAnchors({1, 1}, {1, 1});
        box.transform().SetLocalRotation(25.f);
        box.transform().SetLocalScale({1.2f, 0.8f, 1});
        Rectangle(box, "Inner", {20, 0}, {120, 60}, Color(1, 0, 0));
        // An overlay canvas over the camera canvas, with its own element.
        GameObject& overlay = e.CreateObject("Overlay");
        overlay.AddComponent<engine::Canvas>().sortOrder = 5;
        Rectangle(overlay, "Badge", {-300, 600}, {200, 120}, Color(0, 1, 0));
        // A turned sprite takes the texture path rather than the flat one.
        auto bitmap = std::make_shared<engine::Bitmap>(8, 8);
        std::fill(bitmap->pixels.begin(), bitmap->pixels.end(), 0xFF0000FFu);
        GameObject& chip = Rectangle(overlay, "Chip", {200, -400}, {260, 140}, Color(1, 1, 1));
        chip.transform().SetLocalRotation(-40.f);
        chip.GetComponent<engine::Image>()->SetSprite(
            std::make_shared<const engine::Sprite>("chip", bitmap, 1.f));
    });
    s.engine().SetScreenSize(p.width, p.height, p.pixelScale);
    s.harness().Frame();
    s.Draw();
    engine::Graphic* box = s.harness().FindComponent<engine::Image>("Canvas/Box");
    engine::Graphic* inner = s.harness().FindComponent<engine::Image>("Canvas/Box/Inner");
    engine::Graphic* badge = s.harness().FindComponent<engine::Image>("Overlay/Badge");
    engine::Graphic* chip = s.harness().FindComponent<engine::Image>("Overlay/Chip");
    ASSERT_TRUE(box && inner && badge && chip);

    auto colourOf = [&](int x, int y) {
        const Rgb c = s.At(x, y);
        if (c.r > 200 && c.g > 200 && c.b > 200) return 1;  // box
        if (c.r > 200 && c.g < 50) return 2;                // inner
        if (c.g > 200 && c.r < 50) return 3;                // badge
        if (c.b > 200 && c.r < 50 && c.g < 50) return 4;    // chip
        if (c.r < 50 && c.g < 50 && c.b < 50) return 0;
        return -1;  // an anti-aliased edge
    };
    auto hitOf = [&](int x, int y) {
        engine::Graphic* g = s.engine().input().Raycast(s.engine(), {x + 0.5f, y + 0.5f});
        return g == box ? 1 : g == inner ? 2 : g == badge ? 3 : g == chip ? 4 : 0;
    };
    int checked = 0, mismatches = 0, seen[5] = {0, 0, 0, 0, 0};
    for (int y = 1; y < p.height - 1; y += 5)
        for (int x = 1; x < p.width - 1; x += 5) {
            const int drawn = colourOf(x, y);
            if (drawn < 0) continue;
            // Rasterising may round a boundary pixel either way: only points whose neighbours all
            // agree are compared.
            bool interior = true;
            for (int dy = -1; dy <= 1 && interior; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (colourOf(x + dx, y + dy) != drawn) interior = false;
            if (!interior) continue;
            ++checked;
            ++seen[drawn];
            if (hitOf(x, y) != drawn) {
                ++mismatches;
                ADD_FAILURE() << "at " << x << "," << y << " drawn " << drawn << " hit " << hitOf(x, y);
            }
        }
    EXPECT_GT(seen[1], 20);
    EXPECT_GT(seen[2], 5);
    EXPECT_GT(seen[3], 5);
    EXPECT_GT(seen[4], 5);
    EXPECT_EQ(mismatches, 0) << "of " << checked;

    // The harness taps where the element is seen.
    const Vec2 at = s.harness().ScreenPositionOf(*s.harness().Find("Overlay/Badge"));
    EXPECT_EQ(colourOf(static_cast<int>(at.x), static_cast<int>(at.y)), 3);
}

INSTANTIATE_TEST_SUITE_P(ScreensAndCanvases, DrawnWhereTapped,
                         ::testing::Values(Layout{540, 960, 1, false}, Layout{540, 960, 2, true},
                                           Layout{1080, 1920, 1, true}, Layout{960, 540, 1, false},
                                           Layout{800, 600, 1.5f, true}, Layout{333, 777, 1, true}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return LayoutName(info.param); });

TEST(Renderer, ResizingToLandscapeAndBackReLaysCanvasesAndTapsFollow) {
    int clicks = 0;
    OffscreenScene s(540, 960, [&clicks](engine::Engine& e) {
        GameObject& root = e.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        // Pinned to the right edge: it moves when the screen turns.
        GameObject& b = Rectangle(root, "Button", {-150, 0}, {200, 200}, Color(1, 1, 1));
        b.transform().SetAnchors({1, 0.5f}, {1, 0.5f});
        b.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    });
    GameObject* button = s.harness().Find("Canvas/Button");
    const struct { int w, h; } sizes[] = {{960, 540}, {540, 960}};
    for (auto size : sizes) {
        s.engine().input().Resize(size.w, size.h);
        s.harness().Frame();
        EXPECT_EQ(s.engine().IsPortrait(), size.w < size.h);
        s.Draw();
        // The white square sits against the right edge, vertically centred.
        const float scale = std::min(size.w / 1080.f, size.h / 1920.f);
        const int x = static_cast<int>(size.w - 150 * scale), y = size.h / 2;
        ExpectNear(s.At(x, y), {255, 255, 255}, 1, "button drawn at the right edge");
        ExpectNear(s.At(static_cast<int>(size.w - 300 * scale), y), {0, 0, 0}, 1, "left of it");
        const Vec2 at = s.harness().ScreenPositionOf(*button);
        EXPECT_NEAR(at.x, x, 1.5f);
        const int before = clicks;
        EXPECT_TRUE(s.harness().Tap(*button));
        EXPECT_EQ(clicks, before + 1);
    }
}

}  // namespace
