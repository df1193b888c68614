#pragma once
// Installed fonts that have the letters our own face lacks (CJK, emoji and other symbols in player names),
// found through fontconfig. Asked only for such letters, so plain text never pays for it.

#include <string>
#include <unordered_map>

typedef struct _FcConfig FcConfig;

namespace engine::sdl {

class FontFallback {
public:
    FontFallback() = default;
    ~FontFallback();
    FontFallback(const FontFallback&) = delete;
    FontFallback& operator=(const FontFallback&) = delete;

    // Path of a scalable installed font that has `cp`, or empty when none has it (or fontconfig fails).
    const std::string& FileFor(char32_t cp);

private:
    FcConfig* config_ = nullptr;
    bool tried_ = false;
    std::unordered_map<char32_t, std::string> byCodePoint_;
};

}  // namespace engine::sdl
