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
    drawn_ = true;
}

Sprite::Sprite(std::string name, int width, int height, float pixelScale, SpriteBorder border,
               std::function<std::shared_ptr<const Bitmap>()> draw)
    : name_(std::move(name)),
      draw_(std::move(draw)),
      pixelScale_(pixelScale > 0 ? pixelScale : 1.f),
      size_{width / pixelScale_, height / pixelScale_},
      border_(border),
      id_(nextSpriteId.fetch_add(1)) {}

const std::shared_ptr<const Bitmap>& Sprite::BitmapPtr() const {
    std::call_once(once_, [this] {
        if (draw_) {
            bitmap_ = draw_();
            draw_ = nullptr;  // what it captured is not needed any more
        }
        if (!bitmap_) bitmap_ = std::make_shared<const Bitmap>();
        drawn_ = true;
    });
    return bitmap_;
}

bool Sprite::IsDrawn() const { return drawn_; }

}  // namespace engine
