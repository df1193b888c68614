/*
 * Turns hex colour text into Color values, with one parser behind both entry points: FromHtml
 * reports bad text as nullopt, while Hex swaps in a fallback colour.
 */
#include "engine/math.h"

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    int d[8];
    // Digits past the eighth are not read; such text fails the length checks below.
    for (size_t i = 0; i < text.size() && i < 8; ++i)
        if ((d[i] = HexDigit(text[i])) < 0) return std::nullopt;
    // Times 17 doubles a digit: 8 becomes 136, which is 0x88.
    if (text.size() == 3) return Rgb8(d[0] * 17, d[1] * 17, d[2] * 17);
    if (text.size() == 6 || text.size() == 8) {
        const int a = text.size() == 8 ? d[6] * 16 + d[7] : 255;
        return Rgb8(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], a);
    }
    return std::nullopt;
}

Color Color::Hex(std::string_view text) {
    // A mistyped literal shows up as loud magenta rather than as a plausible colour.
    return FromHtml(text).value_or(Color(1, 0, 1, 1));
}

}  // namespace engine
