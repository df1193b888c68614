#pragma once
// Pixels and sprites. Every picture of the game is drawn by our own code into a Bitmap; a Sprite names a
// bitmap and tells how large it is meant to appear.

#include <cstdint>
#include <memory>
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

    const std::string& Name() const { return name_; }
    const Bitmap& Pixels() const { return *bitmap_; }
    const std::shared_ptr<const Bitmap>& BitmapPtr() const { return bitmap_; }
    Vec2 Size() const { return size_; }
    float PixelScale() const { return pixelScale_; }
    const SpriteBorder& Border() const { return border_; }
    // Unique for the life of the process: renderers key their texture caches on it.
    uint64_t Id() const { return id_; }

private:
    std::string name_;
    std::shared_ptr<const Bitmap> bitmap_;
    float pixelScale_;
    Vec2 size_;
    SpriteBorder border_;
    uint64_t id_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
