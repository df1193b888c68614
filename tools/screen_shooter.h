#pragma once
// What the screenshot tools share: an application engine driven headless, a picture of the screen at
// any moment saved as OUTDIR/<name>-<W>x<H>.png, taps that settle, and the command line
//   TOOL OUTDIR [WxH] [seed]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/application.h"
#include "engine/headless/harness.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"

namespace tools {

struct ShooterArgs {
    std::string dir;
    int width = 540, height = 960;
    uint64_t seed = 3;
};

// Reads the command line and readies SDL for offscreen drawing; false (after a usage line) when it is wrong.
inline bool ReadShooterArgs(int argc, char** argv, const char* tool, ShooterArgs& out) {
    if (argc < 2 || (argc > 2 && std::sscanf(argv[2], "%dx%d", &out.width, &out.height) != 2)) {
        std::fprintf(stderr, "usage: %s OUTDIR [WxH] [seed]\n", tool);
        return false;
    }
    out.dir = argv[1];
    if (argc > 3) out.seed = std::strtoull(argv[3], nullptr, 10);
    std::filesystem::create_directories(out.dir);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    return true;
}

class ScreenShooter {
public:
    ScreenShooter(const char* tool, const ShooterArgs& a)
        : tool_(tool),
          dir_(a.dir),
          h_({.width = a.width, .height = a.height, .seed = a.seed, .setup = app::RegisterScenes}) {
        char size[48];
        std::snprintf(size, sizeof size, "-%dx%d", a.width, a.height);
        suffix_ = size;
    }
    engine::Harness& h() { return h_; }
    engine::Engine& e() { return h_.engine(); }

    // Draws the screen as it is now (at its current size) and saves it.
    void Shot(const std::string& name) {
        engine::Engine& en = h_.engine();
        if (!target_ || tw_ != en.screenWidth() || th_ != en.screenHeight()) {
            renderer_.reset();
            target_ = std::make_unique<engine::sdl::OffscreenTarget>(en.screenWidth(), en.screenHeight());
            renderer_ = std::make_unique<engine::sdl::Renderer>(target_->renderer());
            tw_ = en.screenWidth();
            th_ = en.screenHeight();
        }
        renderer_->Draw(en);
        int w = 0, hgt = 0;
        const auto pixels = engine::sdl::ReadPixels(target_->renderer(), w, hgt);
        std::string error;
        const std::string path = dir_ + "/" + name + suffix_ + ".png";
        if (!engine::sdl::WritePng(path, pixels, w, hgt, error))
            std::fprintf(stderr, "%s: %s: %s\n", tool_, path.c_str(), error.c_str());
        else
            std::printf("%s\n", path.c_str());
    }
    // Taps the object at `path`, then lets the screen settle for `settle` seconds.
    bool Tap(const std::string& path, double settle) {
        const bool ok = h_.Tap(path);
        if (!ok) std::fprintf(stderr, "%s: cannot tap %s\n", tool_, path.c_str());
        h_.RunSeconds(settle);
        return ok;
    }

protected:
    const char* tool_;
    std::string dir_, suffix_;
    engine::Harness h_;
    std::unique_ptr<engine::sdl::OffscreenTarget> target_;
    std::unique_ptr<engine::sdl::Renderer> renderer_;
    int tw_ = 0, th_ = 0;
};

}  // namespace tools
