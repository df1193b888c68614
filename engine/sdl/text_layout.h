#pragma once
// Breaking a text into the lines drawn in its rectangle: wrapping, cutting with an ellipsis, shrinking.

#include <string>
#include <vector>

#include "engine/ui.h"

namespace engine::sdl {

class TextCache;

struct TextLayout {
    std::vector<std::string> lines;
    int pixelSize = 0;  // after shrinking
    int lineSkip = 0;
    int lineHeight = 0;
};

// Lays `text` out at `pixelSize` for a rectangle of `width` x `height` pixels. Explicit line breaks
// are kept; Wrap breaks at spaces (inside a word when the word alone is too wide); Ellipsis cuts each
// line with "…"; Shrink lowers the size down to `minPixelSize` and then cuts; Overflow leaves the lines.
TextLayout LayoutText(TextCache& cache, const std::string& text, int pixelSize, bool bold,
                      TextOverflow overflow, int minPixelSize, float width, float height);

// The longest prefix of `line` (whole code points, trailing spaces dropped) that fits `width` with
// "…" after it; the line itself when it fits.
std::string Ellipsize(TextCache& cache, const std::string& line, int pixelSize, bool bold, float width);

}  // namespace engine::sdl
