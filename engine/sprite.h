#pragma once
// Pixels and sprites. Every picture of the game is drawn by our own code into a Bitmap; a Sprite names a
// bitmap and tells how large it is meant to appear.

#include <atomic>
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
    const Bitmap& Pixels() const { return *BitmapPtr(); }
    const std::shared_ptr<const Bitmap>& BitmapPtr() const;
    // True once the pixels exist (always for a sprite made from a bitmap).
    bool IsDrawn() const;
    Vec2 Size() const { return size_; }
    float PixelScale() const { return pixelScale_; }
    const SpriteBorder& Border() const { return border_; }
    // Unique for the life of the process: renderers key their texture caches on it.
    uint64_t Id() const { return id_; }

private:
    std::string name_;
    mutable std::shared_ptr<const Bitmap> bitmap_;
    mutable std::function<std::shared_ptr<const Bitmap>()> draw_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> drawn_{false};
    float pixelScale_;
    Vec2 size_;
    SpriteBorder border_;
    uint64_t id_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
