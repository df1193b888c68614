#pragma once
// A headless engine with a scene built by the test and an offscreen renderer to look at it.

#include <SDL.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/headless/harness.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"

namespace tests_sdl {

struct Rgb {
    int r, g, b;
};

inline Rgb ToRgb(uint32_t p) {
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

class OffscreenScene {
public:
    OffscreenScene(int width, int height, std::function<void(engine::Engine&)> build)
        : harness_({.width = width, .height = height, .setup = [build](engine::Engine& e) {
                        e.scenes().Register({"Test", 0, build});
                    }}) {
        harness_.LoadScene("Test");
        harness_.Frame();
    }
    engine::Harness& harness() { return harness_; }
    engine::Engine& engine() { return harness_.engine(); }

    // Draws the current frame at the engine's screen size.
    engine::sdl::OffscreenTarget& Draw() {
        const int w = engine().screenWidth(), h = engine().screenHeight();
        if (!target_ || target_->width() != w || target_->height() != h) {
            renderer_.reset();
            target_ = std::make_unique<engine::sdl::OffscreenTarget>(w, h);
            renderer_ = std::make_unique<engine::sdl::Renderer>(target_->renderer());
        }
        renderer_->Draw(engine());
        return *target_;
    }
    engine::sdl::Renderer& renderer() { return *renderer_; }
    Rgb At(int x, int y) const { return ToRgb(target_->Pixel(x, y)); }

private:
    engine::Harness harness_;
    std::unique_ptr<engine::sdl::OffscreenTarget> target_;
    std::unique_ptr<engine::sdl::Renderer> renderer_;
};

inline engine::GameObject& Rectangle(engine::GameObject& parent, const char* name, engine::Vec2 pos,
                                     engine::Vec2 size, engine::Color color) {
    engine::GameObject& o = parent.CreateChild(name);
    o.transform().SetAnchoredPosition(pos);
    o.transform().SetSizeDelta(size);
    o.AddComponent<engine::Image>().SetColor(color);
    return o;
}

// A sprite that draws itself, as the art library's do (so the renderer may let its texture go and have it
// drawn again), with the premultiplied pixel `pixel(x, y)`; each drawing counts in `drawings` if given.
inline engine::SpritePtr SelfDrawnSprite(const char* name, int w, int h,
                                         std::function<uint32_t(int, int)> pixel,
                                         std::shared_ptr<int> drawings = nullptr) {
    return std::make_shared<const engine::Sprite>(
        name, w, h, 1.f, engine::SpriteBorder{}, [w, h, pixel = std::move(pixel), drawings] {
            if (drawings) ++*drawings;
            auto bm = std::make_shared<engine::Bitmap>(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) bm->pixels[static_cast<size_t>(y) * w + x] = pixel(x, y);
            return std::shared_ptr<const engine::Bitmap>(std::move(bm));
        });
}

}  // namespace tests_sdl
