/*
 * Keeps a sprite's pixels, which either exist from construction or are made by a callback on first
 * request, under a mutex so that concurrent callers share one drawing. Released pixels are drawn
 * again at the next request, while a caller that holds the shared pointer keeps the old bitmap
 * alive.
 */
#include "engine/sprite.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextSpriteId{1};
}

Sprite::Sprite(std::string name, std::shared_ptr<const Bitmap> bitmap, float pixelScale, SpriteBorder border)
    : name_(std::move(name)),
      bitmap_(std::move(bitmap)),
      pixelScale_(pixelScale > 0 ? pixelScale : 1.f),
      size_(bitmap_ ? Vec2{bitmap_->width / pixelScale_, bitmap_->height / pixelScale_} : Vec2{}),
      border_(border),
      id_(nextSpriteId.fetch_add(1)) {
    // An empty bitmap stands in for null, so Pixels can dereference without a check.
    if (!bitmap_) bitmap_ = std::make_shared<const Bitmap>();
    width_ = bitmap_->width;
    height_ = bitmap_->height;
}

Sprite::Sprite(std::string name, int width, int height, float pixelScale, SpriteBorder border,
               std::function<std::shared_ptr<const Bitmap>()> draw)
    : name_(std::move(name)),
      draw_(std::move(draw)),
      width_(width),
      height_(height),
      pixelScale_(pixelScale > 0 ? pixelScale : 1.f),
      size_{width / pixelScale_, height / pixelScale_},
      border_(border),
      id_(nextSpriteId.fetch_add(1)) {}

std::shared_ptr<const Bitmap> Sprite::BitmapPtr() const {
    if (!draw_) return bitmap_;
    // A second caller waits while the first draws.
    std::lock_guard lock(mutex_);
    if (!bitmap_) {
        bitmap_ = draw_();
        // Storing an empty bitmap also keeps a failed draw from being repeated on each call.
        if (!bitmap_) bitmap_ = std::make_shared<const Bitmap>();
        everDrawn_ = true;
    }
    return bitmap_;
}

void Sprite::DrawAhead() const {
    if (!draw_) return;
    {
        // The lock ends with this block because BitmapPtr takes the same non-recursive mutex.
        std::lock_guard lock(mutex_);
        if (everDrawn_) return;
    }
    BitmapPtr();
}

bool Sprite::IsDrawn() const {
    if (!draw_) return true;
    std::lock_guard lock(mutex_);
    return bitmap_ != nullptr;
}

void Sprite::ReleasePixels() const {
    if (!draw_) return;
    std::lock_guard lock(mutex_);
    bitmap_.reset();
}

}  // namespace engine
