// The window's size limits, and a run whose screenshot could not be written ending with a failure.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.h"
#include "engine/sdl/window_runner.h"

namespace {

using engine::sdl::FitWindowSize;
using engine::sdl::kMaxScreenPixels;
using engine::sdl::kMaxScreenSide;
using engine::sdl::kMinWindowSide;

// Checks the size limits at two levels: FitWindowSize alone against a table of sizes, then a whole
// engine::sdl::Run on SDL's offscreen video driver, where a component resizes the live window and
// keeps the size the engine reported in between. The last test uses Run again to check that a
// screenshot path that cannot be written ends in exit code 1. The driver is picked through an
// environment variable, so it has to be set before Run opens the window.
TEST(WindowLimits, TheDrawableStaysWithinWhatTheRendererCanHold) {
    struct Case {
        int w, h;
        // Drawable pixels per window unit. A 3000x3000 window at 2 would draw 6000x6000; the pixel
        // budget allows 3840x3840, which is 1920 a side in window units.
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
        // The minimum is held in window units, so the scale plays no part here.
        EXPECT_GE(std::min(w, h), kMinWindowSide);
    }
}

// Resizes the game's window from outside, as a client or a window-less display might, at 0.1 s and 0.3 s.
class OutsideResizer : public engine::Component {
public:
    int bigW = 6000, bigH = 4000;
    void Update() override {
        SDL_Window* w = nullptr;
        // The component is not handed the window, so it looks for the first live one by id; SDL
        // never gives out id 0.
        for (Uint32 id = 1; id < 16 && !w; ++id) w = SDL_GetWindowFromID(id);
        if (!w) return;
        if (step == 0 && engine().time() >= 0.1) {
            SDL_SetWindowSize(w, bigW, bigH);
            ++step;
        } else if (step == 1 && engine().time() >= 0.2) {
            // Read just before the next resize, so this is the size left after the runner had time
            // to answer the first one.
            bigSeen[0] = engine().screenWidth();
            bigSeen[1] = engine().screenHeight();
            SDL_SetWindowSize(w, 50, 40);
            ++step;
        }
        // Without a request the loop would sleep, and the later step might not get its update.
        engine().RequestFrame();
    }
    // 0 waits to enlarge, 1 waits to record and shrink, 2 means both resizes were made.
    int step = 0;
    int bigSeen[2] = {};
};

TEST(WindowLimits, AWindowResizedPastTheLimitsIsPutBack) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Engine e;
    e.log().SetEcho(false);
    OutsideResizer* resizer = nullptr;
    e.scenes().Register({"Resize", 0, [&resizer](engine::Engine& en) {
                             resizer = &en.CreateObject("Resizer").AddComponent<OutsideResizer>();
                         }});
    e.scenes().LoadScene("Resize");
    e.scenes().EndOfFrame();
    engine::sdl::WindowOptions o;
    o.renderer = "software";
    o.quitAfter = 0.4;
    ASSERT_EQ(engine::sdl::Run(e, o), 0);
    ASSERT_EQ(resizer->step, 2);
    EXPECT_LE(resizer->bigSeen[0], kMaxScreenSide);
    EXPECT_LE(static_cast<long>(resizer->bigSeen[0]) * resizer->bigSeen[1], kMaxScreenPixels);
    // 6000x4000 is 3:2, so twice the width equals three times the height; the tolerance of 3
    // absorbs rounding to whole pixels.
    EXPECT_NEAR(resizer->bigSeen[0] * 2, resizer->bigSeen[1] * 3, 3) << "the shape is kept";
    EXPECT_EQ(e.screenWidth(), kMinWindowSide) << "not smaller than the minimum";
    EXPECT_EQ(e.screenHeight(), kMinWindowSide);
    unsetenv("SDL_VIDEODRIVER");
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
        // Due before the quit time, so the write is tried before the run can end by itself.
        o.screenshots = {{"/no-such-folder-here/shot.png", 0.1}};
        EXPECT_EQ(engine::sdl::Run(e, o), 1) << (headless ? "offscreen" : "window");
        EXPECT_TRUE(e.log().ContainsFragment("cannot write screenshot")) << headless;
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
