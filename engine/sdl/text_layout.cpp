/*
 * Breaks text into the lines to draw and settles the pixel size, measuring through the text cache
 * without rendering. LayoutText splits at newlines first, lowers the size if asked to shrink, and
 * then wraps, shortens or passes on each line. Widths come from measuring whole strings, not from
 * adding up letters, and cuts fall between code points so that UTF-8 sequences stay whole.
 */
#include "engine/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/text_cache.h"

namespace engine::sdl {

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

// Byte offsets of every code point start, plus the end.
std::vector<size_t> CodePointStarts(const std::string& s) {
    std::vector<size_t> starts;
    // Continuation bytes have the form 10xxxxxx and are passed over. A string with a one-byte, a
    // two-byte and a one-byte character gives 0, 1, 3 and 4, so n code points give n + 1 offsets.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

// The result has at least one line: empty text gives one empty line, and a newline at the end adds
// another.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

bool Fits(TextCache& c, const std::string& s, int px, bool bold, float width) {
    return static_cast<float>(c.Width(s, px, bold)) <= width + 0.5f;
}

// Splits a word too wide for a line into pieces that fit (at least one code point each).
void BreakWord(TextCache& c, const std::string& word, int px, bool bold, float width,
               std::vector<std::string>& out) {
    const auto starts = CodePointStarts(word);
    size_t from = 0;
    while (from + 1 < starts.size()) {
        // Taking one code point unmeasured keeps the loop moving even when width is 0.
        size_t to = from + 1;
        while (to + 1 < starts.size() &&
               Fits(c, word.substr(starts[from], starts[to + 1] - starts[from]), px, bold, width))
            ++to;
        out.push_back(word.substr(starts[from], starts[to] - starts[from]));
        from = to;
    }
}

void WrapLine(TextCache& c, const std::string& line, int px, bool bold, float width,
              std::vector<std::string>& out) {
    if (Fits(c, line, px, bold, width)) {
        out.push_back(line);
        return;
    }
    std::string current;
    size_t i = 0;
    while (i < line.size()) {
        const size_t space = line.find(' ', i);
        const std::string word = line.substr(i, space == std::string::npos ? std::string::npos : space - i);
        i = space == std::string::npos ? line.size() : space + 1;
        if (word.empty()) continue;
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (Fits(c, candidate, px, bold, width)) {
            current = candidate;
            continue;
        }
        if (!current.empty()) out.push_back(current);
        current.clear();
        if (Fits(c, word, px, bold, width)) {
            current = word;
        } else {
            std::vector<std::string> pieces;
            BreakWord(c, word, px, bold, width, pieces);
            // The last piece stays open as the current line, so following words can still join it.
            for (size_t k = 0; k + 1 < pieces.size(); ++k) out.push_back(pieces[k]);
            if (!pieces.empty()) current = pieces.back();
        }
    }
    // Spaces alone that are too wide leave no words, and the line still counts as one empty line.
    if (!current.empty() || out.empty()) out.push_back(current);
}

}  // namespace

std::string Ellipsize(TextCache& c, const std::string& line, int px, bool bold, float width) {
    if (Fits(c, line, px, bold, width)) return line;
    const auto starts = CodePointStarts(line);
    // Binary search on the number of code points kept.
    size_t lo = 0, hi = starts.size() - 1;
    auto cut = [&](size_t n) {
        std::string s = line.substr(0, starts[n]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s + kEllipsis;
    };
    while (lo < hi) {
        // Rounding up matters: with lo 3 and hi 4 it tries 4, while rounding down would try 3
        // forever when 3 fits.
        const size_t mid = (lo + hi + 1) / 2;
        if (Fits(c, cut(mid), px, bold, width))
            lo = mid;
        else
            hi = mid - 1;
    }
    // When lo ends at 0, that cut was never measured, so the ellipsis comes back alone even where
    // it is too wide.
    return cut(lo);
}

TextLayout LayoutText(TextCache& c, const std::string& text, int pixelSize, bool bold, TextOverflow overflow,
                      int minPixelSize, float width, float height) {
    TextLayout out;
    pixelSize = std::max(1, pixelSize);
    minPixelSize = std::clamp(minPixelSize, 1, pixelSize);
    std::vector<std::string> lines = SplitLines(text);
    width = std::max(0.f, width);

    if (overflow == TextOverflow::Shrink) {
        // Widths scale almost linearly with the size: estimate, then step down until it fits.
        int px = pixelSize;
        for (int round = 0; round < 8; ++round) {
            int widest = 0;
            for (auto& l : lines) widest = std::max(widest, c.Width(l, px, bold));
            const int skip = c.LineSkip(px, bold);
            const float tall =
                static_cast<float>(skip * (static_cast<int>(lines.size()) - 1) + c.LineHeight(px, bold));
            const bool wideOk = static_cast<float>(widest) <= width + 0.5f;
            const bool tallOk = height <= 0 || tall <= height + 0.5f;
            if ((wideOk && tallOk) || px <= minPixelSize) break;
            float k = 1;
            if (!wideOk && widest > 0) k = std::min(k, width / static_cast<float>(widest));
            if (!tallOk && tall > 0) k = std::min(k, height / tall);
            const int next = std::min(px - 1, static_cast<int>(std::floor(px * k)));
            px = std::max(minPixelSize, next);
        }
        pixelSize = px;
    }

    out.pixelSize = pixelSize;
    out.lineSkip = c.LineSkip(pixelSize, bold);
    out.lineHeight = c.LineHeight(pixelSize, bold);
    switch (overflow) {
        case TextOverflow::Wrap:
            for (auto& l : lines) WrapLine(c, l, pixelSize, bold, width, out.lines);
            break;
        case TextOverflow::Ellipsis:
        case TextOverflow::Shrink:
            // Shrink may stop at the minimum size or after eight rounds with a line still too
            // wide, so its lines pass through Ellipsize as well; those that fit come back
            // unchanged.
            for (auto& l : lines) out.lines.push_back(Ellipsize(c, l, pixelSize, bold, width));
            break;
        case TextOverflow::Overflow:
            out.lines = std::move(lines);
            break;
    }
    return out;
}

}  // namespace engine::sdl
