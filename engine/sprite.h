#pragma once
// Pixels and sprites. Every picture of the game is drawn by our own code into a Bitmap; a Sprite names a
// bitmap and tells how large it is meant to appear.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// 32-bit pixels in cairo's native layout: 0xAARRGGBB in native byte order, colour premultiplied by alpha.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, rows top to bottom
    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0u) {}
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Nine-slice borders in bitmap pixels; all zero means the sprite stretches as a whole.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
    // `size` is the sprite's natural size in canvas units; `pixelScale` the bitmap pixels per canvas unit.
    Sprite(std::string name, std::shared_ptr<const Bitmap> bitmap, float pixelScale,
           SpriteBorder border = {});
    // A sprite of a `width` x `height` bitmap that `draw` makes the first time anything asks for the
    // pixels (from any thread; a second caller waits for the first): a run that shows nothing never
    // draws it. `draw` must return a bitmap of that size.
    Sprite(std::string name, int width, int height, float pixelScale, SpriteBorder border,
           std::function<std::shared_ptr<const Bitmap>()> draw);

    const std::string& Name() const { return name_; }
    // The pixels, drawn first if need be. The reference holds until ReleasePixels.
    const Bitmap& Pixels() const { return *BitmapPtr(); }
    std::shared_ptr<const Bitmap> BitmapPtr() const;
    // The bitmap's size, known without drawing it.
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }
    // True while the pixels exist (always for a sprite made from a bitmap).
    bool IsDrawn() const;
    // A sprite that can draw itself again lets go of its pixels (a renderer that has made its texture
    // does not need them); the next Pixels call draws them anew. Does nothing for one made from a bitmap.
    void ReleasePixels() const;
    // True for a sprite that draws its own pixels: they (and a texture made from them) can be let go
    // of and made again identically when asked for.
    bool CanDrawAgain() const { return static_cast<bool>(draw_); }
    // Draws the pixels now unless they have been drawn before: drawing ahead of need does not bring
    // back pixels that were let go of.
    void DrawAhead() const;
    Vec2 Size() const { return size_; }
    float PixelScale() const { return pixelScale_; }
    const SpriteBorder& Border() const { return border_; }
    // Unique for the life of the process: renderers key their texture caches on it.
    uint64_t Id() const { return id_; }

private:
    std::string name_;
    mutable std::mutex mutex_;  // guards bitmap_ for a sprite that draws itself
    mutable std::shared_ptr<const Bitmap> bitmap_;
    mutable bool everDrawn_ = false;
    std::function<std::shared_ptr<const Bitmap>()> draw_;
    int width_ = 0, height_ = 0;
    float pixelScale_;
    Vec2 size_;
    SpriteBorder border_;
    uint64_t id_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
