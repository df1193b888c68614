#pragma once
// The real front end: runs an engine in an SDL window (or offscreen, for screenshots), drawing only
// when something changed and sleeping until the next due timer or input.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/loop_clock.h"
#include "engine/sprite.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// The largest screen the renderer is asked to hold (a 5K display; each full-screen buffer is then
// about 59 MB), and the smallest window the layouts are made for.
inline constexpr int kMaxScreenSide = 5120;
inline constexpr long kMaxScreenPixels = 5120L * 2880L;
inline constexpr int kMinWindowSide = 200;

// The window size (in window units, `scale` drawable pixels each) to ask for so that the drawable stays
// within the limits above and the window no smaller than the minimum; the size itself when it fits.
void FitWindowSize(int& width, int& height, float scale);

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool headless = false;                                    // offscreen drawing, no window, no sound device
    std::string renderer = "auto";                            // "auto", "software" or "accelerated"
    double timeScale = 1;                                     // headless: 0 runs as fast as possible
    double quitAfter = -1;                                    // game seconds; < 0: never
    std::vector<std::pair<std::string, double>> screenshots;  // file, game time
    std::string title = "Tavrelle";
    std::shared_ptr<const Bitmap> icon;  // the window's icon; none when empty
    // Headless with screenshots and no quit time: end the run once the last screenshot is saved.
    bool quitAfterLastScreenshot = true;
    // Times every frame's update, draw and present per scene, and prints and logs the figures at exit.
    bool frameStats = false;
    // The window loop's clock (not owned); the steady clock when empty. On a clock of its own the loop
    // never blocks, so a run on one must end by itself: one with nothing left to wait for fails.
    LoopClock* clock = nullptr;
};

// Runs the frame loop until the engine asks to quit or the window closes; returns the exit status
// (1 when a screenshot could not be written and the engine had nothing worse to report).
int Run(Engine& engine, const WindowOptions& options);

}  // namespace engine::sdl
