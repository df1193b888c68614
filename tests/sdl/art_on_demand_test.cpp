// Art is drawn when something shows it: a headless run that draws nothing draws no sprite's pixels,
// and the first frame drawn draws those it shows.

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
    // Sharper than any other test's screen: the application's sprite library, shared by every engine of
    // the process, is then made afresh for this one.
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
    const int before = waiting;
    CountSprites(h.engine(), drawn, waiting);
    EXPECT_GT(drawn, 0) << "the welcome view's art is drawn for its first frame";
    EXPECT_LT(drawn, before) << "art of views not on screen stays undrawn";
}

}  // namespace
