// Art is drawn when something shows it: a headless run that draws nothing draws no sprite's pixels,
// the first frame drawn draws those it shows, and a texture made from them lets the pixels go.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/assets.h"
#include "app/solitaire_scenes.h"
#include "engine/headless/harness.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "engine/ui.h"

namespace {

// Sprites of every image in the loaded scene, drawn and not yet drawn.
void CountSprites(engine::Engine& e, int& drawn, int& waiting) {
    // Both counts start afresh, so a caller can reuse its variables.
    drawn = waiting = 0;
    // A std::function, since the lambda has to call itself by name. A sprite shared by two images
    // counts twice.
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
    // A second of frames with no renderer: the scene runs but nothing asks for pixels.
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
        // Keeps the first image with a sprite; the rest of the walk changes nothing.
        if (auto* img = o.GetComponent<engine::Image>(); img && img->sprite() && !any) any = &o;
        for (size_t i = 0; i < o.ChildCount(); ++i) find(o.Child(i));
    };
    for (engine::GameObject* root : h.engine().RootObjects()) find(*root);
    ASSERT_NE(any, nullptr);
    const engine::SpritePtr& sprite = any->GetComponent<engine::Image>()->sprite();
    // Asking for Pixels() draws them again, which is why IsDrawn() is checked after it.
    EXPECT_EQ(sprite->Pixels().width, sprite->PixelWidth());
    EXPECT_TRUE(sprite->IsDrawn());
}

// Sprites of every image in the loaded scene.
std::vector<engine::SpritePtr> SceneSprites(engine::Engine& e) {
    // A sprite shared by several images appears several times.
    std::vector<engine::SpritePtr> all;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        if (auto* img = o.GetComponent<engine::Image>(); img && img->sprite()) all.push_back(img->sprite());
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(o.Child(i));
    };
    for (engine::GameObject* root : e.RootObjects()) walk(*root);
    return all;
}

// Works by elimination: every sprite is given pixels, one frame is drawn, and those whose pixels
// are gone were shown. Without drawing ahead, a sprite never shown would look just like one let
// go.
TEST(ArtOnDemand, StartUpDrawsAheadExactlyWhatTheFirstFrameShows) {
    // Two sizes at 9:16 and one taller at 9:20, as the same list has to hold for each shape.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{720, 1600}}) {
        engine::Harness harness({.width = w, .height = h, .setup = app::RegisterScenes});
        harness.log().SetEcho(false);
        ASSERT_TRUE(harness.LoadScene("Ludo 1"));
        harness.Frame();
        // Drawn ahead, every picture has pixels; those the frame turns into textures let go of theirs.
        const std::vector<engine::SpritePtr> sprites = SceneSprites(harness.engine());
        for (const auto& s : sprites) s->DrawAhead();
        engine::sdl::OffscreenTarget target(w, h);
        engine::sdl::Renderer renderer(target.renderer());
        renderer.Draw(harness.engine());
        // A set, because a sprite shared by several images would otherwise be listed more than
        // once.
        std::set<std::string> shown;
        for (const auto& s : sprites)
            if (!s->IsDrawn()) shown.insert(s->Name());
        const auto& listed = app::FirstScreenSprites();
        // Equality works both ways: a name missing from the list fails, and so does one the first
        // frame does not show.
        EXPECT_EQ(shown, std::set<std::string>(listed.begin(), listed.end())) << w << "x" << h;
    }
}

TEST(ArtOnDemand, LeavingAGameLetsItsArtAndSoundsGo) {
    engine::Harness h({.setup = app::RegisterScenes});
    h.log().SetEcho(false);
    engine::sdl::OffscreenTarget target(540, 960);
    engine::sdl::Renderer renderer(target.renderer());
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    h.Frame();
    renderer.Draw(h.engine());
    const size_t ludoTextures = renderer.SpriteTextureCount();
    // Weak pointers watch the art without keeping it alive; shared ones here would themselves stop
    // it from being released.
    std::vector<std::weak_ptr<const engine::Sprite>> ludoArt;
    for (const std::string& name : art::SpriteLibrary::Names(art::Sheet::Ludo))
        ludoArt.push_back(app::Sprites(h.engine()).Get(name));
    const std::weak_ptr<const engine::AudioClip> ludoMusic = app::Sound(h.engine(), "SoundLoop");
    // Had the music never been loaded, the check at the end would pass for nothing.
    ASSERT_FALSE(ludoMusic.expired());
    ASSERT_TRUE(h.Tap("ViewWelcome/UICanvas/ViewContent/SolitaireButton"));
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // Drawing inside the condition keeps the renderer going through the change of scene,
            // for at most 10 s.
            renderer.Draw(h.engine());
            return h.engine().scenes().ActiveSceneName() == app::kSolitairePlayingScene;
        },
        10));
    // The new scene gets a frame and a draw of its own before the art is counted.
    h.Frame();
    renderer.Draw(h.engine());
    for (size_t i = 0; i < ludoArt.size(); ++i)
        EXPECT_TRUE(ludoArt[i].expired()) << art::SpriteLibrary::Names(art::Sheet::Ludo)[i];
    EXPECT_GT(renderer.SpriteTextureCount(), ludoTextures) << "the table's art is shown";
    EXPECT_TRUE(ludoMusic.expired()) << "and the Ludo music went too";
    // Back in Ludo, its art is made again and shown.
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    h.Frame();
    renderer.Draw(h.engine());
    for (const auto& s : SceneSprites(h.engine())) EXPECT_GT(s->PixelWidth(), 0);
    // The earlier sprites had all expired, so these pixels are newly drawn.
    EXPECT_TRUE(app::Sprites(h.engine()).Get("welcome_background")->Pixels().width > 0);
}

}  // namespace
