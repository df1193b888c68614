#pragma once
// Strict UTF-8: the check and repair used wherever text enters the game (typed text, the clipboard,
// the settings store), so that text drawn, shared or saved is always well formed.

#include <string>
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8: no stray continuation bytes, truncated, overlong or surrogate
// sequences, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// `text` with every ill-formed byte sequence replaced by `replacement` (empty: dropped).
std::string ValidUtf8(std::string_view text, std::string_view replacement = "\xEF\xBF\xBD");

// Length in bytes of the well-formed sequence starting at `pos`; 0 when none starts there.
size_t Utf8SequenceLength(std::string_view text, size_t pos);

}  // namespace engine
