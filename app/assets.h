#pragma once
// The application's art and sounds: one sprite library per pixel scale, one sound library.

#include <string_view>

#include "art/sound_library.h"
#include "art/sprite_library.h"
#include "engine/engine.h"

namespace app {

// Bitmap pixels per canvas unit for a 1080x1920 reference canvas on this screen, in device pixels
// (at least 0.25).
float ArtPixelScale(const engine::Engine& engine);
// The library for the current screen; a new one is made when the screen needs sharper art.
art::SpriteLibrary& Sprites(const engine::Engine& engine);
// A sprite by name; an unknown name is logged once and gives nullptr (the image then draws flat).
engine::SpritePtr Sprite(engine::Engine& engine, std::string_view name);
art::SoundLibrary& Sounds();
engine::AudioClipPtr Sound(engine::Engine& engine, std::string_view name);

}  // namespace app
