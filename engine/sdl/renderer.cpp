#include "engine/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl/blur.h"
#include "engine/ui.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); }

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

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), texts_(renderer) {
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
}

Renderer::~Renderer() {
    DropBlurPicture();
    for (auto& [id, st] : sprites_) SDL_DestroyTexture(st.texture);
    if (white_) SDL_DestroyTexture(white_);
}

void Renderer::CollectTextures() {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.sprite.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
}

const Renderer::SpriteTexture* Renderer::TextureFor(const SpritePtr& sprite) {
    if (auto it = sprites_.find(sprite->Id()); it != sprites_.end()) return &it->second;
    const Bitmap& bm = sprite->Pixels();
    if (bm.width <= 0 || bm.height <= 0 || bm.pixels.size() < static_cast<size_t>(bm.width) * bm.height)
        return nullptr;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bm.width, bm.height);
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
    const bool opaque =
        std::all_of(bm.pixels.begin(), bm.pixels.end(), [](uint32_t p) { return (p >> 24) == 255; });
    return &(sprites_[sprite->Id()] = SpriteTexture{sprite, tex, opaque});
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
    CollectTextures();
    texts_.BeginFrame();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::vector<Canvas*> canvases = engine.CanvasesInDrawOrder();
    std::erase_if(canvases, [](Canvas* c) {
        const GameObject& root = c->gameObject();
        const FadeGroup* own = root.GetComponent<FadeGroup>();
        const float alpha = AlphaAbove(root) * (own && own->enabled() ? own->alpha() : 1.f);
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
    if (!blurring) {
        DropBlurPicture();
    } else if (!blur_.texture || blur_.canvas != blurring->Serial() || blur_.epoch != blurring->BlurEpoch() ||
               blur_.width != width || blur_.height != height) {
        DropBlurPicture();
        DrawBackgrounds(engine);
        for (size_t i = 0; i < firstOnTop; ++i) DrawCanvas(*canvases[i]);
        MakeBlurPicture(width, height);
        blur_.canvas = blurring->Serial();
        blur_.epoch = blurring->BlurEpoch();
    }
    if (blurring && blur_.texture) {
        // Opaque and the size of the target: a plain copy covers whatever was there.
        SDL_RenderCopy(renderer_, blur_.texture, nullptr, nullptr);
    } else {
        DrawBackgrounds(engine);
        for (size_t i = 0; i < firstOnTop; ++i) DrawCanvas(*canvases[i]);
    }
    for (size_t i = firstOnTop; i < canvases.size(); ++i) DrawCanvas(*canvases[i]);
    if (layouts_.size() > 4096) layouts_.clear();
}

void Renderer::DrawBackgrounds(Engine& engine) {
    bool cleared = false;
    for (Camera* cam : engine.CamerasInDepthOrder()) {
        if (!cam->isActiveAndEnabled()) continue;
        const Color c = cam->backgroundColor;
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), cleared ? ToByte(c.a) : 255);
        if (!cleared) {
            SDL_RenderClear(renderer_);
            cleared = true;
        } else {
            SDL_RenderFillRect(renderer_, nullptr);
        }
    }
    if (!cleared) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
}

void Renderer::DrawCanvas(Canvas& canvas) {
    GameObject& root = canvas.gameObject();
    const Affine2 m = ScreenFromWorld(canvas) * root.transform().WorldMatrix();
    DrawTree(root, canvas, m, AlphaAbove(root), true);
}

void Renderer::MakeBlurPicture(int width, int height) {
    if (width <= 0 || height <= 0) return;
    std::vector<uint32_t> shown(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), width * 4) != 0)
        return;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!tex) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(tex);
        return;
    }
    BlurPicture(shown.data(), width, width, height, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(tex);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    blur_.texture = tex;
    blur_.width = width;
    blur_.height = height;
    ++blursMade_;
}

void Renderer::DropBlurPicture() {
    if (blur_.texture) SDL_DestroyTexture(blur_.texture);
    blur_ = {};
}

void Renderer::DrawTree(GameObject& obj, const Canvas& canvas, const Affine2& m, float alpha, bool isRoot) {
    if (!obj.activeInHierarchy() || obj.IsDestroyPending()) return;
    if (auto* g = obj.GetComponent<FadeGroup>(); g && g->enabled()) alpha *= g->alpha();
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
        DrawTree(child, canvas, m * child.transform().LocalMatrix(), alpha, false);
    }
}

