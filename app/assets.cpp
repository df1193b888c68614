#include "app/assets.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

#include "common/ui_kit.h"
#include "engine/ui.h"

namespace app {

namespace {
// The engine's own art and sounds: two engines in one process (tests run them side by side) never
// replace each other's library or silence each other's warnings.
struct AssetCaches {
    std::unique_ptr<art::SpriteLibrary> sprites;
    // Shared with background work that makes sounds ahead, which may still run when the engine goes.
    std::shared_ptr<art::SoundLibrary> sounds = std::make_shared<art::SoundLibrary>();
    std::set<std::string, std::less<>> missing;  // names already warned about
};

AssetCaches& Caches(engine::Engine& e) { return e.values().Get<AssetCaches>(); }
}  // namespace

float ArtPixelScale(const engine::Engine& e) {
    // The scale a 1080x1920 canvas gets on this screen (the canvases use the same "expand" rule). The
    // screen size is already in device pixels, so a high-DPI window needs no further factor.
    const float sx = e.screenWidth() / 1080.f;
    const float sy = e.screenHeight() / 1920.f;
    return std::max(0.25f, std::min(sx, sy));
}

art::SpriteLibrary& Sprites(engine::Engine& e) {
    const float want = ArtPixelScale(e);
    // Redraw only when the screen got noticeably sharper; smaller screens reuse the larger art.
    auto& sprites = Caches(e).sprites;
    if (!sprites || sprites->PixelScale() < want * 0.95f)
        sprites = std::make_unique<art::SpriteLibrary>(want);
    return *sprites;
}

void ReleaseUnusedAssets(engine::Engine& e) {
    if (auto& sprites = Caches(e).sprites) sprites->ReleaseUnused();
    Caches(e).sounds->ReleaseUnused();
}

engine::SpritePtr Sprite(engine::Engine& e, std::string_view name) {
    engine::SpritePtr s = Sprites(e).Get(name);
    if (!s && Caches(e).missing.insert(std::string(name)).second)
        e.log().Warning("no sprite named " + std::string(name));
    return s;
}

engine::Image& Img(engine::Engine& e, engine::GameObject& o, const std::string& sprite, bool sliced) {
    return Games::ui::Img(o, sprite.empty() ? nullptr : Sprite(e, sprite), sliced);
}

art::SoundLibrary& Sounds(engine::Engine& e) { return *Caches(e).sounds; }

std::shared_ptr<art::SoundLibrary> SharedSounds(engine::Engine& e) { return Caches(e).sounds; }

std::function<std::function<float()>(engine::Engine&)> PrepareAssets(std::vector<std::string> sprites,
                                                                     std::vector<std::string> sounds) {
    return [sprites = std::move(sprites), sounds = std::move(sounds)](engine::Engine& e) {
        Sprites(e).Prefetch(sprites, 2);
        auto next = std::make_shared<size_t>(0);
        engine::Engine* engine = &e;
        return std::function<float()>([sprites, sounds, next, engine] {
            // Sprites wait for the workers (usually done by then); a sound is synthesized here. A few a
            // poll: a scene that prepares only its first screen still shows its progress in steps.
            constexpr size_t kPerPoll = 4;
            const size_t total = sprites.size() + sounds.size();
            for (size_t k = 0; k < kPerPoll && *next < total; ++k, ++*next) {
                if (*next < sprites.size())
                    Sprites(*engine).Get(sprites[*next]);
                else
                    Sounds(*engine).MakeAhead(sounds[*next - sprites.size()]);
            }
            return total == 0 ? 1.f : static_cast<float>(*next) / static_cast<float>(total);
        });
    };
}

engine::AudioClipPtr Sound(engine::Engine& e, std::string_view name) {
    engine::AudioClipPtr c = Sounds(e).Get(name);
    if (!c && Caches(e).missing.insert("sound:" + std::string(name)).second)
        e.log().Warning("no sound named " + std::string(name));
    return c;
}

}  // namespace app
