#include "engine/sdl/renderer.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/draw_ahead.h"
#include "engine/engine.h"
#include "engine/sdl/blur.h"
#include "engine/ui.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

size_t PixelBytes(SDL_Texture* t) {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
    return size_t(w) * size_t(h) * 4;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

// Hash mixing for the damage tracking (the finalizer of splitmix64 over a running value).
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    return h;
}
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
uint64_t HashText(std::string_view s) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

uint64_t Pair(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }
// A rectangle into a running hash: its corner, then its size.
uint64_t MixRect(uint64_t h, int x, int y, int w, int ht) { return Mix(Mix(h, Pair(x, y)), Pair(w, ht)); }
uint64_t MixRect(uint64_t h, const SDL_Rect& r) { return MixRect(h, r.x, r.y, r.w, r.h); }

// Sets a texture up for a plain copy (no colour, alpha or blending) for as long as it lives, then puts
// back what it had.
class PlainCopyOf {
public:
    explicit PlainCopyOf(SDL_Texture* t) : t_(t) {
        SDL_GetTextureColorMod(t, &r_, &g_, &b_);
        SDL_GetTextureAlphaMod(t, &a_);
        SDL_GetTextureBlendMode(t, &mode_);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    ~PlainCopyOf() {
        SDL_SetTextureColorMod(t_, r_, g_, b_);
        SDL_SetTextureAlphaMod(t_, a_);
        SDL_SetTextureBlendMode(t_, mode_);
    }
    PlainCopyOf(const PlainCopyOf&) = delete;
    PlainCopyOf& operator=(const PlainCopyOf&) = delete;
    SDL_BlendMode mode() const { return mode_; }  // the blending it had

private:
    SDL_Texture* t_;
    Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
    SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
};

// Content ids of what is not a sprite (sprite ids count up from 1, far below these).
constexpr uint64_t kFlatContent = ~0ull;
constexpr uint64_t kClearContent = ~0ull - 1;
constexpr uint64_t kBlurContent = 1ull << 62;
constexpr uint64_t kUnderContent = (1ull << 62) + (1ull << 61);
constexpr uint64_t kGroupContent = (1ull << 62) + (1ull << 60);
// A picture group's picture is kept this many draws after its element was last drawn: long enough for
// a dialog that opens again, short enough not to hold screen-sized pictures of closed ones.
constexpr uint64_t kGroupPictureDraws = 30;
// A picture group's opaque middle is kept apart when it is at least this many pixels a side.
constexpr int kMinInnerSide = 64;
constexpr uint32_t kInnerAlpha = 250;
// Fewer calls than this under a see-through layer cost less to draw than to hold a picture of.
constexpr size_t kMinUnderCalls = 8;
// Turned pictures kept at most (a loading screen's fan of cards takes 2 MB at 1080x1920).
constexpr size_t kMaxTurnedBytes = size_t{16} << 20;
// Width of the column an opaque centre of a sliced picture is stretched from.
constexpr int kColumnWidth = 8;
// Rows of the strips see-through fills are copied from.
constexpr int kShadeRows = 64;
constexpr uint64_t kTextContent = 1ull << 63;
// Damage is gathered on a grid of cells this many pixels wide: a few large rectangles present faster
// than many small ones.
constexpr int kCell = 32;

// Puts the part of `r` inside `hide` into `inside`, and the rest (up to four rectangles) into `outside`.
void SplitAround(const SDL_Rect& r, const SDL_Rect& hide, std::vector<SDL_Rect>& outside,
                 std::vector<SDL_Rect>& inside) {
    SDL_Rect in{};
    if (!SDL_IntersectRect(&r, &hide, &in)) {
        outside.push_back(r);
        return;
    }
    inside.push_back(in);
    if (in.y > r.y) outside.push_back({r.x, r.y, r.w, in.y - r.y});
    if (in.y + in.h < r.y + r.h) outside.push_back({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
    if (in.x > r.x) outside.push_back({r.x, in.y, in.x - r.x, in.h});
    if (in.x + in.w < r.x + r.w) outside.push_back({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
}

// The affine map from a canvas's world space to screen pixels, read off the canvas's own mapping so
// that drawing and hit testing agree.
Affine2 ScreenFromWorld(const Canvas& canvas) {
    const Vec2 o = canvas.WorldToScreen({0, 0});
    const Vec2 ex = canvas.WorldToScreen({1, 0}) - o;
    const Vec2 ey = canvas.WorldToScreen({0, 1}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

float AlphaAbove(const GameObject& obj) {
    float a = 1;
    for (const GameObject* o = obj.parent(); o; o = o->parent())
        if (auto* g = o->GetComponent<FadeGroup>(); g && g->enabled()) a *= g->alpha();
    return a;
}

// How a text is laid out at `ppu` pixels a unit: its size in pixels, the smallest it may shrink to, its
// box, and its outline's width.
struct TextSize {
    int px = 0, minPx = 0, outline = 0;
    float boxW = 0, boxH = 0;
};
TextSize SizeOf(const Text& text, float ppu) {
    const Rect r = text.transform().LocalRect();
    TextSize s;
    s.px = std::clamp(static_cast<int>(std::lround(text.fontSize() * ppu)), 1, 1024);
    s.minPx = std::clamp(static_cast<int>(std::lround(text.minFontSize * ppu)), 1, s.px);
    s.boxW = std::fabs(r.width) * ppu, s.boxH = std::fabs(r.height) * ppu;
    s.outline =
        text.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * ppu))) : 0;
    return s;
}

// The part of `r` a sprite of aspect `aspect` (width / height) covers when it keeps its shape.
Rect FitAspect(Rect r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// The largest rectangle (by area) of pixels whose alpha lies in [lo, hi], found row by row over the
// heights of such runs above each pixel; empty when there is none.
SDL_Rect LargestRectOfAlpha(const Bitmap& bm, uint32_t lo, uint32_t hi) {
    SDL_Rect best{};
    std::vector<int> height(static_cast<size_t>(bm.width), 0);
    std::vector<int> stack;
    for (int y = 0; y < bm.height; ++y) {
        const uint32_t* row = &bm.pixels[static_cast<size_t>(y) * bm.width];
        for (int x = 0; x < bm.width; ++x) {
            const uint32_t a = row[x] >> 24;
            height[x] = a >= lo && a <= hi ? height[x] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= bm.width; ++x) {
            const int h = x < bm.width ? height[x] : 0;
            while (!stack.empty() && height[stack.back()] >= h) {
                const int top = height[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (long{top} * (x - left) > long{best.w} * best.h) best = {left, y - top + 1, x - left, top};
            }
            stack.push_back(x);
        }
    }
    return best;
}
SDL_Rect LargestRectOfAlpha(const Bitmap& bm, uint32_t alpha) { return LargestRectOfAlpha(bm, alpha, alpha); }

// The screen pixels inside `hole` (of a w x h picture) that an upright copy of the picture onto `dst`,
// mirrored by `flip`, leaves as they are; empty when none. Filtering reaches a picture's pixel further
// than its own place, by up to one pixel of the picture and one of rounding.
SDL_Rect ClearOf(const SDL_Rect& hole, int w, int h, const SDL_FRect& dst, int flip) {
    if (hole.w <= 0 || hole.h <= 0 || w <= 0 || h <= 0) return {};
    const int hx = (flip & SDL_FLIP_HORIZONTAL) ? w - hole.x - hole.w : hole.x;
    const int hy = (flip & SDL_FLIP_VERTICAL) ? h - hole.y - hole.h : hole.y;
    const float sx = dst.w / static_cast<float>(w), sy = dst.h / static_cast<float>(h);
    const float mx = std::ceil(sx) + 1, my = std::ceil(sy) + 1;
    const float x0 = std::ceil(dst.x + static_cast<float>(hx) * sx + mx);
    const float x1 = std::floor(dst.x + static_cast<float>(hx + hole.w) * sx - mx);
    const float y0 = std::ceil(dst.y + static_cast<float>(hy) * sy + my);
    const float y1 = std::floor(dst.y + static_cast<float>(hy + hole.h) * sy - my);
    if (x1 <= x0 || y1 <= y0 || std::fabs(x0) > 1e6f || std::fabs(y0) > 1e6f) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, uint32_t targetFormat) : renderer_(renderer), texts_(renderer) {
    premultipliedMode_ = static_cast<int>(SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 px = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        // The software renderer knows only the fixed blend modes.
        premultiplied_ = SDL_SetTextureBlendMode(white_, static_cast<SDL_BlendMode>(premultipliedMode_)) == 0;
        if (!premultiplied_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
    SDL_RendererInfo info{};
    keepsFrame_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    // An X11 window's surface has no alpha channel: opaque pictures kept in its format copy as plain
    // memory, where converting them costs several times as much (2.7 ms for a 1080x1920 background).
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_); window && !targetFormat)
        targetFormat = SDL_GetWindowPixelFormat(window);
    if (keepsFrame_ && targetFormat == SDL_PIXELFORMAT_RGB888) opaqueFormat_ = SDL_PIXELFORMAT_RGB888;
}

Renderer::~Renderer() {
    for (auto& [id, c] : columns_) DropColumn(c);
    for (auto& [key, t] : turned_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (const Shade& sh : shades_) SDL_DestroyTexture(sh.texture);
    for (const Scratch& sc : scratches_) SDL_DestroyTexture(sc.texture);
    for (auto& [obj, p] : groupPictures_) DropGroupPicture(p);
    DropBlurPicture();
    DropUnderPicture();
    for (auto& [id, st] : sprites_) DropTextures(st);
    if (white_) SDL_DestroyTexture(white_);
}

void Renderer::DropTextures(SpriteTexture& st) {
    for (SDL_Texture*& t : {std::ref(st.texture), std::ref(st.tinted)})
        if (t) SDL_DestroyTexture(t), t = nullptr;
    for (SpriteTexture::Tile& t : st.tiles) {
        if (t.plain) SDL_DestroyTexture(t.plain);
        if (t.tinted) SDL_DestroyTexture(t.tinted);
    }
    st.tiles.clear();
}

void Renderer::ReturnFreedMemory() {
    if (heapFreed_ < kTrimBytes) return;
    heapFreed_ = 0;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void Renderer::ReleaseHeldPixels() {
    for (const SpritePtr& s : heldPixels_) s->ReleasePixels();
    heldPixels_.clear();
}

void Renderer::CollectTextures() {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.sprite.expired()) {
            DropTextures(it->second);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    ReleaseIdleTextures();
}

void Renderer::FreeCountedTexture(SDL_Texture*& tex) {
    heapFreed_ += PixelBytes(tex);
    SDL_DestroyTexture(tex);
    tex = nullptr;
}

void Renderer::ReleaseIdleTextures() {
    if (drawCount_ <= kIdleDraws) return;
    for (auto& [id, st] : sprites_) {
        if (!st.texture && !st.tinted && st.tiles.empty()) continue;
        const SpritePtr sprite = st.sprite.lock();
        if (!sprite || !sprite->CanDrawAgain()) continue;
        const size_t bytes = size_t(sprite->PixelWidth()) * size_t(sprite->PixelHeight()) * 4;
        if (bytes < kMinLongIdleBytes) continue;
        const uint64_t idle = bytes < kMinIdleBytes ? kLongIdleDraws : kIdleDraws;
        if (drawCount_ <= idle) continue;
        const uint64_t before = drawCount_ - idle;
        for (SpriteTexture::Tile& t : st.tiles)
            for (auto [tex, used] : {std::pair{&t.plain, t.plainUsed}, std::pair{&t.tinted, t.tintedUsed}})
                if (*tex && used < before) FreeCountedTexture(*tex);
        if (bytes < kMinIdleBytes && st.texture && st.usedDraw < before) heapFreed_ += bytes;
        if (st.texture && st.usedDraw < before) {
            SDL_DestroyTexture(st.texture);
            st.texture = nullptr;
        }
        // The baked copy is made again from the plain one.
        if (st.tinted && st.tintedUsedDraw < before) {
            SDL_DestroyTexture(st.tinted);
            st.tinted = nullptr;
        }
    }
}

SDL_Texture* Renderer::TintedTexture(SpriteTexture& st, const Sprite& sprite, uint32_t rgb) {
    if (st.tinted && st.tintedRgb == rgb) {
        st.tintedUsedDraw = drawCount_;
        return st.tinted;
    }
    const bool steady = st.askedRgb == rgb && st.askedFrame + 1 >= drawCount_;
    st.askedRgb = rgb;
    st.askedFrame = drawCount_;
    if (!steady) return nullptr;
    SDL_Texture* plain = PlainTexture(st, sprite);
    if (!plain) return nullptr;
    const int w = sprite.PixelWidth(), h = sprite.PixelHeight();
    SDL_Texture* tex = SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return nullptr;
    // Made by the renderer's own modulated copy, so the baked picture matches a modulated draw exactly
    // (and the sprite's pixels are not needed again).
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(plain, &r, &g, &b);
    SDL_GetTextureAlphaMod(plain, &a);
    SDL_GetTextureBlendMode(plain, &mode);
    if (SDL_SetRenderTarget(renderer_, tex) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureColorMod(plain, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
    SDL_SetTextureAlphaMod(plain, 255);
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, plain, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureColorMod(plain, r, g, b);
    SDL_SetTextureAlphaMod(plain, a);
    SDL_SetTextureBlendMode(plain, mode);
    SDL_GetTextureBlendMode(plain, &mode);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    if (st.tinted) SDL_DestroyTexture(st.tinted);
    st.tinted = tex;
    ++copiesMade_;
    st.tintedRgb = rgb;
    st.tintedUsedDraw = drawCount_;
    return tex;
}

Renderer::SpriteTexture* Renderer::TextureFor(const SpritePtr& sprite) {
    if (auto it = sprites_.find(sprite->Id()); it != sprites_.end()) return &it->second;
    const Bitmap& bm = sprite->Pixels();
    if (bm.width <= 0 || bm.height <= 0 || bm.pixels.size() < static_cast<size_t>(bm.width) * bm.height)
        return nullptr;
    const bool opaque =
        std::all_of(bm.pixels.begin(), bm.pixels.end(), [](uint32_t p) { return (p >> 24) == 255; });
    const size_t bytes = size_t(bm.width) * size_t(bm.height) * 4;
    // Kept as tiles, its pixels are held until this frame has made the tiles it shows; it may be drawn
    // whole too (stretched, say), and then its texture is made from them as well.
    const bool tileable = keepsFrame_ && !keepWhole_ && sprite->CanDrawAgain() && bytes >= kMinIdleBytes;
    SDL_Texture* tex = tileable ? nullptr : Upload(bm, opaque);
    if (!tex && !tileable) return nullptr;
    const bool uniform = opaque && std::all_of(bm.pixels.begin(), bm.pixels.end(),
                                               [first = bm.pixels[0]](uint32_t p) { return p == first; });
    const uint32_t rgb = bm.pixels[0] & 0xFFFFFFu;
    NoteCentreColumn(sprite, bm);
    SpriteTexture& st = sprites_[sprite->Id()] = SpriteTexture{sprite, tex, drawCount_, opaque};
    st.uniform = uniform;
    st.uniformRgb = rgb;
    st.inner = opaque ? SDL_Rect{0, 0, bm.width, bm.height} : LargestRectOfAlpha(bm, 255);
    if (!opaque) st.hole = LargestRectOfAlpha(bm, 0);
    if (tileable) {
        st.tileable = true;
        st.tileSide = 64;
        while ((bm.width + st.tileSide - 1) / st.tileSide * ((bm.height + st.tileSide - 1) / st.tileSide) >
               160)
            st.tileSide *= 2;
        st.tileCols = (bm.width + st.tileSide - 1) / st.tileSide;
        st.tileRows = (bm.height + st.tileSide - 1) / st.tileSide;
        heldPixels_.push_back(sprite);
    } else {
        // The texture holds the picture now; a sprite that can draw itself again need not keep a copy.
        sprite->ReleasePixels();
    }
    return &st;
}

SDL_Texture* Renderer::PlainTexture(SpriteTexture& st, const Sprite& sprite) {
    if (!st.texture) {
        const Bitmap& bm = sprite.Pixels();
        if (bm.width != sprite.PixelWidth() || bm.height != sprite.PixelHeight() ||
            bm.pixels.size() < static_cast<size_t>(bm.width) * bm.height)
            return nullptr;
        st.texture = Upload(bm, st.opaque);
        // Held to the end of the frame: tiles of it may be wanted too.
        if (st.tileable)
            heldPixels_.push_back(st.sprite.lock());
        else
            sprite.ReleasePixels();
        if (!st.texture) return nullptr;
    }
    st.usedDraw = drawCount_;
    return st.texture;
}

SDL_Texture* Renderer::Upload(const Bitmap& bm, bool opaque) {
    // The same bytes serve both formats: with every alpha at 255, ARGB reads as XRGB.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, opaque ? opaqueFormat_ : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888),
                          SDL_TEXTUREACCESS_STATIC, bm.width, bm.height);
    if (!tex) return nullptr;
    if (premultiplied_) {
        SDL_UpdateTexture(tex, nullptr, bm.pixels.data(), bm.width * 4);
        SDL_SetTextureBlendMode(tex, static_cast<SDL_BlendMode>(premultipliedMode_));
    } else {
        std::vector<uint32_t> straight(bm.pixels.size());
        for (size_t i = 0; i < straight.size(); ++i) {
            const uint32_t p = bm.pixels[i];
            const uint32_t a = p >> 24;
            if (a == 0 || a == 255) {
                straight[i] = a == 0 ? 0 : p;
                continue;
            }
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            straight[i] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
        SDL_UpdateTexture(tex, nullptr, straight.data(), bm.width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

void Renderer::NoteCentreColumn(const SpritePtr& sprite, const Bitmap& bm) {
    const SpriteBorder& b = sprite->Border();
    if (!keepsFrame_ || b.IsZero()) return;
    const int left = static_cast<int>(std::lround(b.left)), right = static_cast<int>(std::lround(b.right));
    const int top = static_cast<int>(std::lround(b.top)), bottom = static_cast<int>(std::lround(b.bottom));
    const int rows = bm.height - top - bottom;
    if (left < 0 || right < 0 || top < 0 || bottom < 0 || bm.width - left - right <= 0 || rows <= 0) return;
    std::vector<uint32_t> column(static_cast<size_t>(kColumnWidth) * rows);
    for (int y = 0; y < rows; ++y) {
        const uint32_t* row = &bm.pixels[static_cast<size_t>(y + top) * bm.width + left];
        const uint32_t p = row[0];
        if ((p >> 24) != 255 ||
            !std::all_of(row, row + (bm.width - left - right), [p](uint32_t q) { return q == p; }))
            return;
        std::fill_n(&column[static_cast<size_t>(y) * kColumnWidth], kColumnWidth, p);
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_STATIC, kColumnWidth, rows);
    if (!tex) return;
    SDL_UpdateTexture(tex, nullptr, column.data(), kColumnWidth * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The border: the top and bottom rows in one picture, the sides beside the centre in another.
    const int w = bm.width;
    const bool big = size_t(bm.width) * size_t(bm.height) * 4 >= kMinIdleBytes;
    engine::Bitmap strips(big ? w : 0, big ? top + bottom : 0), sides(big ? left + right : 0, big ? rows : 0);
    for (int y = 0; big && y < top + bottom; ++y) {
        const int from = y < top ? y : bm.height - bottom + (y - top);
        std::copy_n(&bm.pixels[static_cast<size_t>(from) * w], w, &strips.pixels[static_cast<size_t>(y) * w]);
    }
    for (int y = 0; big && y < rows; ++y) {
        const uint32_t* row = &bm.pixels[static_cast<size_t>(y + top) * w];
        std::copy_n(row, left, &sides.pixels[static_cast<size_t>(y) * (left + right)]);
        std::copy_n(row + w - right, right, &sides.pixels[static_cast<size_t>(y) * (left + right) + left]);
    }
    auto opaque = [](const engine::Bitmap& b) {
        return std::all_of(b.pixels.begin(), b.pixels.end(), [](uint32_t p) { return (p >> 24) == 255; });
    };
    // Only for a picture that may be let go of while not drawn; a smaller one keeps its texture.
    const bool ring = big;
    const bool ringOpaque = ring && opaque(strips) && opaque(sides);
    SDL_Texture* stripsTex = ring && top + bottom > 0 ? Upload(strips, ringOpaque) : nullptr;
    SDL_Texture* sidesTex = ring && left + right > 0 ? Upload(sides, ringOpaque) : nullptr;
    Column& c = columns_[sprite->Id()];
    DropColumn(c);
    c = {sprite, tex, left, right, top, rows, {}, stripsTex, sidesTex};
    c.ring = ring && (stripsTex || top + bottom == 0) && (sidesTex || left + right == 0);
}

void Renderer::DropColumn(const Column& c) {
    for (SDL_Texture* t : {c.texture, c.strips, c.sides})
        if (t) SDL_DestroyTexture(t);
    for (const auto& t : c.stretched) SDL_DestroyTexture(t.texture);
}

SDL_Texture* Renderer::StretchedColumn(Column& c, int rows) {
    if (rows <= 0) return nullptr;
    for (auto& t : c.stretched)
        if (t.rows == rows) {
            t.used = drawCount_;
            return t.texture;
        }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_TARGET, kColumnWidth, rows);
    if (!tex) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, tex) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, c.texture, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    c.stretched.push_back({tex, rows, drawCount_});
    return tex;
}

void Renderer::SetTint(SDL_Texture* tex, Color c, bool premultiplied) {
    const float a = Clamp01(c.a);
    if (premultiplied)
        SDL_SetTextureColorMod(tex, ToByte(c.r * a), ToByte(c.g * a), ToByte(c.b * a));
    else
        SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(tex, ToByte(a));
}

void Renderer::Draw(Engine& engine) {
    lastEngine_ = &engine;
    // Put off by the last frame and not yet done: done now, while its calls can still be run.
    MakePendingUnderPicture();
    pendingGroup_ = {};  // a group's picture waits for a frame that draws nothing and for idle time after it
    CollectTextures();
    std::erase_if(columns_, [this](auto& kv) {
        if (!kv.second.sprite.expired()) return false;
        DropColumn(kv.second);
        return true;
    });
    // Heights not drawn in the last frames go (a popping panel leaves one a frame behind).
    for (auto& [id, c] : columns_)
        std::erase_if(c.stretched, [this](const Column::Stretched& t) {
            if (t.used + 2 >= drawCount_) return false;
            SDL_DestroyTexture(t.texture);
            return true;
        });
    texts_.BeginFrame();
    ReturnFreedMemory();
    ++drawCount_;
    copiesAtStart_ = copiesMade_;
    counts_ = {};
    std::swap(calls_, lastCalls_);
    calls_.clear();
    vertices_.clear();
    indices_.clear();
    std::vector<Canvas*> canvases = engine.CanvasesInDrawOrder();
    std::vector<uint64_t> faded;
    std::erase_if(canvases, [&faded](Canvas* c) {
        const GameObject& root = c->gameObject();
        const FadeGroup* own = root.GetComponent<FadeGroup>();
        const float alpha = AlphaAbove(root) * (own && own->enabled() ? own->alpha() : 1.f);
        if (c->IsVisible() && !root.IsDestroyPending() && alpha <= 0) faded.push_back(c->Serial());
        // A canvas faded out draws nothing, so it blurs nothing either.
        return !c->IsVisible() || root.IsDestroyPending() || alpha <= 0;
    });
    // The top-most blurring canvas: everything before it is the picture behind it.
    size_t firstOnTop = 0;
    Canvas* blurring = nullptr;
    for (size_t i = canvases.size(); i-- > 0;)
        if (canvases[i]->BlurBehind()) {
            blurring = canvases[i];
            firstOnTop = i;
            break;
        }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    frameWidth_ = width;
    frameHeight_ = height;
    for (auto it = groupPictures_.begin(); it != groupPictures_.end();) {
        if (it->second.used + kGroupPictureDraws >= drawCount_) {
            ++it;
            continue;
        }
        DropGroupPicture(it->second);
        it = groupPictures_.erase(it);
    }
    std::erase_if(turned_, [this](const auto& kv) {
        const Turned& t = kv.second;
        if (t.asked + 30 >= drawCount_) return false;
        if (t.texture) SDL_DestroyTexture(t.texture), turnedBytes_ -= t.bytes;
        return true;
    });
    std::erase_if(scratches_, [this](const Scratch& sc) {
        if (sc.draw + kScratchDraws >= drawCount_) return false;
        heapFreed_ += PixelBytes(sc.texture);
        SDL_DestroyTexture(sc.texture);
        return true;
    });
    std::erase_if(shades_, [this](const Shade& sh) {
        // Strips not used for a while, or made for another width, go.
        const bool stale = sh.width != frameWidth_ || sh.used + 120 < drawCount_;
        if (stale) SDL_DestroyTexture(sh.texture);
        return stale;
    });
    if (!blurring) {
        KeepSharpPictureAsUnder();
        DropBlurPicture();
    } else if (!blur_.texture || blur_.canvas != blurring->Serial() || blur_.epoch != blurring->BlurEpoch() ||
               blur_.width != width || blur_.height != height) {
        DropBlurPicture();
        DrawBackgrounds(engine);
        for (size_t i = 0; i < firstOnTop; ++i) DrawCanvas(*canvases[i]);
        DropCovered(width, height);
        DropHidden();
        // The target shows the last frame's calls: only where these differ is there anything to draw
        // (nothing for a dialog opening over a still screen).
        if (keepsFrame_ && !invalidated_ && width == lastWidth_ && height == lastHeight_) {
            std::vector<SDL_Rect> changed;
            Diff(calls_, lastCalls_, {}, width, height, changed);
            RunCommandsWithin(calls_, changed);
        } else {
            for (const Command& c : calls_) Run(c);
            counts_.run += calls_.size();
        }
        std::vector<Command> below = std::move(calls_);
        calls_.clear();
        invalidated_ = true;  // the whole target is drawn over next
        MakeBlurPicture(width, height, std::move(below));
        counts_.blurred = true;
        blur_.canvas = blurring->Serial();
        blur_.epoch = blurring->BlurEpoch();
    }
    if (blurring && blur_.texture) {
        // Opaque and the size of the target: a plain copy covers whatever was there.
        Command& c =
            Note(Mix(kBlurContent, blursMade_), 0, 0, static_cast<float>(width), static_cast<float>(height));
        c.kind = Command::Kind::Copy;
        c.texture = blur_.texture;
        c.blend = SDL_BLENDMODE_NONE;
        c.dst = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    } else {
        DrawBackgrounds(engine);
        for (size_t i = 0; i < firstOnTop; ++i) DrawCanvas(*canvases[i]);
    }
    for (size_t i = firstOnTop; i < canvases.size(); ++i) DrawCanvas(*canvases[i]);
    if (layouts_.size() > 4096) layouts_.clear();
    DropCovered(width, height);
    DropHidden();
    // The tiles this frame shows stay, drawn or not, under a shade's picture too (what changes under the
    // shade is drawn into it from them).
    for (const Command& c : calls_) {
        if (!c.tileOf) continue;
        const auto it = sprites_.find(c.tileOf);
        if (it == sprites_.end() || c.tileIndex >= it->second.tiles.size()) continue;
        SpriteTexture::Tile& t = it->second.tiles[c.tileIndex];
        t.visible = drawCount_;
        // A colour baked into a tile whose plain picture is at hand is baked now, drawn or not, so that
        // the plain one can go.
        if (c.tileTinted && !(t.tinted && t.tintedRgb == c.tileRgb) && t.plain)
            TileTexture(c);
        else
            (c.tileTinted ? t.tintedUsed : t.plainUsed) = drawCount_;
    }
    underDamage_.clear();
    if (keepsFrame_)
        UseUnderPicture(width, height);
    else
        DropUnderPicture();
    FindDamage(width, height);
    counts_.noted = calls_.size();
    for (const SDL_Rect& r : damage_) counts_.damaged += long{r.w} * r.h;
    RunCommands();
    if (!shownByUnder_.empty()) {
        // The target shows these calls now; the picture that stood for them is not needed any more.
        calls_ = std::move(shownByUnder_);
        shownByUnder_.clear();
        DropUnderPicture();
    }
    // Where the window gives idle time, the picture is made there, after the frame is shown.
    if (!idleGiven_) MakePendingGroupPicture();
    // The software renderer draws at the flush: done here, drawing is timed as drawing.
    SDL_RenderFlush(renderer_);
    ReleaseHeldPixels();
    std::vector<uint64_t> visible;
    visible.reserve(canvases.size());
    for (const Canvas* c : canvases) visible.push_back(c->Serial());
    ReleaseHiddenCanvases(std::move(visible), faded);
    ReleaseBakedPlainPictures();
    NotePeakBytes();
}

void Renderer::ReleaseHiddenCanvases(std::vector<uint64_t> visible, const std::vector<uint64_t>& faded) {
    std::sort(visible.begin(), visible.end());
    std::vector<uint64_t> gone;
    for (uint64_t serial : drawnCanvases_)
        if (!std::binary_search(visible.begin(), visible.end(), serial) &&
            std::find(faded.begin(), faded.end(), serial) == faded.end())
            gone.push_back(serial);
    drawnCanvases_ = std::move(visible);
    if (gone.empty() || keepWhole_) return;
    for (auto& [id, st] : sprites_) {
        auto isGone = [&gone](uint64_t serial) {
            return serial && std::find(gone.begin(), gone.end(), serial) != gone.end();
        };
        if (!isGone(st.canvas) && !isGone(st.canvasBefore)) continue;
        const SpritePtr sprite = st.sprite.lock();
        if (!sprite || !sprite->CanDrawAgain()) continue;
        if (size_t(sprite->PixelWidth()) * size_t(sprite->PixelHeight()) * 4 < kMinLongIdleBytes) continue;
        // What this Draw used stays (a picture the next screen shows too, perhaps in another colour).
        auto drop = [this](SDL_Texture*& tex, uint64_t used) {
            if (tex && used != drawCount_) FreeCountedTexture(tex);
        };
        for (SpriteTexture::Tile& t : st.tiles) {
            drop(t.plain, t.plainUsed);
            drop(t.tinted, t.tintedUsed);
        }
        drop(st.texture, st.usedDraw);
        drop(st.tinted, st.tintedUsedDraw);
    }
    std::erase_if(turned_, [&](const auto& kv) {
        const Turned& t = kv.second;
        if (t.asked == drawCount_ || std::find(gone.begin(), gone.end(), t.canvas) == gone.end())
            return false;
        if (t.texture) SDL_DestroyTexture(t.texture), turnedBytes_ -= t.bytes, heapFreed_ += t.bytes;
        return true;
    });
    heapFreed_ += texts_.DropLinesNotFetchedThisFrame();
}

void Renderer::ReleaseBakedPlainPictures() {
    if (keepWhole_ || drawCount_ <= kBakedPlainDraws) return;
    const uint64_t before = drawCount_ - kBakedPlainDraws;
    for (auto& [id, st] : sprites_) {
        if (!st.tinted && st.tiles.empty()) continue;
        const SpritePtr sprite = st.sprite.lock();
        if (!sprite || !sprite->CanDrawAgain()) continue;
        if (st.texture && st.tinted && st.tintedUsedDraw == drawCount_ && st.usedDraw < before)
            FreeCountedTexture(st.texture);
        for (SpriteTexture::Tile& t : st.tiles)
            if (t.plain && t.tinted && t.tintedUsed == drawCount_ && t.plainUsed < before)
                FreeCountedTexture(t.plain);
    }
}

Renderer::TextureBytes Renderer::HeldTextureBytes() const {
    TextureBytes b;
    for (const auto& [id, st] : sprites_) {
        b.sprites += PixelBytes(st.texture);
        b.tinted += PixelBytes(st.tinted);
        for (const SpriteTexture::Tile& t : st.tiles) {
            b.sprites += PixelBytes(t.plain);
            b.tinted += PixelBytes(t.tinted);
        }
    }
    for (const auto& [key, t] : turned_) b.turned += t.bytes;
    for (const Scratch& sc : scratches_) b.turned += PixelBytes(sc.texture);
    b.under = PixelBytes(under_.texture);
    b.blur = PixelBytes(blur_.texture);
    for (const Shade& sh : shades_) b.shades += PixelBytes(sh.texture);
    b.texts = texts_.ByteCount();
    for (const auto& [obj, g] : groupPictures_) b.groups += PixelBytes(g.texture) + PixelBytes(g.inner);
    return b;
}

void Renderer::NotePeakBytes() {
    const TextureBytes now = HeldTextureBytes();
    if (now.Total() <= peakBytes_.Total()) return;
    peakBytes_ = now;
    std::vector<std::pair<size_t, std::string>> largest;
    for (const auto& [id, st] : sprites_)
        if (SpritePtr s = st.sprite.lock()) {
            size_t bytes = PixelBytes(st.texture) + PixelBytes(st.tinted);
            for (const SpriteTexture::Tile& t : st.tiles) bytes += PixelBytes(t.plain) + PixelBytes(t.tinted);
            largest.emplace_back(bytes, s->Name() + ' ' + std::to_string(s->PixelWidth()) + 'x' +
                                            std::to_string(s->PixelHeight()) + (st.tinted ? " +tinted" : "") +
                                            (st.tiles.empty() ? "" : " tiled"));
        }
    const size_t n = std::min<size_t>(8, largest.size());
    std::partial_sort(largest.begin(), largest.begin() + static_cast<std::ptrdiff_t>(n), largest.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    peakLargest_.clear();
    for (size_t i = 0; i < n; ++i) peakLargest_.push_back(largest[i].second);
}

void Renderer::DropCovered(int width, int height) {
    // A colour changes what an opaque copy shows, not what it covers.
    auto covers = [width, height](const Command& c) {
        if (c.blend != SDL_BLENDMODE_NONE || c.color.a != 255) return false;
        if (c.kind == Command::Kind::Fill) return c.whole;
        if (c.kind != Command::Kind::Copy || c.angle != 0 || c.flip != 0) return false;
        return c.dst.x <= 0 && c.dst.y <= 0 && c.dst.x + c.dst.w >= static_cast<float>(width) &&
               c.dst.y + c.dst.h >= static_cast<float>(height);
    };
    for (size_t i = calls_.size(); i-- > 1;)
        if (covers(calls_[i])) {
            calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void Renderer::DropUnderPicture() {
    if (under_.texture) SDL_DestroyTexture(under_.texture);
    under_ = {};
}

void Renderer::UseUnderPicture(int width, int height) {
    underDamage_.clear();
    auto coversTarget = [width, height](const Command& c) {
        if (c.kind == Command::Kind::Fill && c.whole) return true;
        if (c.kind == Command::Kind::Geometry || c.angle != 0) return false;
        return c.dst.x <= 0 && c.dst.y <= 0 && c.dst.x + c.dst.w >= static_cast<float>(width) &&
               c.dst.y + c.dst.h >= static_cast<float>(height);
    };
    // The calls under each call that covers the target, with a hash of them. The picture is of those
    // under the top-most such call whose calls are the same as in the last frame (a loading screen that
    // fades out under an advertisement's shade is drawn again, the dialog under it is not), or under the
    // top-most one when none is.
    std::vector<std::pair<size_t, uint64_t>> covers;
    uint64_t hash = 0x5EEDull;
    for (size_t i = 0; i < calls_.size(); ++i) {
        if (i >= kMinUnderCalls && coversTarget(calls_[i])) covers.emplace_back(i, hash);
        const Command& c = calls_[i];
        hash = MixRect(Mix(hash, c.what), c.box);
    }
    std::pair<size_t, uint64_t> chosen = covers.empty() ? std::pair<size_t, uint64_t>{0, 0} : covers.back();
    const std::pair<size_t, uint64_t> shown{under_.calls.size(), under_.hash};
    if (under_.texture && std::find(covers.begin(), covers.end(), shown) != covers.end()) {
        chosen = shown;  // what the picture shows is still there unchanged: nothing to draw again
    } else {
        for (size_t k = covers.size(); k-- > 0;)
            if (std::find(lastCovers_.begin(), lastCovers_.end(), covers[k]) != lastCovers_.end()) {
                chosen = covers[k];
                break;
            }
    }
    const size_t under = chosen.first;
    lastCovers_ = std::move(covers);
    if (under < kMinUnderCalls || width <= 0 || height <= 0) {
        // No shade over the picture, but it shows the whole frame, or all of it but a few spots (the
        // sharp picture of a table a dialog has just left, its clock moved on): one copy, with those spots
        // drawn into it first, instead of drawing every call again. It goes after this frame; the calls
        // stand for it in the next one's damage.
        if (under_.texture && under_.width == width && under_.height == height &&
            calls_.size() >= kMinUnderCalls) {
            std::vector<SDL_Rect> changed;
            if (under_.calls.size() != calls_.size() || under_.hash != hash || !under_.stale.empty())
                Diff(calls_, under_.calls, under_.stale, width, height, changed);
            long area = 0;
            for (const SDL_Rect& r : changed) area += long{r.w} * r.h;
            if (area * 4 <= long{width} * height && (changed.empty() || DrawIntoUnder(calls_, changed))) {
                Command held;
                held.box = {0, 0, width, height};
                held.kind = Command::Kind::Copy;
                held.blend = SDL_BLENDMODE_NONE;
                held.dst = {0, 0, static_cast<float>(width), static_cast<float>(height)};
                held.what = Mix(kUnderContent, under_.serial);
                held.texture = under_.texture;
                underDamage_ = std::move(changed);
                shownByUnder_ = std::move(calls_);
                calls_.assign(1, held);
                return;
            }
        }
        DropUnderPicture();
        return;
    }
    const std::vector<Command> below(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(under));
    // The same call while the picture lives; where the picture changed is added to the damage.
    Command held;
    held.box = {0, 0, width, height};
    held.kind = Command::Kind::Copy;
    held.blend = SDL_BLENDMODE_NONE;
    held.dst = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (!under_.texture || under_.width != width || under_.height != height) {
        DropUnderPicture();
        // Making a picture of the whole screen costs milliseconds in fresh memory alone: this frame draws
        // the calls on the target, where they are needed anyway, and the picture is made after it is
        // shown. The target shows the last frame's calls, so only where those differ from these is
        // anything drawn (nothing for a popup opening over a still screen).
        std::vector<SDL_Rect> redraw;
        if (invalidated_ || width != lastWidth_ || height != lastHeight_)
            redraw.push_back({0, 0, width, height});
        else
            Diff(below, lastCalls_, {}, width, height, redraw);
        // The first call covers the target, so what was there before does not matter.
        RunCommandsWithin(below, redraw);
        underDamage_ = std::move(redraw);
        // Noted as the picture to come: the target shows it everywhere now.
        held.what = Mix(kUnderContent, ++underSerial_);
        pendingUnder_ = HeldUnder{nullptr, below, chosen.second, underSerial_, width, height};
        targetShowsUnder_ = true;
    } else {
        // What an opaque call over the shade hides (an advertisement's card) waits in the picture until
        // it shows: a loading screen fading out under an advertisement changes everything under it.
        SDL_Rect hide{};
        for (size_t k = under + 1; k < calls_.size(); ++k)
            if (long{calls_[k].cover.w} * calls_[k].cover.h > long{hide.w} * hide.h) hide = calls_[k].cover;
        std::vector<SDL_Rect> shown, hidden;
        for (const SDL_Rect& r : under_.stale) SplitAround(r, hide, shown, hidden);
        Diff(below, under_.calls, shown, width, height, underDamage_);
        shown.clear();
        for (const SDL_Rect& r : underDamage_) SplitAround(r, hide, shown, hidden);
        underDamage_ = std::move(shown);
        // All within `hide`: one rectangle around them stands for them.
        under_.stale.clear();
        for (const SDL_Rect& r : hidden) {
            if (r.w <= 0 || r.h <= 0) continue;
            if (under_.stale.empty())
                under_.stale.push_back(r);
            else
                SDL_UnionRect(&under_.stale[0], &r, &under_.stale[0]);
        }
        if (!underDamage_.empty() && !DrawIntoUnder(below, underDamage_)) {
            DropUnderPicture();
            underDamage_.clear();
            return;
        }
        under_.calls = below;
        under_.hash = chosen.second;
        held.what = Mix(kUnderContent, under_.serial);
        held.texture = under_.texture;
    }
    calls_.erase(calls_.begin() + 1, calls_.begin() + static_cast<std::ptrdiff_t>(under));
    calls_[0] = held;
}

bool Renderer::DrawIntoUnder(const std::vector<Command>& calls, const std::vector<SDL_Rect>& rects) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, under_.texture) != 0) return false;
    RunCommandsWithin(calls, rects);
    SDL_RenderFlush(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    return true;
}

void Renderer::UseIdleTime() {
    idleGiven_ = true;
    // One kind of work at a time: the frame after a shade came up has its picture to make already.
    if (pendingUnder_) {
        MakePendingUnderPicture();
        aheadDraw_ = drawCount_;
    } else if (MakePendingGroupPicture()) {
        aheadDraw_ = drawCount_;
    } else {
        DrawAheadOfShowing();
    }
}

void Renderer::DrawAheadOfShowing() {
    if (!lastEngine_ || aheadDraw_ == drawCount_) return;
    aheadDraw_ = drawCount_;
    // Pixels a unit on the canvas an object is drawn on (0: on none).
    auto pixelsPerUnit = [](const GameObject& obj) {
        for (const GameObject* o = &obj; o; o = o->parent())
            if (const auto* c = o->GetComponent<Canvas>()) return c->ScaleFactor();
        return 0.f;
    };
    for (DrawAhead* a : DrawAhead::Enabled(*lastEngine_)) {
        GameObject& obj = a->gameObject();
        if (!obj.activeInHierarchy() || obj.IsDestroyPending()) continue;
        const float ppu = pixelsPerUnit(obj);
        if (ppu <= 0) continue;
        PrepareTree(obj, ppu);
        NoteAtRest(obj);
        for (const SpritePtr& s : a->sprites) PrepareSprite(s, false);
        for (const DrawAhead::Line& l : a->lines)
            if (const Text* t = l.text.Get(); t && !t->gameObject().IsDestroyPending())
                if (const float tp = pixelsPerUnit(t->gameObject()); tp > 0) PrepareText(*t, tp, &l.line);
    }
    ReleaseHeldPixels();
}

void Renderer::NoteAtRest(GameObject& obj) {
    if (!keepsFrame_ || keepWhole_) return;
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &obj; o && !canvas; o = o->parent()) canvas = o->GetComponent<Canvas>();
    if (!canvas) return;
    const Transform& t = obj.transform();
    const Affine2 parent = t.parent() ? t.parent()->WorldMatrix() : Affine2{};
    const Affine2 m =
        ScreenFromWorld(*canvas) * parent * Affine2::Trs(t.localPosition().xy(), t.localRotation(), {1, 1});
    // Noted as a frame would note it, for what that keeps (stretched copies asked for on two draws
    // running), and then forgotten: the frame's calls are the last frame's for the next one.
    const size_t calls = calls_.size(), vertices = vertices_.size(), indices = indices_.size();
    notingAhead_ = true;
    DrawTree(obj, *canvas, m, 1, false);
    notingAhead_ = false;
    calls_.resize(calls);
    vertices_.resize(vertices);
    indices_.resize(indices);
}

void Renderer::PrepareTree(GameObject& obj, float ppu) {
    if (!obj.activeInHierarchy() || obj.IsDestroyPending()) return;
    // Whatever its fade groups say now: it is to be ready for when they show it.
    for (size_t i = 0; i < obj.ComponentCount(); ++i) {
        Component& c = obj.ComponentAt(i);
        if (!c.enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(&c))
            PrepareSprite(img->sprite(), img->type == ImageType::Sliced);
        else if (auto* txt = dynamic_cast<Text*>(&c))
            PrepareText(*txt, ppu);
    }
    for (size_t i = 0; i < obj.ChildCount(); ++i)
        if (GameObject& child = obj.Child(i); !child.GetComponent<Canvas>()) PrepareTree(child, ppu);
}

void Renderer::PrepareSprite(const SpritePtr& sprite, bool sliced) {
    if (!sprite) return;
    SpriteTexture* st = TextureFor(sprite);
    if (!st || st->uniform) return;  // a picture of one colour is drawn as a fill
    // A big panel is drawn from its kept border and centre column, without its whole picture.
    if (auto it = columns_.find(sprite->Id()); sliced && it != columns_.end() && it->second.ring) return;
    PlainTexture(*st, *sprite);
}

void Renderer::PrepareText(const Text& text, float ppu, const std::string* line) {
    if ((line ? *line : text.text()).empty()) return;
    const TextSize size = SizeOf(text, ppu);
    // Lines it will show that are not known yet (a name set when it opens) need the font then.
    texts_.KeepFontOpen(text.bold, 0);
    if (size.outline > 0) texts_.KeepFontOpen(text.bold, size.outline);
    const TextLayout& lay = Layout(text, size.px, size.minPx, size.boxW, size.boxH, line);
    for (const std::string& line : lay.lines) {
        texts_.Get(line, lay.pixelSize, text.bold, 0);
        if (size.outline > 0) texts_.Get(line, lay.pixelSize, text.bold, size.outline);
    }
}

void Renderer::MakePendingUnderPicture() {
    if (!pendingUnder_) return;
    HeldUnder p = std::move(*pendingUnder_);
    pendingUnder_.reset();
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_TARGET, p.width, p.height);
    if (!tex) return;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, tex) != 0) {
        SDL_DestroyTexture(tex);
        return;
    }
    for (const Command& c : p.calls) Run(c);
    SDL_RenderFlush(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    DropUnderPicture();
    p.texture = tex;
    under_ = std::move(p);
    ++undersMade_;
    ReleaseHeldPixels();
}

bool Renderer::ShadeFill(const Command& c) {
    const uint32_t rgb = (uint32_t{c.color.r} << 16) | (c.color.g << 8) | c.color.b;
    auto it = std::find_if(shades_.begin(), shades_.end(), [rgb](const Shade& sh) { return sh.rgb == rgb; });
    if (it == shades_.end()) {
        if (frameWidth_ <= 0) return false;
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                             frameWidth_, kShadeRows);
        if (!tex) return false;
        const std::vector<uint32_t> row(static_cast<size_t>(frameWidth_) * kShadeRows, 0xFF000000u | rgb);
        SDL_UpdateTexture(tex, nullptr, row.data(), frameWidth_ * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        shades_.push_back({tex, rgb, frameWidth_, drawCount_});
        it = shades_.end() - 1;
    }
    it->used = drawCount_;
    SDL_SetTextureColorMod(it->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(it->texture, c.color.a);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (c.whole) {
        SDL_Rect vp{};
        SDL_RenderGetViewport(renderer_, &vp);
        x1 = vp.w, y1 = vp.h;
    } else {
        x0 = static_cast<int>(std::lround(c.dst.x)), y0 = static_cast<int>(std::lround(c.dst.y));
        x1 = static_cast<int>(std::lround(c.dst.x + c.dst.w)),
        y1 = static_cast<int>(std::lround(c.dst.y + c.dst.h));
    }
    // Only the part inside the clip (the damage) is worth copying.
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        x0 = std::max(x0, clip.x), y0 = std::max(y0, clip.y);
        x1 = std::min(x1, clip.x + clip.w), y1 = std::min(y1, clip.y + clip.h);
    }
    for (int y = y0; y < y1; y += kShadeRows)
        for (int x = x0; x < x1; x += it->width) {
            const SDL_Rect dst{x, y, std::min(it->width, x1 - x), std::min(kShadeRows, y1 - y)};
            const SDL_Rect src{0, 0, dst.w, dst.h};
            SDL_RenderCopy(renderer_, it->texture, &src, &dst);
        }
    return true;
}

void Renderer::Run(const Command& c) {
    switch (c.kind) {
        case Command::Kind::Fill:
            // Not into a group's picture: a copy of an opaque strip leaves the picture opaque there.
            if (c.blend == SDL_BLENDMODE_BLEND && c.color.a < 255 && keepsFrame_ && !intoGroupPicture_ &&
                ShadeFill(c))
                break;
            SDL_SetRenderDrawBlendMode(renderer_, c.blend);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer_, c.whole ? nullptr : &c.dst);
            break;
        case Command::Kind::Copy: {
            SDL_Texture* tex = c.tileOf ? TileTexture(c) : c.texture;
            if (!tex) break;
            const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
            SDL_Rect part{};
            if (SDL_Texture* whole = StretchedWhole(c, tex)) {
                tex = whole;
                part = {0, 0, static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
                src = &part;
            }
            SDL_FRect dst = c.dst;
            if (c.plainRows && SDL_RenderIsClipEnabled(renderer_)) {
                // Clipped, a stretch starts from the part of the source the clip leaves, rounded to whole
                // pixels: of a narrow column, none at all across a narrow clip. Its rows are the same all
                // along, so it may as well be stretched across the clip's width alone.
                SDL_Rect clip{};
                SDL_RenderGetClipRect(renderer_, &clip);
                const float x0 = std::max(dst.x, static_cast<float>(clip.x));
                const float x1 = std::min(dst.x + dst.w, static_cast<float>(clip.x + clip.w));
                if (x1 <= x0) break;
                dst.x = x0, dst.w = x1 - x0;
            }
            SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(tex, c.color.a);
            SDL_BlendMode own = SDL_BLENDMODE_NONE;
            SDL_GetTextureBlendMode(tex, &own);
            if (own != c.blend) SDL_SetTextureBlendMode(tex, c.blend);
            if (c.angle == 0 && c.flip == 0)
                SDL_RenderCopyF(renderer_, tex, src, &dst);
            else
                SDL_RenderCopyExF(renderer_, tex, src, &c.dst, c.angle, nullptr,
                                  static_cast<SDL_RendererFlip>(c.flip));
            if (own != c.blend) SDL_SetTextureBlendMode(tex, own);
            break;
        }
        case Command::Kind::Geometry:
            if (c.texture) {
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
            }
            SDL_RenderGeometry(renderer_, c.texture, vertices_.data() + c.first, static_cast<int>(c.count),
                               c.indexCount ? indices_.data() + c.firstIndex : nullptr,
                               static_cast<int>(c.indexCount));
            break;
    }
}

SDL_Texture* Renderer::StretchedWhole(const Command& c, SDL_Texture* tex) {
    if (!keepsFrame_ || c.angle != 0 || c.flip != 0 || c.plainRows || !SDL_RenderIsClipEnabled(renderer_))
        return nullptr;
    int texW = 0, texH = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(tex, &format, nullptr, &texW, &texH) != 0) return nullptr;
    const SDL_Rect dst{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                       static_cast<int>(c.dst.h)};
    if ((c.hasSrc ? c.src.w : texW) == dst.w && (c.hasSrc ? c.src.h : texH) == dst.h) return nullptr;
    if (dst.w <= 0 || dst.h <= 0 || static_cast<float>(dst.w) != c.dst.w ||
        static_cast<float>(dst.h) != c.dst.h)
        return nullptr;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Rect both{};
    if (!SDL_IntersectRect(&clip, &dst, &both) || (both.w == dst.w && both.h == dst.h)) return nullptr;
    // A small piece of a large stretch lying wholly on the target is stretched alone, as it always was
    // (its sampling may then be off by a fraction of a pixel): cheaper than stretching it all.
    const bool onTarget =
        dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= frameWidth_ && dst.y + dst.h <= frameHeight_;
    if (onTarget && long{both.w} * both.h * 16 < long{dst.w} * dst.h) return nullptr;
    const uint64_t key = Mix(PairKey(c), reinterpret_cast<uintptr_t>(tex));
    Scratch* pick = nullptr;
    for (Scratch& sc : scratches_) {
        if (sc.draw == drawCount_ && sc.key == key) return sc.texture;
        if (sc.draw != drawCount_ && sc.format == format && sc.w >= dst.w && sc.h >= dst.h &&
            (!pick || long{sc.w} * sc.h < long{pick->w} * pick->h))
            pick = &sc;
    }
    if (!pick) {
        // Made a little larger than asked: a growing glow fits in it for a while.
        const int w = (dst.w + 31) / 32 * 32, h = (dst.h + 31) / 32 * 32;
        size_t held = 0;
        for (const Scratch& sc : scratches_) held += PixelBytes(sc.texture);
        if (held + size_t(w) * h * 4 > kMaxScratchBytes) return nullptr;
        SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) return nullptr;
        pick = &scratches_.emplace_back(Scratch{t, format, w, h, 0, 0});
    }
    // Stretched whole as a plain copy into the scratch's corner; the clip of the target being drawn is
    // put back after (switching targets drops a texture target's).
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, pick->texture) != 0) return nullptr;
    {
        const PlainCopyOf plain(tex);
        const SDL_Rect to{0, 0, dst.w, dst.h};
        SDL_RenderCopy(renderer_, tex, c.hasSrc ? &c.src : nullptr, &to);
        SDL_RenderFlush(renderer_);
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, &clip);
    pick->key = key;
    pick->draw = drawCount_;
    return pick->texture;
}

void Renderer::RunCommands() {
    const bool whole = damage_.size() == 1 && damage_[0].x == 0 && damage_[0].y == 0 &&
                       damage_[0].w == lastWidth_ && damage_[0].h == lastHeight_;
    // A picture under a shade made in this frame was read from the target: it is there already.
    const size_t first = targetShowsUnder_ ? 1 : 0;
    targetShowsUnder_ = false;
    if (!keepsFrame_ || whole) {
        for (size_t i = first; i < calls_.size(); ++i) Run(calls_[i]);
        counts_.run += calls_.size() - first;
        return;
    }
    RunCommandsWithin(calls_, damage_, first);
}

void Renderer::RunCommandsWithin(const std::vector<Command>& calls, const std::vector<SDL_Rect>& rects,
                                 size_t first) {
    for (const SDL_Rect& r : rects) {
        SDL_RenderSetClipRect(renderer_, &r);
        for (size_t i = first; i < calls.size(); ++i)
            if (SDL_HasIntersection(&calls[i].box, &r)) {
                Run(calls[i]);
                ++counts_.run;
            }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

Renderer::Command& Renderer::Note(uint64_t what, float x0, float y0, float x1, float y1) {
    // A pixel of margin: filtering and rounding may touch the pixel next to an edge.
    const int l = static_cast<int>(std::floor(std::min(x0, x1))) - 1;
    const int t = static_cast<int>(std::floor(std::min(y0, y1))) - 1;
    const int r = static_cast<int>(std::ceil(std::max(x0, x1))) + 1;
    const int b = static_cast<int>(std::ceil(std::max(y0, y1))) + 1;
    Command& c = calls_.emplace_back();
    c.what = what;
    c.box = SDL_Rect{l, t, r - l, b - t};
    return c;
}

Renderer::Command& Renderer::NoteTextured(uint64_t content, SDL_Texture* tex, const SDL_Rect* src, float x0,
                                          float y0, float x1, float y1, uint64_t extra, int blend) {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    const SDL_Color hashed = hashTint_.value_or(SDL_Color{r, g, b, a});
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    if (blend >= 0) mode = static_cast<SDL_BlendMode>(blend);
    uint64_t h = Mix(content, (uint64_t{hashed.r} << 24) | (uint64_t{hashed.g} << 16) |
                                  (uint64_t{hashed.b} << 8) | hashed.a);
    h = Mix(h, static_cast<uint64_t>(mode));
    if (src) h = MixRect(h, *src);
    h = Mix(Mix(Mix(Mix(Mix(h, Bits(x0)), Bits(y0)), Bits(x1)), Bits(y1)), extra);
    Command& c = Note(h, x0, y0, x1, y1);
    c.kind = Command::Kind::Copy;
    c.texture = tex;
    c.color = {r, g, b, a};
    c.blend = mode;
    c.hasSrc = src != nullptr;
    if (src) c.src = *src;
    return c;
}

void Renderer::FindDamage(int width, int height) {
    damage_.clear();
    if (width <= 0 || height <= 0) return;
    if (invalidated_ || width != lastWidth_ || height != lastHeight_) {
        invalidated_ = false;
        lastWidth_ = width;
        lastHeight_ = height;
        damage_.push_back({0, 0, width, height});
        return;
    }
    Diff(calls_, lastCalls_, underDamage_, width, height, damage_);
}

uint64_t Renderer::PairKey(const Command& c) { return MixRect(c.what, c.box); }

bool Renderer::Same(const Command& a, const Command& b) {
    return a.what == b.what && a.box.x == b.box.x && a.box.y == b.box.y && a.box.w == b.box.w &&
           a.box.h == b.box.h;
}

void Renderer::Diff(const std::vector<Command>& now, const std::vector<Command>& before,
                    const std::vector<SDL_Rect>& extra, int width, int height, std::vector<SDL_Rect>& out) {
    out.clear();
    // Calls the same at both ends of the two lists draw the same pixels in the same order; of the calls
    // in between, a pixel can change only where one of them touches it.
    size_t head = 0;
    const size_t n = now.size(), m = before.size();
    while (head < n && head < m && Same(now[head], before[head])) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && Same(now[n - 1 - tail], before[m - 1 - tail])) ++tail;
    if (head == n && head == m && extra.empty()) return;

    const int cols = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    cells_.assign(static_cast<size_t>(cols) * rows, 0);
    bool any = false;
    // Marks the cells the box meets, but for those wholly within `clear` (pixels the call leaves alone).
    auto mark = [&](const SDL_Rect& r, const SDL_Rect& clear) {
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        const int x1 = std::min(width, r.x + r.w), y1 = std::min(height, r.y + r.h);
        if (x1 <= x0 || y1 <= y0) return;
        any = true;
        const int cx0 = x0 / kCell, cx1 = (x1 - 1) / kCell + 1;
        // The cells within the clear rectangle (a last cell cut by the screen's edge counts whole).
        int lx0 = 0, lx1 = 0, ly0 = 0, ly1 = 0;
        if (clear.w > 0 && clear.h > 0) {
            lx0 = (std::max(0, clear.x) + kCell - 1) / kCell;
            ly0 = (std::max(0, clear.y) + kCell - 1) / kCell;
            lx1 = clear.x + clear.w >= width ? cols : std::max(0, clear.x + clear.w) / kCell;
            ly1 = clear.y + clear.h >= height ? rows : std::max(0, clear.y + clear.h) / kCell;
        }
        for (int cy = y0 / kCell; cy <= (y1 - 1) / kCell; ++cy) {
            uint8_t* row = &cells_[static_cast<size_t>(cy) * cols];
            if (cy < ly0 || cy >= ly1 || lx1 <= lx0 || lx1 <= cx0 || lx0 >= cx1) {
                std::memset(row + cx0, 1, static_cast<size_t>(cx1 - cx0));
                continue;
            }
            if (lx0 > cx0) std::memset(row + cx0, 1, static_cast<size_t>(lx0 - cx0));
            if (cx1 > lx1) std::memset(row + lx1, 1, static_cast<size_t>(cx1 - lx1));
        }
    };
    {
        // Pairs the middles up in order, skipping over the calls on either side that came or went. A
        // pixel that no unpaired call touches sees the same calls in the same order in both frames (any
        // pairing in order keeps that true), so only the unpaired ones count: a glow that goes away does
        // not damage everything drawn after it, nor a piece of confetti the popup's full-screen tint
        // below it, nor a picture drawn whole in one frame and as its tiles in the next everything drawn
        // after it (the two lists then stay dozens of calls apart).
        const size_t iEnd = n - tail, jEnd = m - tail;
        // Where each call of either middle stands, by a key of what it draws where, for finding the
        // next call that pairs with one however far on it is.
        auto index = [](const std::vector<Command>& calls, size_t from, size_t to,
                        std::vector<std::pair<uint64_t, uint32_t>>& out) {
            out.clear();
            for (size_t k = from; k < to; ++k) out.emplace_back(PairKey(calls[k]), static_cast<uint32_t>(k));
            std::sort(out.begin(), out.end());
        };
        // The first call at or after `from` in `calls` (indexed in `keys`) that pairs with `c`, or kNone.
        constexpr size_t kNone = ~size_t{0};
        auto next = [](const std::vector<std::pair<uint64_t, uint32_t>>& keys,
                       const std::vector<Command>& calls, const Command& c, size_t from) {
            const uint64_t key = PairKey(c);
            for (auto it =
                     std::lower_bound(keys.begin(), keys.end(), std::pair{key, static_cast<uint32_t>(from)});
                 it != keys.end() && it->first == key; ++it)
                if (Same(calls[it->second], c)) return size_t{it->second};
            return kNone;
        };
        bool indexed = false;
        size_t i = head, j = head;
        while (i < iEnd && j < jEnd) {
            if (Same(now[i], before[j])) {
                ++i, ++j;
                continue;
            }
            if (!indexed) {
                index(now, head, iEnd, nowKeys_);
                index(before, head, jEnd, beforeKeys_);
                indexed = true;
            }
            // Skips the fewer calls: the new ones before the next pair of `before[j]`, or the old ones
            // before the next pair of `now[i]`.
            const size_t inNow = next(nowKeys_, now, before[j], i);
            const size_t inBefore = next(beforeKeys_, before, now[i], j);
            size_t skipNew = 0, skipOld = 0;
            if (inNow != kNone && (inBefore == kNone || inNow - i <= inBefore - j))
                skipNew = inNow - i;
            else if (inBefore != kNone)
                skipOld = inBefore - j;
            else
                skipNew = skipOld = 1;  // neither pairs anywhere further on: both differ
            for (size_t k = 0; k < skipNew; ++k) mark(now[i + k].box, now[i + k].clear);
            for (size_t k = 0; k < skipOld; ++k) mark(before[j + k].box, before[j + k].clear);
            i += skipNew, j += skipOld;
        }
        for (; i < iEnd; ++i) mark(now[i].box, now[i].clear);
        for (; j < jEnd; ++j) mark(before[j].box, before[j].clear);
    }
    for (const SDL_Rect& r : extra) mark(r, {});
    if (!any) return;
    // Runs of marked cells per row of cells; a run exactly below one of the row above extends it.
    size_t rowStart = 0;  // first rectangle of the row above
    for (int cy = 0; cy < rows; ++cy) {
        const size_t thisRow = out.size();
        for (int cx = 0; cx < cols;) {
            if (!cells_[static_cast<size_t>(cy) * cols + cx]) {
                ++cx;
                continue;
            }
            int end = cx;
            while (end < cols && cells_[static_cast<size_t>(cy) * cols + end]) ++end;
            const int x = cx * kCell, w = std::min(width, end * kCell) - x;
            const int y = cy * kCell, h = std::min(height, y + kCell) - y;
            bool extended = false;
            for (size_t i = rowStart; i < thisRow; ++i)
                if (out[i].x == x && out[i].w == w && out[i].y + out[i].h == y) {
                    out[i].h += h;
                    // Keep it among the rectangles the next row may extend.
                    out.push_back(out[i]);
                    out[i].w = 0;
                    extended = true;
                    break;
                }
            if (!extended) out.push_back({x, y, w, h});
            cx = end;
        }
        rowStart = thisRow;
    }
    std::erase_if(out, [](const SDL_Rect& r) { return r.w == 0; });
}

void Renderer::DrawBackgrounds(Engine& engine) {
    bool cleared = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    for (Camera* cam : engine.CamerasInDepthOrder()) {
        if (!cam->isActiveAndEnabled()) continue;
        const Color c = cam->backgroundColor;
        const Uint8 a = cleared ? ToByte(c.a) : 255;
        Command& fill = Note(
            Mix(kClearContent, (uint64_t{ToByte(c.r)} << 24) | (ToByte(c.g) << 16) | (ToByte(c.b) << 8) | a),
            0, 0, static_cast<float>(w), static_cast<float>(h));
        fill.whole = true;
        fill.color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), a};
        // The first one clears (a fill that ignores the clip would undo the damage's point).
        fill.blend = cleared ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        cleared = true;
    }
    if (!cleared) {
        Command& fill = Note(Mix(kClearContent, 255), 0, 0, static_cast<float>(w), static_cast<float>(h));
        fill.whole = true;
        fill.color = {0, 0, 0, 255};
        fill.blend = SDL_BLENDMODE_NONE;
    }
}

void Renderer::DrawCanvas(Canvas& canvas) {
    currentCanvas_ = canvas.Serial();
    GameObject& root = canvas.gameObject();
    const Affine2 m = ScreenFromWorld(canvas) * root.transform().WorldMatrix();
    DrawTree(root, canvas, m, AlphaAbove(root), true);
}

void Renderer::MakeBlurPicture(int width, int height, std::vector<Command> below) {
    if (width <= 0 || height <= 0) return;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!tex) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(tex);
        return;
    }
    // On a target that keeps its pixels, the sharp picture is kept too, from the same reading: when the
    // blur goes while the dialog's shade fades out, what is under the shade need not be drawn again, and
    // what changed under it meanwhile is drawn into it.
    SDL_Texture* sharp =
        keepsFrame_ ? SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_TARGET, width, height)
                    : nullptr;
    // Read from the target a band at a time: a copy of the whole screen would cost more in fresh pages.
    const bool made = BlurPicture(
        [this, width, &sharp](int y, int rows, uint32_t* band) {
            const SDL_Rect r{0, y, width, rows};
            if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, band, width * 4) != 0)
                return false;
            if (sharp && SDL_UpdateTexture(sharp, &r, band, width * 4) != 0) {
                SDL_DestroyTexture(sharp);
                sharp = nullptr;
            }
            return true;
        },
        width, height, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(tex);
    if (!made) {
        SDL_DestroyTexture(tex);
        if (sharp) SDL_DestroyTexture(sharp);
        return;
    }
    if (sharp) {
        SDL_SetTextureBlendMode(sharp, SDL_BLENDMODE_NONE);
        // Hashed as the picture under a shade is chosen by: the calls it shows, in order.
        uint64_t hash = 0x5EEDull;
        for (const Command& c : below) hash = MixRect(Mix(hash, c.what), c.box);
        sharp_ = {sharp, std::move(below), hash, 0, width, height};
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    blur_.texture = tex;
    blur_.width = width;
    blur_.height = height;
    ++blursMade_;
}

void Renderer::DropBlurPicture() {
    if (blur_.texture) SDL_DestroyTexture(blur_.texture);
    blur_ = {};
    if (sharp_.texture) SDL_DestroyTexture(sharp_.texture);
    sharp_ = {};
}

void Renderer::KeepSharpPictureAsUnder() {
    if (!sharp_.texture || under_.texture || sharp_.width != frameWidth_ || sharp_.height != frameHeight_)
        return;
    under_ = std::move(sharp_);
    under_.serial = ++undersMade_;
    sharp_ = {};
}

void Renderer::DrawTree(GameObject& obj, const Canvas& canvas, const Affine2& m, float alpha, bool isRoot) {
    if (!obj.activeInHierarchy() || obj.IsDestroyPending()) return;
    // Noted ahead of showing, whatever its fade groups say now.
    if (auto* g = obj.GetComponent<FadeGroup>(); g && g->enabled() && !notingAhead_) alpha *= g->alpha();
    if (alpha <= 0) return;
    for (size_t i = 0; i < obj.ComponentCount(); ++i) {
        Component& c = obj.ComponentAt(i);
        if (!c.enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(&c))
            DrawImage(*img, m, alpha);
        else if (auto* txt = dynamic_cast<Text*>(&c))
            DrawText(*txt, m, alpha, canvas.ScaleFactor());
    }
    (void)isRoot;
    for (size_t i = 0; i < obj.ChildCount(); ++i) {
        GameObject& child = obj.Child(i);
        // A nested canvas is drawn in its own turn, with its own sort order.
        if (child.GetComponent<Canvas>()) continue;
        if (const auto* group = child.GetComponent<PictureGroup>();
            group && group->enabled() && !notingAhead_) {
            DrawPictureGroup(child, canvas, m, alpha);
            continue;
        }
        DrawTree(child, canvas, m * child.transform().LocalMatrix(), alpha, false);
    }
}

void Renderer::DrawPictureGroup(GameObject& obj, const Canvas& canvas, const Affine2& parent, float alpha) {
    if (!obj.activeInHierarchy() || obj.IsDestroyPending() || alpha <= 0) return;
    const Transform& t = obj.transform();
    const Affine2 now = parent * t.LocalMatrix();
    const Vec3 s = t.localScale();
    const Affine2 rest = parent * Affine2::Trs(t.localPosition().xy(), t.localRotation(), {1, 1});
    // Rest to now on screen: the scale about the pivot. The picture is copied upright only.
    const Affine2 k = now * rest.Inverse();
    const bool upright = std::fabs(k.b) < 1e-4f && std::fabs(k.c) < 1e-4f && k.a > 0 && k.d > 0;
    if (!upright || frameWidth_ <= 0 || frameHeight_ <= 0) {
        DrawTree(obj, canvas, now, alpha, false);
        return;
    }
    const bool atRest = alpha >= 1.f && s.x == 1.f && s.y == 1.f;
    const size_t first = calls_.size();
    // Noted for the picture first: no kept turned, tinted or stretched copies for calls that are not run.
    notingGroupRest_ = true;
    DrawTree(obj, canvas, rest, 1.f, false);
    notingGroupRest_ = false;
    if (calls_.size() == first) return;
    SDL_Rect box = calls_[first].box;
    for (size_t i = first + 1; i < calls_.size(); ++i) SDL_UnionRect(&box, &calls_[i].box, &box);
    const SDL_Rect screen{0, 0, frameWidth_, frameHeight_};
    if (!SDL_IntersectRect(&box, &screen, &box)) {
        calls_.resize(first);
        return;
    }
    uint64_t hash = Mix(Mix(kGroupContent, static_cast<uint64_t>(box.w)), static_cast<uint64_t>(box.h));
    for (size_t i = first; i < calls_.size(); ++i) {
        const Command& c = calls_[i];
        hash = MixRect(Mix(hash, c.what), c.box.x - box.x, c.box.y - box.y, c.box.w, c.box.h);
    }
    GroupPicture& p = groupPictures_[&obj];
    p.used = drawCount_;
    const bool held = p.texture && p.hash == hash && p.width == box.w && p.height == box.h;
    if (atRest && !held) {
        // At rest with no picture of what it shows: the elements, and the picture made in a frame with
        // nothing else to draw, so that fading or shrinking away starts without making it.
        calls_.resize(first);
        DrawTree(obj, canvas, now, alpha, false);
        // As noted now, with the kept copies that make them cheaper to run.
        pendingGroup_ = {
            &obj, box, hash,
            std::vector<Command>(calls_.begin() + static_cast<std::ptrdiff_t>(first), calls_.end())};
        return;
    }
    if (!held) {
        if (!MakeGroupPicture(p, calls_.data() + first, calls_.size() - first, box)) {
            // No picture: the elements as they are.
            calls_.resize(first);
            DrawTree(obj, canvas, now, alpha, false);
            return;
        }
        p.hash = hash;
    }
    calls_.resize(first);
    // At rest too the picture stands for the elements (the same pixels, give or take rounding): the end of
    // a pop-in draws no element again.
    const Vec2 q0 = k.Apply({static_cast<float>(box.x), static_cast<float>(box.y)});
    const Vec2 q1 = k.Apply({static_cast<float>(box.x + box.w), static_cast<float>(box.y + box.h)});
    float x0 = std::min(q0.x, q1.x), y0 = std::min(q0.y, q1.y);
    float x1 = std::max(q0.x, q1.x), y1 = std::max(q0.y, q1.y);
    if (std::fabs(k.a - 1) < 1e-4f && std::fabs(k.d - 1) < 1e-4f) {
        // Not scaled: a plain copy on whole pixels.
        x0 = std::round(x0), y0 = std::round(y0);
        x1 = x0 + static_cast<float>(box.w), y1 = y0 + static_cast<float>(box.h);
    }
    const Uint8 a = ToByte(alpha);
    if (a == 0) return;
    const uint64_t what =
        Mix(Mix(Mix(Mix(Mix(Mix(kGroupContent, p.serial), a), Bits(x0)), Bits(y0)), Bits(x1)), Bits(y1));
    if (p.inner && a < 255 && !premultiplied_ && x1 - x0 == static_cast<float>(box.w) &&
        y1 - y0 == static_cast<float>(box.h)) {
        // Faded on whole pixels: the opaque middle from its copy without an alpha channel, which the
        // software renderer fades several times faster than a picture with one (0.6 against 4.4 ms for a
        // 900x860 panel at 1080x1920), and the border around it from the picture.
        const SDL_Rect& in = p.innerRect;
        const SDL_Rect parts[] = {{0, 0, box.w, in.y},
                                  {0, in.y + in.h, box.w, box.h - in.y - in.h},
                                  {0, in.y, in.x, in.h},
                                  {in.x + in.w, in.y, box.w - in.x - in.w, in.h},
                                  in};
        for (size_t i = 0; i < std::size(parts); ++i) {
            const SDL_Rect& r = parts[i];
            if (r.w <= 0 || r.h <= 0) continue;
            const float px0 = x0 + static_cast<float>(r.x), py0 = y0 + static_cast<float>(r.y);
            Command& part =
                Note(Mix(what, i), px0, py0, px0 + static_cast<float>(r.w), py0 + static_cast<float>(r.h));
            part.kind = Command::Kind::Copy;
            const bool middle = i + 1 == std::size(parts);
            part.texture = middle ? p.inner : p.texture;
            part.hasSrc = !middle;
            part.src = r;
            part.dst = {px0, py0, static_cast<float>(r.w), static_cast<float>(r.h)};
            part.blend = SDL_BLENDMODE_BLEND;
            part.color = {255, 255, 255, a};
        }
        return;
    }
    Command& c = Note(what, x0, y0, x1, y1);
    c.kind = Command::Kind::Copy;
    c.texture = p.texture;
    c.dst = {x0, y0, x1 - x0, y1 - y0};
    // The picture holds premultiplied colour where custom blending exists, straight colour elsewhere.
    if (premultiplied_) {
        c.blend = static_cast<SDL_BlendMode>(premultipliedMode_);
        c.color = {a, a, a, a};
    } else {
        c.blend = SDL_BLENDMODE_BLEND;
        c.color = {255, 255, 255, a};
    }
}

void Renderer::DropGroupPicture(GroupPicture& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.inner) SDL_DestroyTexture(p.inner);
    p = {};
}

void Renderer::KeepOpaqueInner(GroupPicture& p, std::vector<uint32_t> px) {
    Bitmap bm;
    bm.width = p.width, bm.height = p.height;
    bm.pixels = std::move(px);
    // Blending onto the picture's opaque parts rounds their alpha down a little here and there (to 250
    // at the least): opaque all the same.
    const SDL_Rect in = LargestRectOfAlpha(bm, kInnerAlpha, 255);
    // Worth it for a panel's body, not for a picture with little opaque in it.
    if (in.w < kMinInnerSide || in.h < kMinInnerSide || long{in.w} * in.h * 2 < long{p.width} * p.height)
        return;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, in.w, in.h);
    if (!t) return;
    if (SDL_UpdateTexture(t, nullptr, &bm.pixels[static_cast<size_t>(in.y) * bm.width + in.x],
                          bm.width * 4) != 0) {
        SDL_DestroyTexture(t);
        return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    p.inner = t;
    p.innerRect = in;
}

bool Renderer::MakePendingGroupPicture() {
    PendingGroup pending = std::move(pendingGroup_);
    pendingGroup_ = {};
    // Only after a frame that drew nothing and made no kept copies (the first frame after a change at
    // rest makes those): the making is all the frame's work, or done while no frame is due.
    if (!pending.obj || !damage_.empty() || copiesMade_ != copiesAtStart_) return false;
    auto it = groupPictures_.find(pending.obj);
    if (it == groupPictures_.end()) return false;
    if (MakeGroupPicture(it->second, pending.calls.data(), pending.calls.size(), pending.box))
        it->second.hash = pending.hash;
    return true;
}

bool Renderer::MakeGroupPicture(GroupPicture& p, const Command* calls, size_t count, const SDL_Rect& box) {
    if (p.inner) SDL_DestroyTexture(p.inner);
    p.inner = nullptr;
    p.innerRect = {};
    if (!p.texture || p.width != box.w || p.height != box.h) {
        DropGroupPicture(p);
        p.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
        if (!p.texture) return false;
        p.width = box.w, p.height = box.h;
        p.used = drawCount_;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, p.texture) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    intoGroupPicture_ = true;
    for (size_t i = 0; i < count; ++i) {
        Command c = calls[i];
        const float dx = static_cast<float>(box.x), dy = static_cast<float>(box.y);
        c.dst.x -= dx, c.dst.y -= dy;
        c.box.x -= box.x, c.box.y -= box.y;
        if (c.kind == Command::Kind::Geometry) {
            const auto at = static_cast<uint32_t>(vertices_.size());
            for (uint32_t v = 0; v < c.count; ++v) {
                SDL_Vertex vx = vertices_[c.first + v];
                vx.position.x -= dx, vx.position.y -= dy;
                vertices_.push_back(vx);
            }
            c.first = at;
        }
        Run(c);
        ++counts_.run;
    }
    intoGroupPicture_ = false;
    SDL_RenderFlush(renderer_);
    // Blending onto a clear picture leaves premultiplied colour (the alpha goes a + d(1 - a)). Without
    // custom blending the picture is copied with straight colour, so the colour is divided back.
    bool ok = true;
    if (!premultiplied_) {
        std::vector<uint32_t> px(static_cast<size_t>(box.w) * box.h);
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), box.w * 4) == 0;
        if (ok) {
            uint32_t inverse[256];  // 255 / a in 16.16
            inverse[0] = 0;
            for (uint32_t a = 1; a < 256; ++a) inverse[a] = ((255u << 16) + a / 2) / a;
            for (uint32_t& q : px) {
                const uint32_t a = q >> 24;
                if (a == 255 || a == 0) continue;
                const auto un = [inv = inverse[a]](uint32_t c) {
                    return std::min<uint32_t>(255, (c * inv + 0x8000) >> 16);
                };
                q = (a << 24) | (un((q >> 16) & 255) << 16) | (un((q >> 8) & 255) << 8) | un(q & 255);
            }
            ok = SDL_UpdateTexture(p.texture, nullptr, px.data(), box.w * 4) == 0;
        }
        if (ok) KeepOpaqueInner(p, std::move(px));
    }
    SDL_SetRenderTarget(renderer_, target);
    if (!ok) return false;
    SDL_SetTextureBlendMode(
        p.texture, premultiplied_ ? static_cast<SDL_BlendMode>(premultipliedMode_) : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    p.serial = ++groupPicturesMade_;
    return true;
}

