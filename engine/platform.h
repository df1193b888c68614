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
    // Hands a link to the share facility; false (and nothing shared) for anything but an address that
    // IsShareableLink accepts.
    virtual bool Share(const std::string& text) = 0;
    // Opens an http, https or mailto address; anything else is refused (false). On false, LastError()
    // says why (refused, or the device has nothing to open it with).
    virtual bool OpenUrl(const std::string& url) = 0;
    const std::string& LastError() const { return lastError_; }
    virtual std::string PlatformName() const = 0;

    // Only http, https and mailto addresses may leave the application, and only when well-formed UTF-8
    // without spaces, control, invisible or direction-changing characters; a web address needs a host and
    // a mail address may only fill in to, cc, bcc, subject and body.
    static bool IsOpenableUrl(const std::string& url);

protected:
    std::string lastError_;
    // An openable http or https address: the only thing the game ever shares.
    static bool IsShareableLink(const std::string& text);
};

// Records every request instead of acting on it (tests, headless runs).
class HeadlessPlatform : public Platform {
public:
    bool Share(const std::string& text) override;
    bool OpenUrl(const std::string& url) override;
    std::string PlatformName() const override { return "headless"; }

    std::vector<std::string> shared;
    std::vector<std::string> opened;
    // Stands for a device with no program that opens links: every address then fails to open.
    bool noOpener = false;
};

}  // namespace engine
