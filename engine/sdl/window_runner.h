#pragma once
// The real front end: runs an engine in an SDL window (or offscreen, for screenshots), drawing only
// when something changed and sleeping until the next due timer or input.

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool headless = false;                                    // offscreen drawing, no window, no sound device
    std::string renderer = "auto";                            // "auto", "software" or "accelerated"
    double timeScale = 1;                                     // headless: 0 runs as fast as possible
    double quitAfter = -1;                                    // game seconds; < 0: never
    std::vector<std::pair<std::string, double>> screenshots;  // file, game time
    std::string title = "Tavrelle";
    // Headless with screenshots and no quit time: end the run once the last screenshot is saved.
    bool quitAfterLastScreenshot = true;
    // Times every frame's update, draw and present per scene, and prints and logs the figures at exit.
    bool frameStats = false;
};

// Runs the frame loop until the engine asks to quit or the window closes; returns the exit status.
int Run(Engine& engine, const WindowOptions& options);

}  // namespace engine::sdl
