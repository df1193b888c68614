// Each engine keeps its own art and sounds: a second engine in the same process neither replaces the
// first one's sprite library, nor silences its warnings, nor outlives work it started.

#include "app/assets.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/application.h"
#include "engine/engine.h"

namespace {

engine::EngineConfig Screen(int w, int h) {
    engine::EngineConfig c;
    c.screenWidth = w;
    c.screenHeight = h;
    return c;
}

TEST(Assets, EachEngineKeepsItsOwnLibraries) {
    engine::Engine small(Screen(540, 960));
    engine::Engine sharp(Screen(1080, 1920));
    art::SpriteLibrary& smallArt = app::Sprites(small);
    const float smallScale = smallArt.PixelScale();
    // The sharper screen gets sharper art of its own; the other engine's library stays as it was.
    EXPECT_GT(app::Sprites(sharp).PixelScale(), smallScale * 1.5f);
    EXPECT_EQ(&app::Sprites(small), &smallArt);
    EXPECT_EQ(app::Sprites(small).PixelScale(), smallScale);
    EXPECT_EQ(app::Sprite(small, "button_round")->PixelScale(), smallScale);
    EXPECT_NE(&app::Sounds(small), &app::Sounds(sharp));
}

TEST(Assets, AMissingNameIsWarnedOncePerEngine) {
    engine::Engine a, b;
    a.log().SetEcho(false);
    b.log().SetEcho(false);
    for (engine::Engine* e : {&a, &b, &a, &b}) {
        EXPECT_EQ(app::Sprite(*e, "no_such_sprite"), nullptr);
        EXPECT_EQ(app::Sound(*e, "NoSuchSound"), nullptr);
    }
    for (engine::Engine* e : {&a, &b}) {
        EXPECT_EQ(e->log().Count("no sprite named no_such_sprite"), 1);
        EXPECT_EQ(e->log().Count("no sound named NoSuchSound"), 1);
    }
}

TEST(Assets, AnEngineGoesWhileItsArtIsStillBeingDrawn) {
    // Under the sanitizers: the drawing threads and the sounds made ahead must not touch a library
    // that went with its engine.
    for (const char* scene : {"Ludo 1", "LoadingScreenSolitaire"}) {
        auto e = std::make_unique<engine::Engine>(Screen(1080, 1920));
        e->log().SetEcho(false);
        app::RegisterScenes(*e);
        app::Sprites(*e).Prefetch(art::SpriteLibrary::AllNames(), 4);
        ASSERT_TRUE(e->scenes().LoadScene(scene)) << scene;
        e->Step(1.f / 60);
        e.reset();
    }
}

}  // namespace