void Renderer::Quad(uint64_t content, SDL_Texture* tex, const SDL_Rect* src, const Affine2& m, Rect r,
                    Snap snap, bool opaque) {
    if (!tex || r.width == 0 || r.height == 0) return;
    const Vec2 p00 = m.Apply({r.x, r.y});
    const Vec2 p10 = m.Apply({r.x + r.width, r.y});
    const Vec2 p01 = m.Apply({r.x, r.y + r.height});
    const Vec2 u = p10 - p00;  // the texture's x axis on screen
    const Vec2 v = p00 - p01;  // the texture's downward axis on screen
    const float eps = 1e-4f * (std::fabs(u.x) + std::fabs(u.y) + std::fabs(v.x) + std::fabs(v.y));
    if (std::fabs(u.y) <= eps && std::fabs(v.x) <= eps) {
        // Upright: snap to whole pixels, so art drawn at screen resolution stays sharp and slices meet.
        float x0 = std::min(p00.x, p10.x), x1 = std::max(p00.x, p10.x);
        float y0 = std::min(p00.y, p01.y), y1 = std::max(p00.y, p01.y);
        if (snap == Snap::Edges) {
            x0 = std::round(x0), x1 = std::round(x1), y0 = std::round(y0), y1 = std::round(y1);
        } else {
            const float w = std::round(x1 - x0), h = std::round(y1 - y0);
            x0 = std::round(x0), y0 = std::round(y0), x1 = x0 + w, y1 = y0 + h;
        }
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        const int flip = (u.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (v.y < 0 ? SDL_FLIP_VERTICAL : 0);
        // An opaque picture is a plain copy: on the software renderer far cheaper than blending it.
        Command& c = NoteTextured(content, tex, src, x0, y0, x1, y1, Mix(static_cast<uint64_t>(flip), opaque),
                                  opaque ? SDL_BLENDMODE_NONE : -1);
        c.dst = dst;
        c.flip = flip;
        if (opaque)
            c.cover = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                       static_cast<int>(y1 - y0)};
        if (keepsFrame_ && !notingGroupRest_ && flip == 0) UseStretchedPicture(c, content);
        return;
    }
    const float w = u.Length(), h = v.Length();
    if (w < 1e-3f || h < 1e-3f) return;
    const Vec2 centre = m.Apply(r.Center());
    const float angle = std::atan2(u.y, u.x);
    // After turning by `angle`, the texture's downward axis points this way; a mirror flips it.
    const Vec2 down{-std::sin(angle), std::cos(angle)};
    const bool mirrored = down.x * v.x + down.y * v.y < 0;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    {
        const Vec2 p11 = p10 + (p01 - p00);
        const float bx0 = std::min({p00.x, p10.x, p01.x, p11.x}),
                    bx1 = std::max({p00.x, p10.x, p01.x, p11.x});
        const float by0 = std::min({p00.y, p10.y, p01.y, p11.y}),
                    by1 = std::max({p00.y, p10.y, p01.y, p11.y});
        Command& c = NoteTextured(content, tex, src, bx0 - 1, by0 - 1, bx1 + 1, by1 + 1,
                                  Mix(Mix(Mix(Bits(angle), mirrored), Bits(centre.x)), Bits(centre.y)));
        c.dst = dst;
        c.angle = angle * 180.f / kPi;
        c.flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        // A quarter turn exactly would read as upright to Run; it is not a plain copy.
        if (c.angle == 0 && c.flip == 0) c.angle = 1e-6f;
        if (keepsFrame_ && !notingGroupRest_ && c.blend == SDL_BLENDMODE_BLEND)
            UseTurnedPicture(c, content, src);
    }
}

