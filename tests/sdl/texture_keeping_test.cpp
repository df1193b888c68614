// Which sprite textures the renderer keeps: large ones nobody has drawn for a while are let go of and
// come back with the same pixels.

#include <gtest/gtest.h>

#include <memory>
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

constexpr int kSide = 300;  // a 300x300 picture: 360 000 bytes, above the renderer's idle limit

// A sprite that draws itself (as the art library's do), counting its drawings. `alpha` gives it
// see-through pixels; otherwise every pixel is opaque.
engine::SpritePtr CountingSprite(int side, bool alpha, std::shared_ptr<int> drawings) {
    return tests_sdl::SelfDrawnSprite(
        "counting", side, side,
        [side, alpha](int x, int y) {
            const uint32_t a = alpha ? static_cast<uint32_t>(55 + (x + y) % 200) : 255u;
            const uint32_t r = (x * 255 / side) * a / 255, g = (y * 255 / side) * a / 255;
            const uint32_t b = ((x ^ y) & 255) * a / 255;
            return (a << 24) | (r << 16) | (g << 8) | b;
        },
        std::move(drawings));
}

GameObject& MakeCanvas(engine::Engine& e) {
    GameObject& root = e.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>().referenceResolution = {kSide, kSide};
    return root;
}

std::vector<uint32_t> Pixels(engine::sdl::OffscreenTarget& t) {
    std::vector<uint32_t> out;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) out.push_back(t.Pixel(x, y));
    return out;
}

// Draws the same frame `n` times (nothing changes, so nothing is drawn again on the target).
void DrawTimes(OffscreenScene& s, uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) s.Draw();
}

TEST(TextureKeeping, AHiddenLargePictureIsLetGoOfAndComesBackTheSame) {
    auto bigDrawings = std::make_shared<int>(0), smallDrawings = std::make_shared<int>(0);
    auto middleDrawings = std::make_shared<int>(0);
    const engine::SpritePtr big = CountingSprite(kSide, true, bigDrawings);
    const engine::SpritePtr middle = CountingSprite(100, true, middleDrawings);  // 40 000 bytes
    const engine::SpritePtr small = CountingSprite(60, true, smallDrawings);     // 14 400 bytes
    OffscreenScene s(kSide, kSide, [&](engine::Engine& e) {
        GameObject& root = MakeCanvas(e);
        Rectangle(root, "Back", {0, 0}, {kSide, kSide}, Color(0.2f, 0.5f, 0.3f));
        GameObject& view = root.CreateChild("View");
        view.transform().Stretch();
        Rectangle(view, "Big", {0, 0}, {kSide, kSide}, Color(1, 1, 1))
            .GetComponent<engine::Image>()
            ->SetSprite(big);
        Rectangle(view, "Small", {40, 40}, {60, 60}, Color(1, 1, 1))
            .GetComponent<engine::Image>()
            ->SetSprite(small);
        Rectangle(view, "Middle", {-60, -60}, {100, 100}, Color(1, 1, 1))
            .GetComponent<engine::Image>()
            ->SetSprite(middle);
    });
    const std::vector<uint32_t> shown = Pixels(s.Draw());
    const size_t bigBytes = size_t{kSide} * kSide * 4, smallBytes = size_t{60} * 60 * 4;
    const size_t middleBytes = size_t{100} * 100 * 4;
    const size_t all = bigBytes + middleBytes + smallBytes;
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, all);

    s.harness().Find("Canvas/View")->SetActive(false);
    s.harness().Frame();
    DrawTimes(s, Renderer::kIdleDraws);
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, all) << "not idle long enough yet";
    DrawTimes(s, 2);
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, middleBytes + smallBytes)
        << "the large one goes first";
    DrawTimes(s, Renderer::kLongIdleDraws - Renderer::kIdleDraws);
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, smallBytes) << "only the small picture is kept";
    EXPECT_EQ(s.renderer().SpriteTextureCount(), 3u);

    s.harness().Find("Canvas/View")->SetActive(true);
    s.harness().Frame();
    s.renderer().Invalidate();
    EXPECT_EQ(Pixels(s.Draw()), shown);
    EXPECT_EQ(*bigDrawings, 2);
    EXPECT_EQ(*middleDrawings, 2);
    EXPECT_EQ(*smallDrawings, 1);
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, all);
}

// An opaque picture drawn at its own size with one colour frame after frame.
OffscreenScene TintedScene(const engine::SpritePtr& sprite, Color tint, int side = kSide) {
    return OffscreenScene(kSide, kSide, [sprite, tint, side](engine::Engine& e) {
        GameObject& root = MakeCanvas(e);
        const auto at = static_cast<float>(side);
        Rectangle(root, "Pic", {0, 0}, {at, at}, tint).GetComponent<engine::Image>()->SetSprite(sprite);
    });
}