void Renderer::Quad(SDL_Texture* tex, const SDL_Rect* src, const Affine2& m, Rect r, Snap snap, bool opaque) {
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
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (opaque) {
            // A plain copy: on the software renderer far cheaper than blending a full-screen picture.
            SDL_GetTextureBlendMode(tex, &mode);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        }
        if (flip == 0)
            SDL_RenderCopyF(renderer_, tex, src, &dst);
        else
            SDL_RenderCopyExF(renderer_, tex, src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        if (opaque) SDL_SetTextureBlendMode(tex, mode);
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
    SDL_RenderCopyExF(renderer_, tex, src, &dst, angle * 180.f / kPi, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Renderer::RadialFill(SDL_Texture* tex, int texW, int texH, const Affine2& m, Rect r, float amount,
                          int origin, Color tint, bool premultiplied) {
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
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void Renderer::DrawImage(const Image& image, const Affine2& m, float alpha) {
    Color tint = image.color() * image.stateTint();
    tint.a *= alpha;
    if (tint.a <= 0.f) return;
    Rect r = image.transform().LocalRect();
    if (r.width == 0 || r.height == 0) return;
    const SpritePtr& sprite = image.sprite();
    const SpriteTexture* st = sprite ? TextureFor(sprite) : nullptr;
    SDL_Texture* tex = st ? st->texture : white_;
    if (!tex) return;
    const bool flat = tex == white_;
    const bool opaque = st && st->opaque && tint.a >= 1.f;
    const int texW = flat ? 1 : sprite->Pixels().width;
    const int texH = flat ? 1 : sprite->Pixels().height;
    if (!flat && image.preserveAspect && image.type != ImageType::Sliced)
        r = FitAspect(r, static_cast<float>(texW) / texH);
    SetTint(tex, tint, premultiplied_);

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
                const SDL_Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
                if (src.w <= 0 || src.h <= 0) continue;
                Quad(tex, &src, m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, Snap::Edges);
            }
        return;
    }

    if (image.type == ImageType::Filled && image.fillAmount() < 1.f) {
        const float f = image.fillAmount();
        if (f <= 0) return;
        if (image.fillMethod == FillMethod::Radial360) {
            RadialFill(tex, texW, texH, m, r, f, image.fillOrigin, tint, premultiplied_);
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
        Quad(tex, &src, m, part, Snap::Edges);
        return;
    }
    if (flat) {
        FlatRect(m, r, tint);
        return;
    }
    Quad(tex, nullptr, m, r, Snap::Edges, opaque);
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
        SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
        return true;
    }
    // An upright flat rectangle is a plain fill, far cheaper than stretching a pixel over it.
    const float x0 = std::round(std::min(p00.x, p11.x)), x1 = std::round(std::max(p00.x, p11.x));
    const float y0 = std::round(std::min(p00.y, p11.y)), y1 = std::round(std::max(p00.y, p11.y));
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawBlendMode(renderer_, tint.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a));
    SDL_RenderFillRectF(renderer_, &dst);
    return true;
}

const TextLayout& Renderer::Layout(const Text& text, int pixelSize, int minPixelSize, float width,
                                   float height) {
    std::string key = text.text();
    key += '\0';
    key += std::to_string(pixelSize) + ',' + std::to_string(minPixelSize) + ',' + std::to_string(text.bold) +
           ',' + std::to_string(static_cast<int>(text.overflow)) + ',' + std::to_string(std::lround(width)) +
           ',' + std::to_string(std::lround(height));
    auto it = layouts_.find(key);
    if (it == layouts_.end())
        it = layouts_
                 .emplace(std::move(key), LayoutText(texts_, text.text(), pixelSize, text.bold, text.overflow,
                                                     minPixelSize, width, height))
                 .first;
    return it->second;
}

void Renderer::DrawText(const Text& text, const Affine2& m, float alpha, float ppu) {
    if (text.text().empty() || ppu <= 0) return;
    Color tint = text.color() * text.stateTint();
    tint.a *= alpha;
    if (tint.a <= 0.f) return;
    const Rect r = text.transform().LocalRect();
    const int px = std::clamp(static_cast<int>(std::lround(text.fontSize() * ppu)), 1, 1024);
    const int minPx = std::clamp(static_cast<int>(std::lround(text.minFontSize * ppu)), 1, px);
    const float boxW = std::fabs(r.width) * ppu, boxH = std::fabs(r.height) * ppu;
    const TextLayout& lay = Layout(text, px, minPx, boxW, boxH);
    if (lay.lines.empty()) return;
    const int outline =
        text.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * ppu))) : 0;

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
        const float y = top + static_cast<float>(lay.lineSkip * static_cast<int>(i));
        const float x = column == 0 ? 0.f : column == 1 ? (boxW - fill->width) / 2 : boxW - fill->width;
        if (text.shadow) {
            const float d = std::max(1.f, std::round(lay.pixelSize * 0.05f));
            const struct { float dx, dy, a; } taps[3] = {{d, d, 0.30f}, {d + 1, d, 0.15f}, {d, d + 1, 0.15f}};
            for (auto& t : taps) {
                SetTint(fill->texture, Color(0, 0, 0, tint.a * t.a), false);
                Quad(fill->texture, nullptr, m, place(x + t.dx, y + t.dy, fill->width, fill->height),
                     Snap::Size);
            }
        }
        if (outline > 0) {
            if (const TextTexture* ring = texts_.Get(lay.lines[i], lay.pixelSize, text.bold, outline)) {
                Color oc = text.outlineColor;
                oc.a *= tint.a;
                SetTint(ring->texture, oc, false);
                Quad(ring->texture, nullptr, m, place(x - outline, y - outline, ring->width, ring->height),
                     Snap::Size);
            }
        }
        SetTint(fill->texture, tint, false);
        Quad(fill->texture, nullptr, m, place(x, y, fill->width, fill->height), Snap::Size);
    }
}

}  // namespace engine::sdl
