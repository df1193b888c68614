/*
 * Utf8SequenceLength reads from the first byte how long a sequence must be and which second bytes
 * are legal. IsValidUtf8 and ValidUtf8 both step through a string by its answer, so they agree on
 * what is well formed.
 */
#include "engine/utf8.h"

namespace engine {

size_t Utf8SequenceLength(std::string_view s, size_t pos) {
    if (pos >= s.size()) return 0;
    const auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = at(pos);
    if (c < 0x80) return 1;
    size_t len = 0;
    // The allowed range of the second byte rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Tested before a later byte is read, so a sequence cut off by the end of the string gives 0.
    if (pos + len > s.size()) return 0;
    if (at(pos + 1) < lo || at(pos + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if ((at(pos + k) & 0xC0) != 0x80) return 0;
    return len;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string ValidUtf8(std::string_view s, std::string_view replacement) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8SequenceLength(s, i);
        if (n == 0) {
            out.append(replacement);
            // Only one byte is skipped, so a good sequence right behind is still found; ED A0 80
            // therefore gives three replacements.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace engine
