#pragma once
// The desktop's services: sharing puts the text on the clipboard, addresses open in the browser.

#include "engine/platform.h"

namespace engine::sdl {

class SdlPlatform : public Platform {
public:
    // Copies the link to the clipboard; the game shows its own confirmation. False for anything but a
    // shareable http or https link, or when the clipboard refuses it.
    bool Share(const std::string& text) override;
    // Only http, https and mailto addresses are handed to the desktop.
    bool OpenUrl(const std::string& url) override;
    std::string PlatformName() const override;
};

}  // namespace engine::sdl