void Renderer::UseStretchedPicture(Command& c, uint64_t content) {
    int texW = 0, texH = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(c.texture, &format, nullptr, &texW, &texH) != 0) return;
    const int sw = c.hasSrc ? c.src.w : texW, sh = c.hasSrc ? c.src.h : texH;
    const int dw = static_cast<int>(c.dst.w), dh = static_cast<int>(c.dst.h);
    // A plain stretch (opaque, no colour) already goes straight into the target.
    const bool plain = c.blend == SDL_BLENDMODE_NONE && c.color.r == 255 && c.color.g == 255 &&
                       c.color.b == 255 && c.color.a == 255;
    if ((sw == dw && sh == dh) || plain || dw <= 0 || dh <= 0) return;
    uint64_t group = Mix(Mix(content, reinterpret_cast<uintptr_t>(c.texture)), 0x5743ull);
    if (c.hasSrc) group = MixRect(group, c.src);
    const uint64_t key = Mix(group, Pair(dw, dh));
    Turned& t = turned_[key];
    t.group = group;
    t.canvas = currentCanvas_;
    const bool steady = t.asked + 1 >= drawCount_ && t.asked != 0;
    t.asked = drawCount_;
    if (!t.texture) {
        // Made once the same size is drawn on two frames running: a piece that grows or shrinks never is.
        const size_t bytes = size_t(dw) * dh * 4;
        if (!steady) return;
        DropStaleCopies(group);
        if (turnedBytes_ + bytes > kMaxTurnedBytes) return;
        SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, dw, dh);
        if (!tex) return;
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, tex) != 0) {
            SDL_DestroyTexture(tex);
            return;
        }
        // Stretched as a plain copy, then blended as it is: the same pixels as stretching and blending in
        // one go, which stretches into a fresh picture of its own every time.
        {
            const PlainCopyOf plain(c.texture);
            SDL_RenderCopy(renderer_, c.texture, c.hasSrc ? &c.src : nullptr, nullptr);
            SDL_RenderFlush(renderer_);
            SDL_SetTextureBlendMode(tex, plain.mode());
        }
        SDL_SetRenderTarget(renderer_, target);
        t.texture = tex;
        t.bytes = bytes;
        turnedBytes_ += bytes;
        ++copiesMade_;
    }
    // Noted as the stretched draw it stands for.
    c.texture = t.texture;
    c.hasSrc = false;
}

