#pragma once
// The application's art and sounds, kept per engine: one sprite library at the sharpest pixel scale
// its screen asked for, one sound library.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/sound_library.h"
#include "art/sprite_library.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace app {

// Bitmap pixels per canvas unit for a 1080x1920 reference canvas on this screen, in device pixels
// (at least 0.25).
float ArtPixelScale(const engine::Engine& engine);
// The library for the current screen; a new one is made when the screen needs sharper art.
art::SpriteLibrary& Sprites(engine::Engine& engine);
// Lets go of the sprites and sounds nothing holds any more (see the libraries' ReleaseUnused).
void ReleaseUnusedAssets(engine::Engine& engine);
// A sprite by name; an unknown name is logged once and gives nullptr (the image then draws flat).
engine::SpritePtr Sprite(engine::Engine& engine, std::string_view name);
// An image of the named sprite on `o` (blank for an empty name), as the scene builders add them.
engine::Image& Img(engine::Engine& engine, engine::GameObject& o, const std::string& sprite,
                   bool sliced = false);
// The engine's sound library.
art::SoundLibrary& Sounds(engine::Engine& engine);
// The same library, for work off the game thread that may outlive the engine.
std::shared_ptr<art::SoundLibrary> SharedSounds(engine::Engine& engine);
// A scene's preparation job: draws `sprites` on spare cores and makes them and `sounds` ready, a few
// each time the returned progress (0..1) is polled, once per frame while the scene loads; a loading bar
// then moves in steps. Items already made count at once.
std::function<std::function<float()>(engine::Engine&)> PrepareAssets(std::vector<std::string> sprites,
                                                                     std::vector<std::string> sounds);
engine::AudioClipPtr Sound(engine::Engine& engine, std::string_view name);

}  // namespace app
