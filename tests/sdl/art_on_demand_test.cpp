// Art is drawn when something shows it: a headless run that draws nothing draws no sprite's pixels,
// the first frame drawn draws those it shows, and a texture made from them lets the pixels go.

#include <gtest/gtest.h>

#include <functional>

#include "app/application.h"
#include "engine/headless/harness.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "engine/ui.h"

namespace {

// Sprites of every image in the loaded scene, drawn and not yet drawn.
void CountSprites(engine::Engine& e, int& drawn, int& waiting) {
    drawn = waiting = 0;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        if (auto* img = o.GetComponent<engine::Image>(); img && img->sprite())
            ++(img->sprite()->IsDrawn() ? drawn : waiting);
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(o.Child(i));
    };
    for (engine::GameObject* root : e.RootObjects()) walk(*root);
}

TEST(ArtOnDemand, AHeadlessRunDrawsOnlyWhatAFrameShows) {
    engine::Harness h({.width = 1152, .height = 2048, .setup = app::RegisterScenes});
    h.log().SetEcho(false);
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    h.RunSeconds(1);
    int drawn = 0, waiting = 0;
    CountSprites(h.engine(), drawn, waiting);
    EXPECT_GT(waiting, 20) << "the scene's images have their sprites";
    EXPECT_EQ(drawn, 0) << "nothing was shown, so nothing was drawn";

    engine::sdl::OffscreenTarget target(1152, 2048);
    engine::sdl::Renderer renderer(target.renderer());
    renderer.Draw(h.engine());
    EXPECT_GT(renderer.SpriteTextureCount(), 5u) << "the welcome view's art is drawn for its first frame";
    CountSprites(h.engine(), drawn, waiting);
    EXPECT_EQ(drawn, 0) << "once in a texture, the pixels are let go of";
    // And drawn again when asked for.
    engine::GameObject* any = nullptr;
    std::function<void(engine::GameObject&)> find = [&](engine::GameObject& o) {
        if (auto* img = o.GetComponent<engine::Image>(); img && img->sprite() && !any) any = &o;
        for (size_t i = 0; i < o.ChildCount(); ++i) find(o.Child(i));
    };
    for (engine::GameObject* root : h.engine().RootObjects()) find(*root);
    ASSERT_NE(any, nullptr);
    const engine::SpritePtr& sprite = any->GetComponent<engine::Image>()->sprite();
    EXPECT_EQ(sprite->Pixels().width, sprite->PixelWidth());
    EXPECT_TRUE(sprite->IsDrawn());
}

}  // namespace
