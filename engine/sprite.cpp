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
      id_(nextSpriteId.fetch_add(1)) {}

}  // namespace engine
