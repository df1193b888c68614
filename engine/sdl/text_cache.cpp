#include "engine/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

namespace engine::sdl {

namespace {
const char* const kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// Open faces cost memory; a screen uses a handful of sizes.
constexpr size_t kMaxFonts = 24;
constexpr int kMaxPixelSize = 1024;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, size_t maxBytes, size_t maxEntries)
    : renderer_(renderer), maxBytes_(maxBytes), maxEntries_(std::max<size_t>(1, maxEntries)) {
    if (!TTF_WasInit()) TTF_Init();
}

TextCache::~TextCache() {
    for (auto& e : lru_) SDL_DestroyTexture(e.tex.texture);
    for (auto& [k, slot] : fonts_) TTF_CloseFont(slot.font);
}

void TextCache::SetLimits(size_t maxBytes, size_t maxEntries) {
    maxBytes_ = maxBytes;
    maxEntries_ = std::max<size_t>(1, maxEntries);
    Evict();
}

bool TextCache::HasFont() { return Font(16, false, 0) != nullptr; }

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = ++fontClock_;
        return it->second.font;
    }
    auto& data = fontData_[bold ? 1 : 0];
    if (!fontTried_[bold ? 1 : 0]) {
        fontTried_[bold ? 1 : 0] = true;
        // One read of the whole file: the first frame waits for it.
        std::ifstream in(kFontFiles[bold ? 1 : 0], std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        if (size > 0) {
            data.resize(static_cast<size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(data.data()), size)) data.clear();
        }
    }
    if (data.empty()) return bold ? Font(pixelSize, false, outline) : nullptr;
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) return nullptr;
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = FontSlot{font, ++fontClock_};
    return font;
}

int TextCache::Width(const std::string& line, int pixelSize, bool bold) {
    if (line.empty()) return 0;
    TTF_Font* f = Font(pixelSize, bold, 0);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold, 0);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold, 0);
    return f ? TTF_FontHeight(f) : pixelSize;
}

const TextTexture* TextCache::Get(const std::string& line, int pixelSize, bool bold, int outline) {
    if (line.empty() || pixelSize <= 0) return nullptr;
    Key key{line, pixelSize, bold, std::max(0, outline)};
    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->frame = frame_;
        return &it->second->tex;
    }
    TTF_Font* font = Font(pixelSize, bold, std::get<3>(key));
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    ++renders_;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    lru_.push_front(Entry{key, TextTexture{tex, w, h}, static_cast<size_t>(w) * h * 4, frame_});
    bytes_ += lru_.front().bytes;
    index_.emplace(std::move(key), lru_.begin());
    Evict();
    return &lru_.front().tex;
}

void TextCache::Evict() {
    // Oldest first; what this frame uses stays, even if the cache runs over its limits until the next.
    while (!lru_.empty() && (lru_.size() > maxEntries_ || bytes_ > maxBytes_)) {
        Entry& e = lru_.back();
        if (e.frame == frame_) break;
        bytes_ -= e.bytes;
        SDL_DestroyTexture(e.tex.texture);
        index_.erase(e.key);
        lru_.pop_back();
    }
}

}  // namespace engine::sdl
