#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

namespace engine::sdl {

bool SdlPlatform::Share(const std::string& text) {
    if (!Platform::IsShareableLink(text)) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool SdlPlatform::OpenUrl(const std::string& url) {
    if (!Platform::IsOpenableUrl(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

std::string SdlPlatform::PlatformName() const { return SDL_GetPlatform(); }

}  // namespace engine::sdl
