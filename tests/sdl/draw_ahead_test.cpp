// Elements made ready ahead of showing: between frames their pictures and lines are made, so the frame
// they show in makes none and draws what a fresh renderer draws; the work waits for a frame that put
// nothing else off, and the pictures are held only while asked for.

#include "engine/draw_ahead.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui.h"
#include "tests/sdl/offscreen_scene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::sdl::Renderer;
using tests_sdl::OffscreenScene;
using tests_sdl::Rectangle;

constexpr int kW = 160, kH = 240;
constexpr int kSide = 300;  // 360 000 bytes: above the renderer's limit for letting idle pictures go

// A sprite that draws itself (so its texture may be let go of).
engine::SpritePtr MadeSprite(const char* name) {
    return tests_sdl::SelfDrawnSprite(name, kSide, kSide, [](int x, int y) {
        const uint32_t a = static_cast<uint32_t>(60 + (x + y) % 190);
        const uint32_t r = (x * 255 / kSide) * a / 255, g = (y * 255 / kSide) * a / 255;
        return (a << 24) | (r << 16) | (g << 8);
    });
}

// A screen of many pieces under a dialog that starts hidden: a shade over the whole screen, a picture
// (shown smaller than its own size: drawn as a stretched copy) and an outlined line of text, which says
// something else when the dialog opens. Its DrawAhead starts disabled.
struct DialogScene {
    engine::SpritePtr picture = MadeSprite("picture");
    engine::SpritePtr extra = MadeSprite("extra");
    OffscreenScene s{kW, kH, [this](engine::Engine& e) {
                         GameObject& root = e.CreateObject("Canvas");
                         root.AddComponent<engine::Canvas>().referenceResolution = {kW, kH};
                         Rectangle(root, "Back", {0, 0}, {kW, kH}, Color(0.2f, 0.4f, 0.3f));
                         for (int i = 0; i < 10; ++i)
                             Rectangle(root, "Piece", {-60.f + 12 * i, -80.f + 15 * i}, {20, 20},
                                       Color(0.1f * i, 0.8f, 0.5f));
                         GameObject& dialog = root.CreateChild("Dialog");
                         dialog.transform().Stretch();
                         dialog.AddComponent<engine::FadeGroup>().SetAlpha(0);
                         // Hidden at no size, as a popup before it pops in.
                         dialog.transform().SetLocalScale({0, 0, 1});
                         Rectangle(dialog, "Shade", {0, 0}, {kW, kH}, Color(0, 0, 0, 0.5f));
                         Rectangle(dialog, "Picture", {0, 40}, {100, 100}, Color::White())
                             .GetComponent<engine::Image>()
                             ->SetSprite(picture);
                         GameObject& label = root.Find("Dialog")->CreateChild("Label");
                         label.transform().SetAnchoredPosition({0, -60});
                         label.transform().SetSizeDelta({140, 40});
                         auto& t = label.AddComponent<engine::Text>();
                         t.SetText("Well done");
                         t.SetFontSize(24);
                         t.outlineWidth = 2;
                         auto& ahead = dialog.AddComponent<engine::DrawAhead>();
                         ahead.sprites = {extra};
                         // What the label says once the dialog opens.
                         ahead.lines = {{engine::Ref<engine::Text>(t), "Well played"}};
                         ahead.SetEnabled(false);
                     }};
    GameObject& Dialog() { return *s.harness().Find("Canvas/Dialog"); }
    void Show(float alpha) {
        Dialog().GetComponent<engine::FadeGroup>()->SetAlpha(alpha);
        Dialog().transform().SetLocalScale({1, 1, 1});
    }
    engine::DrawAhead& Ahead() { return *Dialog().GetComponent<engine::DrawAhead>(); }
    // A frame as a window runs it: step, draw, then the work put off.
    void Frame() {
        s.harness().Frame();
        s.Draw();
        s.renderer().UseIdleTime();
    }
    size_t Lines() { return s.renderer().texts().RenderCount(); }
    size_t SpriteBytes() { return s.renderer().HeldTextureBytes().sprites; }
};

