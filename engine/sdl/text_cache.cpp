/*
 * Draws lines of text through SDL_ttf and keeps the results as textures for the renderer. Get
 * looks a line up first and on a miss calls Render, which takes a plain ASCII line whole and
 * splits others into runs by face and direction. Drawing and measuring share one small pool of
 * fonts, which read their files from memory. BeginFrame advances the frame number that entries are
 * stamped with, and eviction spares the current frame's entries, so idle lines and fonts go only
 * if it is called every frame.
 */
#include "engine/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>

#include "engine/sdl/text_runs.h"

namespace engine::sdl {

namespace {
const char* const kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// Open fonts cost memory; a screen uses a handful of looks (bold, outlined).
constexpr size_t kMaxFonts = 12;
constexpr int kMaxPixelSize = 1024;
// For questions about a face that every size answers alike.
constexpr int kAnySize = -1;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, size_t maxBytes, size_t maxEntries)
    : renderer_(renderer), maxBytes_(maxBytes), maxEntries_(std::max<size_t>(1, maxEntries)) {
    if (!TTF_WasInit()) TTF_Init();
}

// The renderer has to outlive the cache, since its textures are destroyed here. Fonts are closed
// in the body, before the members holding their file data go, because an open font still reads
// from that memory.
TextCache::~TextCache() {
    for (auto& e : lru_) SDL_DestroyTexture(e.tex.texture);
    for (auto& [k, slot] : fonts_) TTF_CloseFont(slot.font);
}

void TextCache::SetLimits(size_t maxBytes, size_t maxEntries) {
    maxBytes_ = maxBytes;
    maxEntries_ = std::max<size_t>(1, maxEntries);
    Evict();
}

double TextCache::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TextCache::BeginFrame() {
    ++frame_;
    Evict();
    CloseFontsUnusedFor(kFontIdleSeconds);
}

size_t TextCache::CloseFontsUnusedFor(double seconds) {
    const double before = Now() - seconds;
    const size_t closed = std::erase_if(fonts_, [&](const auto& item) {
        if (item.second.lastUseSeconds > before) return false;
        TTF_CloseFont(item.second.font);
        return true;
    });
    if (closed == 0) return 0;
    // A face no open font reads needs none of its file's pages meanwhile.
    auto inUse = [&](int face, bool bold) {
        // Our own face has one file for regular and one for bold, so the look matters there. A
        // fallback face uses one file for both looks, so any open font of that face keeps it in
        // use.
        return std::any_of(fonts_.begin(), fonts_.end(), [&](const auto& item) {
            return std::get<0>(item.first) == face && (face > 0 || std::get<1>(item.first) == bold);
        });
    };
    for (int bold = 0; bold < 2; ++bold)
        if (!inUse(0, bold == 1)) fontData_[bold].LetPagesGo();
    for (size_t k = 0; k < fallbackFaces_.size(); ++k)
        if (!inUse(static_cast<int>(k) + 1, false)) fallbackFaces_[k].data.LetPagesGo();
    return closed;
}

bool TextCache::HasFont() { return Font(0, kAnySize, false, 0) != nullptr; }

void TextCache::KeepFontOpen(bool bold, int outline) { Font(0, kAnySize, bold, std::max(0, outline)); }

// The pool keeps ownership of the pointer, which is good until a later call here closes that font
// to make room or the idle sweep does, so callers use it at once and don't store it. Another call
// for the same look may also change its size.
TTF_Font* TextCache::Font(int face, int pixelSize, bool bold, int outline) {
    // One open font per face and look, set to each size in turn: a font costs far more memory than
    // setting a size costs time, and draws exactly as one opened at that size.
    const int size = pixelSize == kAnySize ? 0 : std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_tuple(face, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        FontSlot& slot = it->second;
        slot.lastUse = ++fontClock_;
        slot.lastUseSeconds = Now();
        if (size > 0 && size != slot.size && TTF_SetFontSize(slot.font, size) == 0) slot.size = size;
        return slot.font;
    }
    const MappedFile* data = nullptr;
    if (face == 0) {
        auto& own = fontData_[bold ? 1 : 0];
        if (!fontTried_[bold ? 1 : 0]) {
            fontTried_[bold ? 1 : 0] = true;
            own = MappedFile(kFontFiles[bold ? 1 : 0]);
        }
        // Without the bold file, bold text gets the regular font, kept under the regular key. That
        // call can't recurse again, because it asks for bold false.
        if (own.empty()) return bold ? Font(0, pixelSize, false, outline) : nullptr;
        data = &own;
    } else {
        if (face > static_cast<int>(fallbackFaces_.size())) return nullptr;
        data = &fallbackFaces_[face - 1].data;
    }
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    // The slot records 16 when no size was asked for, so a later request for 24 sees a difference
    // and sets it.
    const int openSize = size > 0 ? size : 16;
    // SDL_RWFromConstMem copies nothing, so the file data has to stay in place while the font is
    // open. The 1 below hands rw to SDL_ttf, which closes it with the font or when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, openSize) : nullptr;
    if (!font) return nullptr;
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (face > 0 && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = FontSlot{font, openSize, ++fontClock_, Now(), false, ""};
    return font;
}

void TextCache::Shape(TTF_Font* font, bool rightToLeft, const char* script) {
    for (auto& [key, slot] : fonts_) {
        if (slot.font != font) continue;
        if (slot.rightToLeft != rightToLeft) {
            TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            slot.rightToLeft = rightToLeft;
        }
        if (slot.script != script) {
            TTF_SetFontScriptName(font, script);
            slot.script = script;
        }
        return;
    }
}

bool TextCache::HasGlyph(int face, char32_t cp, bool bold) {
    TTF_Font* f = Font(face, kAnySize, bold, 0);  // the answer is the same at every size
    return f && TTF_GlyphIsProvided32(f, cp);
}

int TextCache::FaceFor(char32_t cp, bool bold) {
    if (HasGlyph(0, cp, bold) || cp < 0x20) return 0;
    const std::string& file = fallback_.FileFor(cp);
    if (file.empty()) return 0;
    for (size_t i = 0; i < fallbackFaces_.size(); ++i)
        if (fallbackFaces_[i].path == file) return static_cast<int>(i) + 1;
    FallbackFace f{file, {}};
    f.data = MappedFile(file);
    if (f.data.empty()) return 0;
    fallbackFaces_.push_back(std::move(f));
    return static_cast<int>(fallbackFaces_.size());
}

std::vector<TextRun> TextCache::Runs(const std::string& line, bool bold) {
    return SplitIntoRuns(
        line, [&](char32_t cp) { return FaceFor(cp, bold); },
        [&](int face, char32_t cp) { return HasGlyph(face, cp, bold); });
}

int TextCache::Width(const std::string& line, int pixelSize, bool bold) {
    if (line.empty()) return 0;
    if (IsPlainAscii(line)) {
        TTF_Font* f = Font(0, pixelSize, bold, 0);
        int w = 0, h = 0;
        if (!f) return 0;
        Shape(f, false, "Latn");
        return TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0 ? w : 0;
    }
    int total = 0;
    for (const TextRun& run : Runs(line, bold)) {
        TTF_Font* f = Font(run.face, pixelSize, bold, 0);
        int w = 0, h = 0;
        if (!f) continue;
        Shape(f, run.rightToLeft, run.script);
        if (TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

int TextCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* f = Font(0, pixelSize, bold, 0);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* f = Font(0, pixelSize, bold, 0);
    return f ? TTF_FontHeight(f) : pixelSize;
}

SDL_Surface* TextCache::Render(const std::string& line, int pixelSize, bool bold, int outline) {
    const SDL_Color white{255, 255, 255, 255};
    if (IsPlainAscii(line)) {
        TTF_Font* font = Font(0, pixelSize, bold, outline);
        if (!font) return nullptr;
        Shape(font, false, "Latn");
        return TTF_RenderUTF8_Blended(font, line.c_str(), white);
    }
    // Each run is shaped by its own face and direction, then the runs are set side by side on one
    // baseline, in visual order.
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    for (const TextRun& run : Runs(line, bold)) {
        TTF_Font* font = Font(run.face, pixelSize, bold, outline);
        if (!font) continue;
        Shape(font, run.rightToLeft, run.script);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
        if (!s) continue;
        // Rows above the baseline, with the outline counted in. Pieces with 20 of 26 and 24 of 28
        // rows above it give ascent 24 and descent 6, so the result is 30 high and the first piece
        // starts at row 4.
        const int a = TTF_FontAscent(font) + outline;
        pieces.push_back({s, a});
        width += s->w;
        ascent = std::max(ascent, a);
        descent = std::max(descent, s->h - a);
    }
    SDL_Surface* out = nullptr;
    if (!pieces.empty() && width > 0)
        out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (Piece& p : pieces) {
        if (out) {
            // Copies the pixels with their alpha. Blending onto the empty surface would multiply
            // white by its alpha and darken the soft edges of the glyphs.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - p.ascent, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, out, &at);
        }
        x += p.surface->w;
        SDL_FreeSurface(p.surface);
    }
    return out;
}

const TextTexture* TextCache::Get(const std::string& line, int pixelSize, bool bold, int outline) {
    if (line.empty() || pixelSize <= 0) return nullptr;
    Key key{line, pixelSize, bold, std::max(0, outline)};
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without copying it, so the iterator in the index and pointers
        // handed out earlier stay valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->frame = frame_;
        return &it->second->tex;
    }
    SDL_Surface* surface = Render(line, pixelSize, bold, std::get<3>(key));
    if (!surface) return nullptr;
    ++renders_;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // Four bytes a pixel is the size counted against the limit: 200 by 30 makes 24000. The key is
    // copied here because the index takes it by move below.
    lru_.push_front(Entry{key, TextTexture{tex, w, h}, static_cast<size_t>(w) * h * 4, frame_});
    bytes_ += lru_.front().bytes;
    index_.emplace(std::move(key), lru_.begin());
    // The new entry carries the current frame, so this can't remove it and front is still that
    // entry afterwards.
    Evict();
    return &lru_.front().tex;
}

size_t TextCache::DropLinesNotFetchedThisFrame() {
    size_t freed = 0;
    // Most recent first: the lines of this frame stand before all others.
    while (!lru_.empty() && lru_.back().frame != frame_) {
        Entry& e = lru_.back();
        freed += e.bytes;
        bytes_ -= e.bytes;
        SDL_DestroyTexture(e.tex.texture);
        index_.erase(e.key);
        lru_.pop_back();
    }
    return freed;
}

// An entry last fetched in frame 10 turns idle in frame 611, as 10 + 600 is then below the frame
// number.
void TextCache::Evict() {
    // Oldest first; what this frame uses stays, even if the cache runs over its limits until the next.
    while (!lru_.empty() &&
           (lru_.size() > maxEntries_ || bytes_ > maxBytes_ || lru_.back().frame + kIdleFrames < frame_)) {
        Entry& e = lru_.back();
        // The list runs from latest fetch to oldest, so once the back belongs to this frame,
        // everything before it does too.
        if (e.frame == frame_) break;
        bytes_ -= e.bytes;
        SDL_DestroyTexture(e.tex.texture);
        // Erase from the index while the entry still exists, as its key lives in the list node
        // that pop_back destroys.
        index_.erase(e.key);
        lru_.pop_back();
    }
}

}  // namespace engine::sdl