TEST(TextureKeeping, APictureDrawnOnlyWithOneColourKeepsOnlyItsColouredCopy) {
    const Color steady(0.62f, 0.66f, 0.78f), other(0.9f, 0.4f, 0.5f);
    auto drawings = std::make_shared<int>(0);
    OffscreenScene s = TintedScene(CountingSprite(kSide, false, drawings), steady);
    // The first frame modulates the plain picture; the colour is baked in from the second.
    const std::vector<uint32_t> modulated = Pixels(s.Draw());
    // The plain picture is last used to bake the colour in, at the second Draw.
    DrawTimes(s, Renderer::kIdleDraws + 3);
    const Renderer::TextureBytes held = s.renderer().HeldTextureBytes();
    EXPECT_EQ(held.sprites, 0u);
    EXPECT_EQ(held.tinted, size_t{kSide} * kSide * 4);
    s.renderer().Invalidate();
    EXPECT_EQ(Pixels(s.Draw()), modulated);
    EXPECT_EQ(*drawings, 1);

    // Another colour needs the plain picture again: drawn anew, it modulates as a fresh renderer's does.
    s.harness().FindComponent<engine::Image>("Canvas/Pic")->SetColor(other);
    s.harness().Frame();
    const std::vector<uint32_t> again = Pixels(s.Draw());
    EXPECT_EQ(*drawings, 2);
    auto freshDrawings = std::make_shared<int>(0);
    OffscreenScene fresh = TintedScene(CountingSprite(kSide, false, freshDrawings), other);
    EXPECT_EQ(again, Pixels(fresh.Draw()));
    // And the new colour baked in gives the same pixels.
    s.Draw();
    s.renderer().Invalidate();
    EXPECT_EQ(Pixels(s.Draw()), again);
    EXPECT_GT(s.renderer().HeldTextureBytes().tinted, 0u);
}

}  // namespace

// A picture drawn with a colour baked in, tiled or whole: its plain picture goes soon after the baked one
// takes over, and the screen stays the same.
TEST(TextureKeeping, ThePlainPictureOfABakedOneGoesSoon) {
    for (const int side : {kSide, 200}) {  // tiled, and whole (below the size kept as tiles)
        auto drawings = std::make_shared<int>(0);
        OffscreenScene s =
            TintedScene(CountingSprite(side, false, drawings), Color(0.62f, 0.66f, 0.78f), side);
        const std::vector<uint32_t> modulated = Pixels(s.Draw());
        const size_t bytes = size_t(side) * size_t(side) * 4;
        DrawTimes(s, Renderer::kBakedPlainDraws);  // baked at the second
        EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, bytes) << side;
        EXPECT_EQ(s.renderer().HeldTextureBytes().tinted, bytes) << side;
        DrawTimes(s, 2);
        EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, 0u) << side;
        EXPECT_EQ(s.renderer().HeldTextureBytes().tinted, bytes) << side;
        s.renderer().Invalidate();
        EXPECT_EQ(Pixels(s.Draw()), modulated) << side;
        EXPECT_EQ(*drawings, 1) << side;
    }
}