std::vector<uint32_t> Pixels(engine::sdl::OffscreenTarget& t) {
    std::vector<uint32_t> out;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) out.push_back(t.Pixel(x, y) & 0xFFFFFFu);
    return out;
}

TEST(DrawAhead, TheFrameADialogShowsInMakesNothingAndDrawsAsAFreshRenderer) {
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "made ahead" : "not made ahead");
        DialogScene d;
        d.Frame();
        const size_t lines = d.Lines(), bytes = d.SpriteBytes();
        d.Ahead().SetEnabled(ahead);
        d.Frame();
        d.Frame();
        // The picture, the extra one, and two lines (fill and outline) of what the text says and of what
        // it will say; or nothing.
        EXPECT_EQ(d.Lines() - lines, ahead ? 4u : 0u);
        EXPECT_EQ(d.SpriteBytes() - bytes, ahead ? 2u * kSide * kSide * 4 : 0u);
        // The picture as stretched at the dialog's full size.
        EXPECT_EQ(d.s.renderer().KeptCopyBytes(), ahead ? 100u * 100 * 4 : 0u);

        d.Ahead().SetEnabled(false);
        d.Show(1);
        d.s.harness().FindComponent<engine::Text>("Canvas/Dialog/Label")->SetText("Well played");
        const size_t before = d.Lines(), sprites = d.s.renderer().SpriteTextureCount();
        d.s.harness().Frame();
        const std::vector<uint32_t> shown = Pixels(d.s.Draw());
        EXPECT_EQ(d.Lines() == before, ahead);
        EXPECT_EQ(d.s.renderer().SpriteTextureCount() == sprites, ahead);

        engine::sdl::OffscreenTarget target(kW, kH);
        Renderer fresh(target.renderer());
        fresh.Draw(d.s.engine());
        EXPECT_EQ(shown, Pixels(target));
        // Drawn at that size a second time, the stretched copy is made unless it was ahead.
        const size_t copies = d.s.renderer().KeptCopyBytes();
        d.Frame();
        EXPECT_EQ(d.s.renderer().KeptCopyBytes() == copies, ahead);
    }
}

TEST(DrawAhead, WaitsForAFrameThatPutNothingElseOff) {
    DialogScene d;
    d.Frame();
    const size_t lines = d.Lines();
    // The shade comes up, and in the same frame the dialog is asked to be ready: the frame's idle time
    // makes the picture under the shade only.
    d.Show(0.5f);
    d.Ahead().SetEnabled(true);
    d.s.harness().Frame();
    d.s.Draw();
    d.s.renderer().UseIdleTime();
    EXPECT_TRUE(d.s.renderer().HoldsUnderPicture());
    EXPECT_EQ(d.Lines(), lines + 2);  // drawn in the frame, as it shows at half alpha
    d.Dialog().GetComponent<engine::FadeGroup>()->SetAlpha(0);
    const size_t shown = d.Lines();
    d.s.renderer().UseIdleTime();  // a second call in the same frame's idle time does nothing more
    EXPECT_EQ(d.SpriteBytes(), size_t{kSide} * kSide * 4);
    d.Frame();
    EXPECT_EQ(d.Lines(), shown + 2);                     // what the label will say, in the next idle time
    EXPECT_EQ(d.SpriteBytes(), 2u * kSide * kSide * 4);  // and the extra picture
}

TEST(DrawAhead, HoldsLargePicturesOnlyWhileEnabled) {
    DialogScene d;
    d.Frame();
    d.Ahead().SetEnabled(true);
    for (uint64_t i = 0; i < Renderer::kIdleDraws + 10; ++i) d.Frame();
    EXPECT_EQ(d.SpriteBytes(), 2u * kSide * kSide * 4);
    d.Ahead().SetEnabled(false);
    for (uint64_t i = 0; i < Renderer::kIdleDraws + 10; ++i) d.Frame();
    EXPECT_EQ(d.SpriteBytes(), 0u);
}

}  // namespace