void Renderer::DropStaleCopies(uint64_t group) {
    for (auto& [key, t] : turned_)
        if (t.group == group && t.texture && t.asked + 1 < drawCount_) {
            SDL_DestroyTexture(t.texture);
            t.texture = nullptr;
            turnedBytes_ -= t.bytes;
            t.bytes = 0;
        }
}

void Renderer::UseTurnedPicture(Command& c, uint64_t content, const SDL_Rect* src) {
    if (c.box.w <= 0 || c.box.h <= 0) return;
    // The turned picture depends on where the picture falls within a pixel, not on the whole pixels.
    const float fx = c.dst.x - std::floor(c.dst.x), fy = c.dst.y - std::floor(c.dst.y);
    uint64_t group = Mix(Mix(content, reinterpret_cast<uintptr_t>(c.texture)), static_cast<uint64_t>(c.flip));
    if (src) group = MixRect(group, *src);
    uint64_t key =
        Mix(Mix(Mix(Mix(Mix(group, Bits(c.angle)), Bits(c.dst.w)), Bits(c.dst.h)), Bits(fx)), Bits(fy));
    key = Mix(key, Pair(c.box.w, c.box.h));
    Turned& t = turned_[key];
    t.group = group;
    t.canvas = currentCanvas_;
    const bool steady = t.asked + 1 >= drawCount_ && t.asked != 0;
    t.asked = drawCount_;
    if (!t.texture) {
        // Made once the same turn is drawn on two frames running: pieces that spin never are.
        if (!steady) return;
        DropStaleCopies(group);
        if (turnedBytes_ + size_t(c.box.w) * c.box.h * 4 > kMaxTurnedBytes) return;
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             c.box.w, c.box.h);
        if (!tex) return;
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, tex) != 0) {
            SDL_DestroyTexture(tex);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Turned without blending onto a clear picture, then blended as it is: the same pixels as
        // turning and blending in one go (with its colour and alpha applied at the copy).
        {
            const PlainCopyOf plain(c.texture);
            const SDL_FRect at{c.dst.x - static_cast<float>(c.box.x), c.dst.y - static_cast<float>(c.box.y),
                               c.dst.w, c.dst.h};
            SDL_RenderCopyExF(renderer_, c.texture, c.hasSrc ? &c.src : nullptr, &at, c.angle, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
            SDL_RenderFlush(renderer_);
        }
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        t.texture = tex;
        t.bytes = size_t(c.box.w) * c.box.h * 4;
        turnedBytes_ += t.bytes;
        ++copiesMade_;
    }
    // Noted as the turned draw it stands for (the same pixels), drawn as a plain copy.
    c.texture = t.texture;
    c.hasSrc = false;
    c.dst = {static_cast<float>(c.box.x), static_cast<float>(c.box.y), static_cast<float>(c.box.w),
             static_cast<float>(c.box.h)};
    c.angle = 0;
    c.flip = 0;
}

