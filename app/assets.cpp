#include "app/assets.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

#include "common/ui_kit.h"
#include "engine/ui.h"

namespace app {

namespace {
std::unique_ptr<art::SpriteLibrary> gSprites;
std::set<std::string, std::less<>> gMissing;
}  // namespace

float ArtPixelScale(const engine::Engine& e) {
    // The scale a 1080x1920 canvas gets on this screen (the canvases use the same "expand" rule). The
    // screen size is already in device pixels, so a high-DPI window needs no further factor.
    const float sx = e.screenWidth() / 1080.f;
    const float sy = e.screenHeight() / 1920.f;
    return std::max(0.25f, std::min(sx, sy));
}

art::SpriteLibrary& Sprites(const engine::Engine& e) {
    const float want = ArtPixelScale(e);
    // Redraw only when the screen got noticeably sharper; smaller screens reuse the larger art.
    if (!gSprites || gSprites->PixelScale() < want * 0.95f)
        gSprites = std::make_unique<art::SpriteLibrary>(want);
    return *gSprites;
}

engine::SpritePtr Sprite(engine::Engine& e, std::string_view name) {
    engine::SpritePtr s = Sprites(e).Get(name);
    if (!s && gMissing.insert(std::string(name)).second)
        e.log().Warning("no sprite named " + std::string(name));
    return s;
}

engine::Image& Img(engine::Engine& e, engine::GameObject& o, const std::string& sprite, bool sliced) {
    return Games::ui::Img(o, sprite.empty() ? nullptr : Sprite(e, sprite), sliced);
}

art::SoundLibrary& Sounds() {
    static art::SoundLibrary library;
    return library;
}

std::function<std::function<float()>(engine::Engine&)> PrepareAssets(std::vector<std::string> sprites,
                                                                     std::vector<std::string> sounds) {
    return [sprites = std::move(sprites), sounds = std::move(sounds)](engine::Engine& e) {
        Sprites(e).Prefetch(sprites, 2);
        auto next = std::make_shared<size_t>(0);
        engine::Engine* engine = &e;
        return std::function<float()>([sprites, sounds, next, engine] {
            // Sprites wait for the workers (usually done by then); a sound is synthesized here.
            constexpr size_t kPerPoll = 12;
            const size_t total = sprites.size() + sounds.size();
            for (size_t k = 0; k < kPerPoll && *next < total; ++k, ++*next) {
                if (*next < sprites.size())
                    Sprites(*engine).Get(sprites[*next]);
                else
                    Sounds().Get(sounds[*next - sprites.size()]);
            }
            return total == 0 ? 1.f : static_cast<float>(*next) / static_cast<float>(total);
        });
    };
}

engine::AudioClipPtr Sound(engine::Engine& e, std::string_view name) {
    engine::AudioClipPtr c = Sounds().Get(name);
    if (!c && gMissing.insert("sound:" + std::string(name)).second)
        e.log().Warning("no sound named " + std::string(name));
    return c;
}

}  // namespace app
