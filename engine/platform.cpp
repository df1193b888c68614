#include "engine/platform.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool Platform::IsOpenableUrl(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool scheme =
        lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    if (!scheme) return false;
    // Control characters and spaces could smuggle arguments into the opener.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; });
}

bool HeadlessPlatform::Share(const std::string& text) {
    if (text.empty()) return false;
    shared.push_back(text);
    return true;
}

bool HeadlessPlatform::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;
    opened.push_back(url);
    return true;
}

}  // namespace engine
