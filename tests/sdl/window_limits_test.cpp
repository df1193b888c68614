// The window's size limits, and a run whose screenshot could not be written ending with a failure.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.h"
#include "engine/sdl/window_runner.h"

namespace {

using engine::sdl::FitWindowSize;
using engine::sdl::kMaxScreenPixels;
using engine::sdl::kMaxScreenSide;
using engine::sdl::kMinWindowSide;

TEST(WindowLimits, TheDrawableStaysWithinWhatTheRendererCanHold) {
    struct Case {
        int w, h;
        float scale;
        int fitW, fitH;
    } cases[] = {
        {540, 960, 1, 540, 960},        // fits: unchanged
        {2880, 5120, 1, 2880, 5120},    // a 5K portrait screen
        {16000, 16000, 1, 3840, 3840},  // square, shrunk to the pixel budget
        {16384, 9216, 1, 5120, 2880},   // same shape as 5120x2880
        {3000, 3000, 2, 1920, 1920},    // a high-density screen counts drawable pixels
        {20000, 300, 1, 5120, 200},     // a strip: the side limit, then the minimum height
        {50, 50, 1, 200, 200},          // below the minimum
        {0, -5, 1, 200, 200},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        FitWindowSize(w, h, c.scale);
        EXPECT_EQ(w, c.fitW) << c.w << "x" << c.h << " @" << c.scale;
        EXPECT_EQ(h, c.fitH) << c.w << "x" << c.h << " @" << c.scale;
        EXPECT_LE(w * c.scale, kMaxScreenSide);
        EXPECT_LE(static_cast<long>(w * c.scale) * static_cast<long>(h * c.scale), kMaxScreenPixels);
        EXPECT_GE(std::min(w, h), kMinWindowSide);
    }
}

TEST(WindowLimits, AScreenshotThatCannotBeWrittenFailsTheRun) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (bool headless : {true, false}) {
        engine::Engine e;
        e.log().SetEcho(false);
        e.scenes().Register({"Empty", 0, [](engine::Engine&) {}});
        e.scenes().LoadScene("Empty");
        e.scenes().EndOfFrame();
        engine::sdl::WindowOptions o;
        o.headless = headless;
        o.timeScale = headless ? 0 : 100;
        o.quitAfter = 0.2;
        o.screenshots = {{"/no-such-folder-here/shot.png", 0.1}};
        EXPECT_EQ(engine::sdl::Run(e, o), 1) << (headless ? "offscreen" : "window");
        EXPECT_TRUE(e.log().ContainsFragment("cannot write screenshot")) << headless;
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