void Renderer::RadialFill(uint64_t content, SDL_Texture* tex, int texW, int texH, const Affine2& m, Rect r,
                          float amount, int origin, Color tint, bool premultiplied) {
    if (!tex || amount <= 0) return;
    // Angles clockwise from the top of the rectangle, on a square normalised to [-1, 1].
    const float start = static_cast<float>(((origin % 4) + 4) % 4) * 90.f;
    const float end = start + 360.f * amount;
    auto onSquare = [](float deg) {
        const float rad = deg * kPi / 180.f;
        const Vec2 d{std::sin(rad), std::cos(rad)};
        const float k = std::max(std::fabs(d.x), std::fabs(d.y));
        return d / k;
    };
    std::vector<Vec2> rim{onSquare(start)};
    for (int k = 0; k < 9; ++k) {
        const float corner = 45.f + 90.f * k;
        if (corner > start && corner < end) rim.push_back(onSquare(corner));
    }
    rim.push_back(onSquare(end));

    const float a = Clamp01(tint.a);
    const SDL_Color col =
        premultiplied ? SDL_Color{ToByte(tint.r * a), ToByte(tint.g * a), ToByte(tint.b * a), ToByte(a)}
                      : SDL_Color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(a)};
    (void)texW;
    (void)texH;
    auto vertex = [&](Vec2 n) {
        const Vec2 local{r.x + (n.x + 1) / 2 * r.width, r.y + (n.y + 1) / 2 * r.height};
        const Vec2 s = m.Apply(local);
        return SDL_Vertex{{s.x, s.y}, col, {(n.x + 1) / 2, (1 - n.y) / 2}};
    };
    std::vector<SDL_Vertex> verts;
    const SDL_Vertex centre = vertex({0, 0});
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        verts.push_back(centre);
        verts.push_back(vertex(rim[i]));
        verts.push_back(vertex(rim[i + 1]));
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    {
        float bx0 = verts[0].position.x, bx1 = bx0, by0 = verts[0].position.y, by1 = by0;
        uint64_t h = Mix(content, (uint64_t{col.r} << 24) | (col.g << 16) | (col.b << 8) | col.a);
        for (const SDL_Vertex& vx : verts) {
            bx0 = std::min(bx0, vx.position.x), bx1 = std::max(bx1, vx.position.x);
            by0 = std::min(by0, vx.position.y), by1 = std::max(by1, vx.position.y);
            h = Mix(Mix(h, Bits(vx.position.x)), Bits(vx.position.y));
        }
        Command& c = NoteTextured(h, tex, nullptr, bx0, by0, bx1, by1, 0);
        c.kind = Command::Kind::Geometry;
        c.first = static_cast<uint32_t>(vertices_.size());
        c.count = static_cast<uint32_t>(verts.size());
        vertices_.insert(vertices_.end(), verts.begin(), verts.end());
    }
}

