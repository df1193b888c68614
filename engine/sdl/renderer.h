#pragma once
// Draws what the engine shows onto an SDL renderer (a window's or an offscreen surface's): camera
// backgrounds, then every visible canvas in drawing order, each in hierarchy order.
//
// Elements are placed with the same maps the engine uses for hit testing (the canvas's world <-> screen
// map and the object's world matrix), so a tap lands where the element is seen.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/text_layout.h"
#include "engine/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {
class Engine;
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace engine::sdl {

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the renderer's target (not presented). Under a canvas that blurs what is
    // behind it, the blurred picture made for it is copied instead of drawing the layers below again.
    void Draw(Engine& engine);

    TextCache& texts() { return texts_; }
    // Sprite textures held now; those of sprites nobody holds any more are dropped at the next Draw.
    size_t SpriteTextureCount() const { return sprites_.size(); }
    // True when textures blend as premultiplied colour; false on renderers without custom blend modes,
    // where bitmaps are converted to straight alpha on upload.
    bool Premultiplied() const { return premultiplied_; }
    // How many blurred pictures have been made since this renderer was created.
    uint64_t BlurPicturesMade() const { return blursMade_; }
    // True while a blurred picture is held (a blurring canvas was drawn in the last frame).
    bool HoldsBlurPicture() const { return blur_.texture != nullptr; }

private:
    struct SpriteTexture {
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully covered: may be copied without blending
    };
    enum class Snap { Edges, Size };

    void DrawTree(GameObject& obj, const Canvas& canvas, const Affine2& screenFromLocal, float alpha,
                  bool isRoot);
    void DrawImage(const Image& image, const Affine2& m, float alpha);
    void DrawText(const Text& text, const Affine2& m, float alpha, float pixelsPerUnit);
    const SpriteTexture* TextureFor(const SpritePtr& sprite);
    void SetTint(SDL_Texture* tex, Color c, bool premultiplied);
    // Draws `src` (null: the whole texture) of a texture over the local rectangle `r` mapped by `m`.
    // `opaque`: the texture and its tint cover every pixel, so an upright copy needs no blending.
    void Quad(SDL_Texture* tex, const SDL_Rect* src, const Affine2& m, Rect r, Snap snap,
              bool opaque = false);
    // Fills an upright rectangle with a colour; false when the map turns or shears it.
    bool FlatRect(const Affine2& m, Rect r, Color tint);
    void RadialFill(SDL_Texture* tex, int texW, int texH, const Affine2& m, Rect r, float amount, int origin,
                    Color tint, bool premultiplied);
    const TextLayout& Layout(const Text& text, int pixelSize, int minPixelSize, float width, float height);
    void CollectTextures();
    void DrawBackgrounds(Engine& engine);
    void DrawCanvas(Canvas& canvas);
    // Blurs what the target shows now into the held picture.
    void MakeBlurPicture(int width, int height);
    void DropBlurPicture();

    // The blurred picture behind a canvas, with what it was made for.
    struct HeldBlur {
        SDL_Texture* texture = nullptr;
        uint64_t canvas = 0;  // the canvas's serial
        uint64_t epoch = 0;
        int width = 0, height = 0;
    };

    SDL_Renderer* renderer_;
    TextCache texts_;
    SDL_Texture* white_ = nullptr;  // one premultiplied white pixel: the flat rectangles
    bool premultiplied_ = true;
    int premultipliedMode_ = 0;
    std::unordered_map<uint64_t, SpriteTexture> sprites_;
    std::unordered_map<std::string, TextLayout> layouts_;
    HeldBlur blur_;
    uint64_t blursMade_ = 0;
};

}  // namespace engine::sdl
