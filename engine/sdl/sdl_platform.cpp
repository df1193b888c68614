#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

namespace engine::sdl {

bool SdlPlatform::Share(const std::string& text) {
    if (!Platform::IsShareableLink(text)) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool SdlPlatform::OpenUrl(const std::string& url) {
    if (!Platform::IsOpenableUrl(url)) {
        lastError_ = "refused: not a web or mail address, or it hides characters";
        return false;
    }
    // On a desktop this runs xdg-open, which fails when it is missing or finds no program for links.
    if (SDL_OpenURL(url.c_str()) != 0) {
        const char* why = SDL_GetError();
        lastError_ = why && *why ? why : "no program to open links";
        return false;
    }
    return true;
}

std::string SdlPlatform::PlatformName() const { return SDL_GetPlatform(); }

}  // namespace engine::sdl