void Renderer::DrawImage(const Image& image, const Affine2& m, float alpha) {
    Color tint = image.color() * image.stateTint();
    // An alpha past 1 (a popup's shade in the overshoot of its pop-in) is opaque, no more: the fade
    // groups above still set how much shows.
    tint.a = Clamp01(tint.a) * alpha;
    if (tint.a <= 0.f) return;
    Rect r = image.transform().LocalRect();
    if (r.width == 0 || r.height == 0) return;
    const SpritePtr& sprite = image.sprite();
    SpriteTexture* st = sprite ? TextureFor(sprite) : nullptr;
    if (st && st->canvas != currentCanvas_) st->canvasBefore = std::exchange(st->canvas, currentCanvas_);
    const bool flat = !st;  // no sprite, or one without pixels: a flat rectangle of the colour
    SDL_Texture* tex = white_;
    if (!tex && flat) return;
    const bool opaque = st && st->opaque && tint.a >= 1.f;
    const uint64_t content = flat ? kFlatContent : sprite->Id();
    const int texW = flat ? 1 : sprite->PixelWidth();
    const int texH = flat ? 1 : sprite->PixelHeight();
    if (!flat && image.preserveAspect && image.type != ImageType::Sliced)
        r = FitAspect(r, static_cast<float>(texW) / texH);
    // A picture of one colour (a tint, a white block) stretched over a rectangle shows that colour
    // everywhere: a fill, where stretching and blending the picture costs milliseconds on a big screen.
    if (st && st->uniform && (image.type == ImageType::Simple || image.type == ImageType::Sliced)) {
        const uint32_t u = st->uniformRgb;
        const Color own{((u >> 16) & 255) / 255.f, ((u >> 8) & 255) / 255.f, (u & 255) / 255.f, 1.f};
        FlatRect(m, r, Color(tint.r * own.r, tint.g * own.g, tint.b * own.b, tint.a));
        return;
    }
    if (st && st->tileable && keepsFrame_ && !keepWhole_ && !notingGroupRest_ &&
        image.type == ImageType::Simple) {
        // Upright, not mirrored and at its own size on whole pixels (as Quad would place it): drawn as
        // tiles, which copy the same pixels to the same places.
        const Vec2 p00 = m.Apply({r.x, r.y}), p10 = m.Apply({r.x + r.width, r.y});
        const Vec2 p01 = m.Apply({r.x, r.y + r.height});
        const Vec2 u = p10 - p00, v = p00 - p01;
        const float eps = 1e-4f * (std::fabs(u.x) + std::fabs(u.y) + std::fabs(v.x) + std::fabs(v.y));
        if (std::fabs(u.y) <= eps && std::fabs(v.x) <= eps && u.x > 0 && v.y > 0) {
            const float x0 = std::round(p00.x), x1 = std::round(p10.x);
            const float y0 = std::round(p01.y), y1 = std::round(p00.y);
            if (x1 - x0 == static_cast<float>(texW) && y1 - y0 == static_cast<float>(texH) &&
                std::fabs(x0) < 1e6f && std::fabs(y0) < 1e6f) {
                NoteTiles(*st, content, static_cast<int>(x0), static_cast<int>(y0), tint);
                return;
            }
        }
    }
    // Drawn at its own size and upright: a baked colour gives exactly the pixels modulation would.
    const bool oneToOne = opaque && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f &&
                          std::lround(std::fabs(m.a * r.width)) == texW &&
                          std::lround(std::fabs(m.d * r.height)) == texH;
    bool baked = false;
    if (opaque && keepsFrame_ && !notingGroupRest_ && image.type == ImageType::Simple && oneToOne) {
        const uint32_t rgb = (uint32_t{ToByte(tint.r)} << 16) | (ToByte(tint.g) << 8) | ToByte(tint.b);
        if (rgb != 0xFFFFFFu)
            if (SDL_Texture* t = TintedTexture(*st, *sprite, rgb)) {
                tex = t;
                baked = true;
                // Noted as the modulated draw it replaces: the same pixels, so no damage.
                hashTint_ = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), 255};
                tint = Color::White();
            }
    }
    // A panel whose centre rows are each one opaque colour is drawn, untinted and upright, with that
    // centre stretched from a column of those rows; a big one also from its kept border, so that its whole
    // picture, which may have been let go of, is not needed.
    // (Screen rows run down: a picture the right way up has its map's y axis pointing up the rows.)
    Column* column = nullptr;
    if (image.type == ImageType::Sliced && !flat && !baked && ToByte(tint.r) == 255 &&
        ToByte(tint.g) == 255 && ToByte(tint.b) == 255 && ToByte(tint.a) == 255 && std::fabs(m.b) < 1e-6f &&
        std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0)
        if (auto it = columns_.find(sprite->Id()); it != columns_.end()) {
            const SpriteBorder& b = sprite->Border();
            Column& c = it->second;
            if (c.left == std::lround(b.left) && c.right == std::lround(b.right) &&
                c.top == std::lround(b.top) && c.rows == texH - c.top - std::lround(b.bottom))
                column = &c;
        }
    const bool fromRing = column && column->ring;
    if (!flat && !baked && !fromRing && !(tex = PlainTexture(*st, *sprite))) return;
    if (fromRing) {
        for (SDL_Texture* t : {column->strips, column->sides})
            if (t) SetTint(t, tint, premultiplied_);
    } else {
        SetTint(tex, tint, premultiplied_);
    }

    if (image.type == ImageType::Sliced && !flat && !sprite->Border().IsZero()) {
        const SpriteBorder& b = sprite->Border();
        const float unitsPerPixel = 1.f / std::max(1e-6f, sprite->PixelScale());
        float L = b.left * unitsPerPixel, R = b.right * unitsPerPixel;
        float B = b.bottom * unitsPerPixel, T = b.top * unitsPerPixel;
        // A rectangle smaller than its corners squeezes them instead of overlapping them.
        if (L + R > std::fabs(r.width)) {
            const float k = std::fabs(r.width) / (L + R);
            L *= k, R *= k;
        }
        if (B + T > std::fabs(r.height)) {
            const float k = std::fabs(r.height) / (B + T);
            B *= k, T *= k;
        }
        const float xs[4] = {r.x, r.x + L, r.x + r.width - R, r.x + r.width};
        const float ys[4] = {r.y, r.y + B, r.y + r.height - T, r.y + r.height};
        const int bl = static_cast<int>(std::lround(b.left)), br = static_cast<int>(std::lround(b.right));
        const int bb = static_cast<int>(std::lround(b.bottom)), bt = static_cast<int>(std::lround(b.top));
        const int us[4] = {0, bl, texW - br, texW};
        const int vs[4] = {texH, texH - bb, bt, 0};  // texture rows of the local y edges (rows run down)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                SDL_Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
                if (src.w <= 0 || src.h <= 0) continue;
                const Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                if (column && i == 1 && j == 1) {
                    // Stretched without blending: the same pixels as the centre stretched.
                    const float y0 = std::round(m.Apply({part.x, part.y}).y);
                    const float y1 = std::round(m.Apply({part.x, part.y + part.height}).y);
                    const int rows = static_cast<int>(std::fabs(y1 - y0));
                    if (SDL_Texture* t = StretchedColumn(*column, rows)) {
                        const SDL_Rect all{0, 0, kColumnWidth, rows};
                        const size_t before = calls_.size();
                        Quad(Mix(content, src.w), t, &all, m, part, Snap::Edges, true);
                        if (calls_.size() > before) calls_.back().plainRows = true;
                        continue;
                    }
                    if (fromRing && !(tex = PlainTexture(*st, *sprite))) continue;
                    SetTint(tex, tint, premultiplied_);
                    Quad(content, tex, &src, m, part, Snap::Edges);
                    continue;
                }
                if (!fromRing) {
                    Quad(content, tex, &src, m, part, Snap::Edges);
                    continue;
                }
                // The same pixels from the border's own pictures.
                SDL_Texture* from = column->strips;
                if (j == 0) {
                    src.y = bt;  // the bottom rows follow the top ones
                } else if (j == 1) {
                    from = column->sides;
                    src.x = i == 0 ? 0 : bl;
                    src.y -= bt;
                }
                Quad(Mix(content, 0x51DE5ull), from, &src, m, part, Snap::Edges);
            }
        return;
    }

    if (image.type == ImageType::Filled && image.fillAmount() < 1.f) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        if (image.fillMethod == FillMethod::Radial360) {
            RadialFill(content, tex, texW, texH, m, r, f, image.fillOrigin, tint, premultiplied_);
            return;
        }
        Rect part = r;
        SDL_Rect src{0, 0, texW, texH};
        if (image.fillMethod == FillMethod::Horizontal) {
            part.width = r.width * f;
            const int sw = std::max(1, static_cast<int>(std::lround(texW * f)));
            if (image.fillOrigin == 1) {
                part.x = r.x + r.width - part.width;
                src.x = texW - sw;
            }
            if (!flat) src.w = sw;
        } else {
            part.height = r.height * f;
            const int sh = std::max(1, static_cast<int>(std::lround(texH * f)));
            if (image.fillOrigin == 1) {
                part.y = r.y + r.height - part.height;  // from the top: the top rows of the texture
            } else {
                src.y = texH - sh;  // from the bottom: the bottom rows
            }
            if (!flat) src.h = sh;
            if (flat) src.y = 0;
        }
        Quad(content, tex, &src, m, part, Snap::Edges);
        return;
    }
    if (flat) {
        FlatRect(m, r, tint);
        return;
    }
    const size_t before = calls_.size();
    Quad(content, tex, nullptr, m, r, Snap::Edges, opaque);
    if (baked) hashTint_.reset();
    // At its own size and upright, its opaque part hides what lies under it.
    if (calls_.size() == before + 1 && st->hole.w > 0) {
        Command& c = calls_.back();
        if (c.kind == Command::Kind::Copy && c.angle == 0)
            c.clear = ClearOf(st->hole, texW, texH, c.dst, c.flip);
    }
    if (calls_.size() == before + 1 && !opaque && st->inner.w > 0) {
        Command& c = calls_.back();
        if (c.kind == Command::Kind::Copy && c.angle == 0 && c.flip == 0 && c.color.a == 255 && !c.hasSrc &&
            c.texture == tex && c.dst.w == static_cast<float>(texW) && c.dst.h == static_cast<float>(texH))
            c.cover = {static_cast<int>(c.dst.x) + st->inner.x, static_cast<int>(c.dst.y) + st->inner.y,
                       st->inner.w, st->inner.h};
    }
}

