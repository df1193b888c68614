#pragma once
// Services of the device around the game: sharing, opening addresses, the clipboard, and the ads SDK.
// The SDL front end and the headless runner each provide one; the headless one records what was asked.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AdsSdk;

class Platform {
public:
    virtual ~Platform() = default;
    // Hands a text to the share facility; false (and nothing shared) for an empty text.
    virtual bool Share(const std::string& text) = 0;
    // Opens an http, https or mailto address; anything else is refused (false).
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual std::string PlatformName() const = 0;

    // Only these schemes may leave the application.
    static bool IsOpenableUrl(const std::string& url);
};

// Records every request instead of acting on it (tests, headless runs).
class HeadlessPlatform : public Platform {
public:
    bool Share(const std::string& text) override;
    bool OpenUrl(const std::string& url) override;
    std::string PlatformName() const override { return "headless"; }

    std::vector<std::string> shared;
    std::vector<std::string> opened;
};

}  // namespace engine