// Two screens on canvases of their own, as the views are: the welcome screen's pictures and lines go as
// soon as its canvas is switched off, not after a while; one faded out for a moment keeps them, and a
// picture the other screen shows too stays.
TEST(TextureKeeping, AScreenSwitchedOffTakesItsPicturesAndLinesAtOnce) {
    auto bigDrawings = std::make_shared<int>(0), sharedDrawings = std::make_shared<int>(0);
    const engine::SpritePtr big = CountingSprite(kSide, true, bigDrawings);
    const engine::SpritePtr shared = CountingSprite(100, true, sharedDrawings);  // 40 000 bytes
    auto screen = [&](engine::Engine& e, const char* name, int order, bool withBig) {
        GameObject& root = e.CreateObject(name);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.referenceResolution = {kSide, kSide};
        canvas.sortOrder = order;
        root.AddComponent<engine::FadeGroup>();
        if (withBig) {
            Rectangle(root, "Big", {0, 0}, {kSide, kSide}, Color(1, 1, 1))
                .GetComponent<engine::Image>()
                ->SetSprite(big);
            // Stretched: a copy at its drawn size is kept.
            auto glow = std::make_shared<engine::Bitmap>(32, 32);
            for (size_t i = 0; i < glow->pixels.size(); ++i)
                glow->pixels[i] = i % 3 ? 0x80402010u : 0xFF80FF40u;
            Rectangle(root, "Glow", {70, 70}, {60, 60}, Color(1, 1, 1))
                .GetComponent<engine::Image>()
                ->SetSprite(std::make_shared<const engine::Sprite>("glow", glow, 1.f));
        }
        Rectangle(root, "Shared", {-60, -60}, {100, 100}, Color(1, 1, 1))
            .GetComponent<engine::Image>()
            ->SetSprite(shared);
        GameObject& label = root.CreateChild("Label");
        label.transform().SetSizeDelta({280, 60});
        auto& t = label.AddComponent<engine::Text>();
        t.SetText(withBig ? "Welcome" : "Match");
        t.SetFontSize(40);
    };
    OffscreenScene s(kSide, kSide, [&](engine::Engine& e) {
        screen(e, "Welcome", 0, true);
        screen(e, "Match", 1, false);
    });
    auto* welcome = s.harness().FindComponent<engine::Canvas>("Welcome");
    auto* match = s.harness().FindComponent<engine::Canvas>("Match");
    match->SetEnabled(false);
    s.harness().Frame();
    s.Draw();
    const std::vector<uint32_t> welcomeShown = Pixels(s.Draw());
    EXPECT_GT(s.renderer().KeptCopyBytes(), 0u);
    // The glow's own picture is small and cannot be drawn again: it stays whatever happens.
    const size_t bigBytes = size_t{kSide} * kSide * 4, sharedBytes = size_t{100} * 100 * 4 + 32 * 32 * 4;
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, bigBytes + sharedBytes);
    const size_t welcomeText = s.renderer().HeldTextureBytes().texts;
    EXPECT_GT(welcomeText, 0u);

    // Faded out for a moment: everything stays.
    s.harness().FindComponent<engine::FadeGroup>("Welcome")->SetAlpha(0);
    s.harness().Frame();
    s.Draw();
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, bigBytes + sharedBytes);
    EXPECT_EQ(s.renderer().HeldTextureBytes().texts, welcomeText);
    s.harness().FindComponent<engine::FadeGroup>("Welcome")->SetAlpha(1);
    s.harness().Frame();
    s.Draw();

    // The match's screen replaces it: the big picture and the welcome line go in that very draw; the
    // picture both screens show stays.
    welcome->SetEnabled(false);
    match->SetEnabled(true);
    s.harness().Frame();
    s.Draw();
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, sharedBytes);
    EXPECT_EQ(s.renderer().KeptCopyBytes(), 0u);
    const size_t matchText = s.renderer().HeldTextureBytes().texts;
    EXPECT_GT(matchText, 0u);
    s.Draw();
    EXPECT_EQ(s.renderer().HeldTextureBytes().texts, matchText) << "the match's own line stays";

    // Back to the welcome screen: the same pixels, the big picture drawn once more.
    match->SetEnabled(false);
    welcome->SetEnabled(true);
    s.harness().Frame();
    s.renderer().Invalidate();
    EXPECT_EQ(Pixels(s.Draw()), welcomeShown);
    EXPECT_EQ(*bigDrawings, 2);
    EXPECT_EQ(*sharedDrawings, 1);
}

// One background on two screens, plain on the welcome screen and with a colour baked in during the match:
// back on the welcome screen, the match's coloured copy goes at once.
TEST(TextureKeeping, AScreenSwitchedOffTakesTheColouredCopyOfAPictureTheNextScreenShowsPlain) {
    auto drawings = std::make_shared<int>(0);
    const engine::SpritePtr back = CountingSprite(kSide, false, drawings);
    auto screen = [&](engine::Engine& e, const char* name, Color tint) {
        GameObject& root = e.CreateObject(name);
        root.AddComponent<engine::Canvas>().referenceResolution = {kSide, kSide};
        Rectangle(root, "Back", {0, 0}, {kSide, kSide}, tint).GetComponent<engine::Image>()->SetSprite(back);
    };
    OffscreenScene s(kSide, kSide, [&](engine::Engine& e) {
        screen(e, "Welcome", Color(1, 1, 1));
        screen(e, "Match", Color(0.62f, 0.66f, 0.78f));
    });
    auto* welcome = s.harness().FindComponent<engine::Canvas>("Welcome");
    auto* match = s.harness().FindComponent<engine::Canvas>("Match");
    welcome->SetEnabled(false);
    s.harness().Frame();
    DrawTimes(s, Renderer::kBakedPlainDraws + 4);
    const size_t bytes = size_t{kSide} * kSide * 4;
    EXPECT_EQ(s.renderer().HeldTextureBytes().tinted, bytes);
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, 0u);

    match->SetEnabled(false);
    welcome->SetEnabled(true);
    s.harness().Frame();
    const std::vector<uint32_t> shown = Pixels(s.Draw());
    EXPECT_EQ(s.renderer().HeldTextureBytes().tinted, 0u);
    EXPECT_EQ(s.renderer().HeldTextureBytes().sprites, bytes);
    EXPECT_EQ(*drawings, 2);
    auto freshDrawings = std::make_shared<int>(0);
    OffscreenScene fresh = TintedScene(CountingSprite(kSide, false, freshDrawings), Color(1, 1, 1));
    EXPECT_EQ(shown, Pixels(fresh.Draw()));
}