void Renderer::NoteTiles(SpriteTexture& st, uint64_t content, int x0, int y0, Color tint) {
    const SpritePtr sprite = st.sprite.lock();
    if (!sprite) return;
    const int w = sprite->PixelWidth(), h = sprite->PixelHeight(), side = st.tileSide;
    if (st.tiles.empty()) st.tiles.resize(static_cast<size_t>(st.tileCols) * st.tileRows);
    const float a = Clamp01(tint.a);
    const SDL_Color asked{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(a)};
    const bool opaque = st.opaque && asked.a == 255;
    const uint32_t rgb = (uint32_t{asked.r} << 16) | (asked.g << 8) | asked.b;
    // As with the whole picture: the colour is baked in once it is asked for on two frames running.
    bool bake = false;
    if (opaque && rgb != 0xFFFFFFu) {
        bake = st.askedRgb == rgb && st.askedFrame + 1 >= drawCount_;
        st.askedRgb = rgb;
        st.askedFrame = drawCount_;
    }
    const SDL_Color color =
        bake             ? SDL_Color{255, 255, 255, 255}
        : premultiplied_ ? SDL_Color{ToByte(tint.r * a), ToByte(tint.g * a), ToByte(tint.b * a), asked.a}
                         : asked;
    const auto blend = opaque           ? SDL_BLENDMODE_NONE
                       : premultiplied_ ? static_cast<SDL_BlendMode>(premultipliedMode_)
                                        : SDL_BLENDMODE_BLEND;
    // Hashed by the colour asked for: baked or modulated, the pixels are the same.
    const uint64_t base = Mix(Mix(Mix(content, (uint64_t{asked.r} << 24) | (uint64_t{asked.g} << 16) |
                                                   (uint64_t{asked.b} << 8) | asked.a),
                                  static_cast<uint64_t>(blend)),
                              0x711E5ull);
    const SDL_Rect inner{x0 + st.inner.x, y0 + st.inner.y, st.inner.w, st.inner.h};
    const SDL_Rect hole{x0 + st.hole.x, y0 + st.hole.y, st.hole.w, st.hole.h};
    const size_t first = calls_.size();
    for (int ty = 0; ty < st.tileRows; ++ty)
        for (int tx = 0; tx < st.tileCols; ++tx) {
            const SDL_Rect dst{x0 + tx * side, y0 + ty * side, std::min(side, w - tx * side),
                               std::min(side, h - ty * side)};
            if (dst.x >= frameWidth_ || dst.y >= frameHeight_ || dst.x + dst.w <= 0 || dst.y + dst.h <= 0)
                continue;
            // A tile of wholly clear pixels draws nothing.
            SDL_Rect clear{};
            if (SDL_IntersectRect(&hole, &dst, &clear) && clear.w == dst.w && clear.h == dst.h) continue;
            const auto index = static_cast<uint32_t>(ty * st.tileCols + tx);
            Command& c =
                Note(MixRect(Mix(base, index), dst), static_cast<float>(dst.x), static_cast<float>(dst.y),
                     static_cast<float>(dst.x + dst.w), static_cast<float>(dst.y + dst.h));
            c.kind = Command::Kind::Copy;
            c.tileOf = sprite->Id();
            c.tileIndex = index;
            c.tileRgb = rgb;
            c.tileTinted = bake;
            c.color = color;
            c.blend = blend;
            c.dst = {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                     static_cast<float>(dst.h)};
            if (asked.a == 255 && inner.w > 0) SDL_IntersectRect(&inner, &dst, &c.cover);
            c.clear = clear;
        }
    // The tiles together hide the whole opaque part of the picture from what was drawn before them.
    if (calls_.size() > first && asked.a == 255 && inner.w > 0) calls_[first].cover = inner;
}

