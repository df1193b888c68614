#pragma once
// The application: command line, scene registration and the choice of front end.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct Options {
    bool headless = false;
    int width = 540;
    int height = 960;
    bool seedGiven = false;
    uint64_t seed = 1;
    double timeScale = 1;
    double quitAfter = -1;
    std::string settingsPath;
    std::string logPath;
    std::string autoplay;
    std::string renderer = "auto";
    std::vector<std::pair<std::string, double>> screenshots;
    bool gallery = false;
    std::string startScene;  // empty: the first scene of the build
    bool dealGiven = false;  // --deal N: solitaire starts on numbered deal N
    uint64_t deal = 0;
    bool help = false;
    bool frameStats = false;  // print frame counts and work times per scene at exit
};

// Parses argv; on failure returns nullopt and sets `error`.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, std::string& error);
std::string Usage();
// Names of the scenes the application registers, in build-index order.
std::vector<std::string> SceneNames();

// The sprites the first frame of the first scene shows (the welcome view), drawn ahead at start-up.
const std::vector<std::string>& FirstScreenSprites();

// Registers every scene of the build, "Ludo 1" first (build index 0); building any of them lets go of
// the art and sounds nothing holds any more.
void RegisterScenes(engine::Engine& engine);

// Runs the application; returns the process exit status.
int Run(const Options& options);

}  // namespace app
