#pragma once
// Splitting a line of text into runs that one font can shape in one direction: players type names in
// any script, and Arabic or Hebrew must be shaped right to left, in a face that has their letters.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::sdl {

struct TextRun {
    std::string text;  // UTF-8, in logical order
    int face = 0;      // which face draws it (0: the primary face)
    bool rightToLeft = false;
    char script[5] = "Zyyy";  // ISO 15924 tag for the shaper
};

// Code points of a UTF-8 string; invalid, overlong or surrogate sequences become U+FFFD.
std::u32string DecodeUtf8(const std::string& s);
void AppendUtf8(std::string& out, char32_t cp);

// The ISO 15924 tag of a code point's script, or nullptr for characters every script shares (spaces,
// punctuation, digits, symbols), which join the run around them.
const char* ScriptOf(char32_t cp);
bool IsRightToLeftScript(const char* script);

// Runs of `line` in visual order (left to right on screen). `faceFor` picks the face for a code point
// that is not shared; shared characters stay in the current face when it has them (`hasGlyph`).
// A line whose first letter is right-to-left is laid out right to left: its runs are reversed, while
// numbers and left-to-right words inside it keep their own order.
std::vector<TextRun> SplitIntoRuns(const std::string& line, const std::function<int(char32_t)>& faceFor,
                                   const std::function<bool(int, char32_t)>& hasGlyph);

// True when every byte is printable ASCII: such lines need no runs.
bool IsPlainAscii(const std::string& line);

}  // namespace engine::sdl