SDL_Texture* Renderer::PlainTile(SpriteTexture& st, const Sprite& sprite, size_t index) {
    SpriteTexture::Tile& t = st.tiles[index];
    if (!t.plain) {
        const bool again = !sprite.IsDrawn();
        const std::shared_ptr<const Bitmap> pixels = sprite.BitmapPtr();  // drawn again if let go of
        const Bitmap& bm = *pixels;
        // Drawn again for one tile: every tile this frame shows is made from the same drawing, so that a
        // picture uncovered bit by bit is not drawn again for each bit.
        if (again)
            for (size_t k = 0; k < st.tiles.size(); ++k)
                if (k != index && !st.tiles[k].plain && st.tiles[k].visible == drawCount_)
                    PlainTile(st, sprite, k);
        const int w = sprite.PixelWidth(), side = st.tileSide;
        if (bm.width != w || bm.height != sprite.PixelHeight() ||
            bm.pixels.size() < static_cast<size_t>(bm.width) * bm.height)
            return nullptr;
        if (std::none_of(heldPixels_.begin(), heldPixels_.end(),
                         [&](const SpritePtr& p) { return p.get() == &sprite; }))
            if (SpritePtr held = st.sprite.lock()) heldPixels_.push_back(std::move(held));
        const int x0 = static_cast<int>(index % static_cast<size_t>(st.tileCols)) * side;
        const int y0 = static_cast<int>(index / static_cast<size_t>(st.tileCols)) * side;
        Bitmap part(std::min(side, w - x0), std::min(side, bm.height - y0));
        for (int y = 0; y < part.height; ++y)
            std::copy_n(&bm.pixels[static_cast<size_t>(y0 + y) * w + x0], part.width,
                        &part.pixels[static_cast<size_t>(y) * part.width]);
        t.plain = Upload(part, st.opaque);
        if (!t.plain) return nullptr;
    }
    t.plainUsed = drawCount_;
    return t.plain;
}

SDL_Texture* Renderer::TileTexture(const Command& c) {
    const auto it = sprites_.find(c.tileOf);
    if (it == sprites_.end() || c.tileIndex >= it->second.tiles.size()) return nullptr;
    SpriteTexture& st = it->second;
    const SpritePtr sprite = st.sprite.lock();
    if (!sprite) return nullptr;
    SpriteTexture::Tile& t = st.tiles[c.tileIndex];
    if (!c.tileTinted) return PlainTile(st, *sprite, c.tileIndex);
    if (t.tinted && t.tintedRgb == c.tileRgb) {
        t.tintedUsed = drawCount_;
        return t.tinted;
    }
    SDL_Texture* plain = PlainTile(st, *sprite, c.tileIndex);
    int w = 0, h = 0;
    if (!plain || SDL_QueryTexture(plain, nullptr, nullptr, &w, &h) != 0) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return nullptr;
    // Made as the whole picture's baked copy is, by the renderer's own modulated copy. The clip of the
    // target being drawn is put back after (switching targets drops a texture target's).
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_SetRenderTarget(renderer_, tex) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    {
        const PlainCopyOf copy(plain);
        SDL_SetTextureColorMod(plain, (c.tileRgb >> 16) & 255, (c.tileRgb >> 8) & 255, c.tileRgb & 255);
        SDL_RenderCopy(renderer_, plain, nullptr, nullptr);
        SDL_RenderFlush(renderer_);
        SDL_SetTextureBlendMode(tex, copy.mode());
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    if (t.tinted) SDL_DestroyTexture(t.tinted);
    t.tinted = tex;
    t.tintedRgb = c.tileRgb;
    t.tintedUsed = drawCount_;
    return tex;
}

void Renderer::DropHidden() {
    if (keepWhole_ || calls_.size() < 2) return;
    const SDL_Rect screen{0, 0, frameWidth_, frameHeight_};
    std::vector<SDL_Rect> covers;  // of the calls after the one looked at
    std::vector<uint8_t> hidden(calls_.size(), 0);
    bool any = false;
    for (size_t i = calls_.size(); i-- > 0;) {
        const Command& c = calls_[i];
        SDL_Rect box{};
        // What lies under a see-through layer over the whole screen (a popup's shade) is kept whole: it
        // is the picture under the shade, drawn once whatever opens over the shade.
        if (c.cover.w == 0 && c.box.x <= 0 && c.box.y <= 0 && c.box.x + c.box.w >= frameWidth_ &&
            c.box.y + c.box.h >= frameHeight_) {
            covers.clear();
            continue;
        }
        if (SDL_IntersectRect(&c.box, &screen, &box) &&
            std::any_of(covers.begin(), covers.end(), [&box](const SDL_Rect& k) {
                return box.x >= k.x && box.y >= k.y && box.x + box.w <= k.x + k.w &&
                       box.y + box.h <= k.y + k.h;
            })) {
            hidden[i] = 1;
            any = true;
        } else if (c.cover.w >= 16 && c.cover.h >= 16) {
            covers.push_back(c.cover);
        }
    }
    if (!any) return;
    size_t out = 0;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!hidden[i]) calls_[out++] = calls_[i];
    calls_.resize(out);
}

bool Renderer::FlatRect(const Affine2& m, Rect r, Color tint) {
    const Vec2 p00 = m.Apply({r.x, r.y});
    const Vec2 p11 = m.Apply({r.x + r.width, r.y + r.height});
    if (std::fabs(m.b) > 1e-6f * std::fabs(m.a) || std::fabs(m.c) > 1e-6f * std::fabs(m.d)) {
        // Turned: two triangles put the corners exactly where the element is hit.
        const SDL_Color col{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
        const Vec2 p10 = m.Apply({r.x + r.width, r.y});
        const Vec2 p01 = m.Apply({r.x, r.y + r.height});
        const SDL_Vertex v[4] = {{{p00.x, p00.y}, col, {0, 0}},
                                 {{p10.x, p10.y}, col, {0, 0}},
                                 {{p11.x, p11.y}, col, {0, 0}},
                                 {{p01.x, p01.y}, col, {0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        uint64_t h = Mix(kFlatContent, (uint64_t{col.r} << 24) | (col.g << 16) | (col.b << 8) | col.a);
        for (const SDL_Vertex& vx : v) h = Mix(Mix(h, Bits(vx.position.x)), Bits(vx.position.y));
        Command& c = Note(h, std::min({p00.x, p10.x, p11.x, p01.x}), std::min({p00.y, p10.y, p11.y, p01.y}),
                          std::max({p00.x, p10.x, p11.x, p01.x}), std::max({p00.y, p10.y, p11.y, p01.y}));
        c.kind = Command::Kind::Geometry;
        c.first = static_cast<uint32_t>(vertices_.size());
        c.count = 4;
        c.firstIndex = static_cast<uint32_t>(indices_.size());
        c.indexCount = 6;
        vertices_.insert(vertices_.end(), v, v + 4);
        indices_.insert(indices_.end(), idx, idx + 6);
        return true;
    }
    // An upright flat rectangle is a plain fill, far cheaper than stretching a pixel over it.
    const float x0 = std::round(std::min(p00.x, p11.x)), x1 = std::round(std::max(p00.x, p11.x));
    const float y0 = std::round(std::min(p00.y, p11.y)), y1 = std::round(std::max(p00.y, p11.y));
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    Command& c =
        Note(Mix(Mix(Mix(Mix(Mix(kFlatContent, (uint64_t{ToByte(tint.r)} << 24) | (ToByte(tint.g) << 16) |
                                                   (ToByte(tint.b) << 8) | ToByte(tint.a)),
                             Bits(x0)),
                         Bits(y0)),
                     Bits(x1)),
                 Bits(y1)),
             x0, y0, x1, y1);
    c.blend = tint.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.color = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    c.dst = dst;
    if (c.blend == SDL_BLENDMODE_NONE)
        c.cover = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                   static_cast<int>(y1 - y0)};
    return true;
}

const TextLayout& Renderer::Layout(const Text& text, int pixelSize, int minPixelSize, float width,
                                   float height, const std::string* line) {
    const std::string& shown = line ? *line : text.text();
    std::string key = shown;
    key += '\0';
    key += std::to_string(pixelSize) + ',' + std::to_string(minPixelSize) + ',' + std::to_string(text.bold) +
           ',' + std::to_string(static_cast<int>(text.overflow)) + ',' + std::to_string(std::lround(width)) +
           ',' + std::to_string(std::lround(height));
    auto it = layouts_.find(key);
    if (it == layouts_.end())
        it = layouts_
                 .emplace(std::move(key), LayoutText(texts_, shown, pixelSize, text.bold, text.overflow,
                                                     minPixelSize, width, height))
                 .first;
    return it->second;
}

void Renderer::DrawText(const Text& text, const Affine2& m, float alpha, float ppu) {
    if (text.text().empty() || ppu <= 0) return;
    Color tint = text.color() * text.stateTint();
    tint.a = Clamp01(tint.a) * alpha;  // as for images
    if (tint.a <= 0.f) return;
    const Rect r = text.transform().LocalRect();
    const TextSize size = SizeOf(text, ppu);
    const float boxW = size.boxW, boxH = size.boxH;
    const TextLayout& lay = Layout(text, size.px, size.minPx, boxW, boxH);
    if (lay.lines.empty()) return;
    const int outline = size.outline;

    const float block =
        static_cast<float>(lay.lineSkip * (static_cast<int>(lay.lines.size()) - 1) + lay.lineHeight);
    float top = 0;  // pixels below the rectangle's top edge
    switch (text.alignment) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            top = (boxH - block) / 2;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            top = boxH - block;
            break;
        default:
            break;
    }
    const int column = static_cast<int>(text.alignment) % 3;  // 0 left, 1 centre, 2 right
    const float inv = 1.f / ppu;

    // Local rectangle of a texture whose top-left corner sits `x`, `y` pixels into the text's box.
    auto place = [&](float x, float y, int w, int h) {
        return Rect{r.x + x * inv, r.y + r.height - (y + h) * inv, w * inv, h * inv};
    };
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const TextTexture* fill = texts_.Get(lay.lines[i], lay.pixelSize, text.bold, 0);
        if (!fill) continue;
        const uint64_t content = kTextContent | Mix(Mix(HashText(lay.lines[i]), lay.pixelSize), text.bold);
        const float y = top + static_cast<float>(lay.lineSkip * static_cast<int>(i));
        const float x = column == 0 ? 0.f : column == 1 ? (boxW - fill->width) / 2 : boxW - fill->width;
        if (text.shadow) {
            const float d = std::max(1.f, std::round(lay.pixelSize * 0.05f));
            const struct { float dx, dy, a; } taps[3] = {{d, d, 0.30f}, {d + 1, d, 0.15f}, {d, d + 1, 0.15f}};
            for (auto& t : taps) {
                SetTint(fill->texture, Color(0, 0, 0, tint.a * t.a), false);
                Quad(content, fill->texture, nullptr, m, place(x + t.dx, y + t.dy, fill->width, fill->height),
                     Snap::Size);
            }
        }
        if (outline > 0) {
            if (const TextTexture* ring = texts_.Get(lay.lines[i], lay.pixelSize, text.bold, outline)) {
                Color oc = text.outlineColor;
                oc.a *= tint.a;
                SetTint(ring->texture, oc, false);
                Quad(Mix(content, outline), ring->texture, nullptr, m,
                     place(x - outline, y - outline, ring->width, ring->height), Snap::Size);
            }
        }
        SetTint(fill->texture, tint, false);
        Quad(content, fill->texture, nullptr, m, place(x, y, fill->width, fill->height), Snap::Size);
    }
}

}  // namespace engine::sdl
