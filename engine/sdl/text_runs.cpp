/*
 * Turns a line of UTF-8 text into runs that share one face, one direction and one script, listed
 * as they stand on screen. SplitIntoRuns decodes the line, takes its overall direction from the
 * first code point that has a script, then walks the code points in order, extending the last run
 * or opening a new one and encoding each back to UTF-8. Nothing is kept between calls, and the
 * choice of faces is left to the caller's two callbacks.
 */
#include "engine/sdl/text_runs.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        // The lead byte gives the length; 0 marks a byte that cannot start a sequence, such as a
        // stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            // Skip one byte, not the claimed length, so that decoding picks up again at the next
            // good character: E2 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. C1 81 decodes to 0x41,
        // below 0x80, so it is rejected as overlong.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Does not check `cp`: it must be a valid code point, as those from DecodeUtf8 are. U+20AC becomes
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The tags are string literals, so they outlive the call, but compare them by content, not by
// address.
const char* ScriptOf(char32_t cp) {
    struct Range {
        char32_t first, last;
        const char* script;
    };
    // The scripts players write names in; anything else is shaped as "common".
    static constexpr Range kRanges[] = {
        {'A', 'Z', "Latn"},       {'a', 'z', "Latn"},         {0x00C0, 0x024F, "Latn"},
        {0x1E00, 0x1EFF, "Latn"}, {0x0370, 0x03FF, "Grek"},   {0x0400, 0x052F, "Cyrl"},
        {0x0530, 0x058F, "Armn"}, {0x0590, 0x05FF, "Hebr"},   {0xFB1D, 0xFB4F, "Hebr"},
        {0x0600, 0x065F, "Arab"}, {0x066A, 0x06EF, "Arab"},   {0x06FA, 0x06FF, "Arab"},
        {0x0750, 0x077F, "Arab"}, {0x08A0, 0x08FF, "Arab"},   {0xFB50, 0xFDFF, "Arab"},
        {0xFE70, 0xFEFF, "Arab"}, {0x0900, 0x097F, "Deva"},   {0x0980, 0x09FF, "Beng"},
        {0x0E00, 0x0E7F, "Thai"}, {0x10A0, 0x10FF, "Geor"},   {0x1100, 0x11FF, "Hang"},
        {0x3040, 0x309F, "Hira"}, {0x30A0, 0x30FF, "Kana"},   {0x3130, 0x318F, "Hang"},
        {0x3400, 0x4DBF, "Hani"}, {0x4E00, 0x9FFF, "Hani"},   {0xAC00, 0xD7AF, "Hang"},
        {0xF900, 0xFAFF, "Hani"}, {0x20000, 0x2FA1F, "Hani"},
    };
    for (const Range& r : kRanges)
        if (cp >= r.first && cp <= r.last) return r.script;
    return nullptr;
}

// A null script, meaning a shared character, counts as left to right.
bool IsRightToLeftScript(const char* script) {
    return script && (std::strcmp(script, "Arab") == 0 || std::strcmp(script, "Hebr") == 0);
}

// An empty line passes; a tab or any byte of a multi-byte character fails, whether char is signed
// or not.
bool IsPlainAscii(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::vector<TextRun> SplitIntoRuns(const std::string& line, const std::function<int(char32_t)>& faceFor,
                                   const std::function<bool(int, char32_t)>& hasGlyph) {
    const std::u32string cps = DecodeUtf8(line);
    std::vector<TextRun> runs;
    bool paragraphRtl = false;
    for (char32_t cp : cps)
        if (const char* s = ScriptOf(cp)) {
            // Leading digits and punctuation are passed over; a line with no scripted character
            // stays left to right.
            paragraphRtl = IsRightToLeftScript(s);
            break;
        }

    auto isDigit = [](char32_t cp) { return (cp >= '0' && cp <= '9') || (cp >= 0x0660 && cp <= 0x0669); };
    for (char32_t cp : cps) {
        const char* script = ScriptOf(cp);
        // Numbers read left to right in every script: in a right-to-left line they are a run of their own.
        const bool digit = isDigit(cp);
        int face;
        bool rtl;
        if (script) {
            face = faceFor(cp);
            // A shared character takes over the last run's face, direction and script, so it is
            // sure to join it below. A digit after right-to-left text may not, or its digits would
            // be shaped backwards.
            rtl = IsRightToLeftScript(script);
        } else if (!runs.empty() && !(digit && runs.back().rightToLeft) && hasGlyph(runs.back().face, cp)) {
            face = runs.back().face;
            rtl = runs.back().rightToLeft;
            script = runs.back().script;
        } else {
            face = faceFor(cp);
            rtl = false;
            script = "Zyyy";
        }
        if (digit && paragraphRtl) rtl = false;
        TextRun* last = runs.empty() ? nullptr : &runs.back();
        // A run still tagged "Zyyy" holds only shared characters, so it can accept a script.
        const bool sameScript =
            last && (std::strcmp(last->script, script) == 0 || std::strcmp(last->script, "Zyyy") == 0);
        if (last && last->face == face && last->rightToLeft == rtl && sameScript) {
            // The first scripted character names the run: in "(a" the bracket opens it as "Zyyy"
            // and 'a' makes it "Latn", if both use one face.
            if (std::strcmp(last->script, "Zyyy") == 0) std::memcpy(last->script, script, 5);
        } else {
            runs.emplace_back();
            runs.back().face = face;
            runs.back().rightToLeft = rtl;
            std::memcpy(runs.back().script, script, 4);
            runs.back().script[4] = 0;
        }
        AppendUtf8(runs.back().text, cp);
    }
    // Only the order of runs changes, not the text in them: Hebrew letters followed by 12 give two
    // runs, and the one with 12 comes first, still reading 12.
    if (paragraphRtl) std::reverse(runs.begin(), runs.end());
    return runs;
}

}  // namespace engine::sdl
