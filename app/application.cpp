#include "app/application.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

#include "app/assets.h"
#include "app/autoplay.h"
#include "engine/engine.h"
#include "engine/frame_stats.h"
#include "engine/sdl/window_runner.h"
#include "solitaire/flow/numbered_deals.h"

namespace app {

namespace {

bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

bool ParseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    const std::string ws = s.substr(0, x), hs = s.substr(x + 1);
    if (ws.empty() || hs.empty()) return false;
    char* end = nullptr;
    const long wl = std::strtol(ws.c_str(), &end, 10);
    if (*end) return false;
    const long hl = std::strtol(hs.c_str(), &end, 10);
    if (*end) return false;
    // Sides past the renderer's limits would cost gigabytes of pixels.
    if (wl < 64 || hl < 64 || wl > engine::sdl::kMaxScreenSide || hl > engine::sdl::kMaxScreenSide ||
        wl * hl > engine::sdl::kMaxScreenPixels)
        return false;
    w = static_cast<int>(wl);
    h = static_cast<int>(hl);
    return true;
}

// Digits only: strtoull alone would take "-1" as 2^64-1 and saturate what does not fit.
bool ParseSeed(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return errno == 0;
}

// An output must be a regular file, or a new one in an existing folder: a pipe nobody reads blocks
// the run for ever, a device or a missing folder loses what the run made.
bool CheckOutput(const std::string& path, const char* what, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st)) {
        if (fs::is_regular_file(st)) return true;
        error = std::string(what) + " " + path + " is not a regular file";
        return false;
    }
    const fs::path folder = fs::path(path).parent_path();
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    error = std::string(what) + " " + path + ": no folder " + folder.string();
    return false;
}

// Names listed after two spaces, separated by commas, in lines of at most 100 characters.
std::string Wrapped(const std::vector<std::string>& names) {
    std::string out, line = " ";
    for (size_t i = 0; i < names.size(); ++i) {
        std::string item = " ";
        item += names[i];
        if (i + 1 < names.size()) item += ',';
        if (line.size() + item.size() > 100) {
            out += line;
            out += '\n';
            line.assign(1, ' ');
        }
        line += item;
    }
    out += line;
    out += '\n';
    return out;
}

}  // namespace

std::string Usage() {
    const char* usage =
        "usage: tavrelle [options]\n"
        "  --headless              no window, no sound device\n"
        "  --size WxH              screen size in pixels (default 540x960)\n"
        "  --seed N                seed of the random source\n"
        "  --time-scale X          game time runs X times faster (headless: 0 = as fast as possible)\n"
        "  --autoplay NAME         a built-in player plays through the UI\n"
        "  --screenshot FILE@SECS  save a PNG of the screen at that game time (may repeat)\n"
        "  --quit-after SECS       quit at that game time\n"
        "  --settings FILE         the settings file (default: the user data directory)\n"
        "  --log FILE              also write the log there\n"
        "  --renderer KIND         software, accelerated or auto\n"
        "  --gallery               show every sprite and sound of the game\n"
        "  --scene NAME            start in another scene\n"
        "  --deal N                start solitaire on numbered deal N\n"
        "  --solve FIRST..LAST --mode easy|hard [--budget-ms N]  solve numbered deals\n"
        "  --frame-stats           print frame counts and p50/p99/max of the frame's work per scene at exit\n"
        "  --help                  this text\n";
    // Built up piece by piece: one long concatenation trips a false warning of the compiler.
    // The scenes first: registering them also registers the players that drive them.
    const std::vector<std::string> scenes = SceneNames();
    std::string u = usage;
    u += "\nbuilt-in players (--autoplay):\n";
    u += Wrapped(AutoplayNames());
    u += "\nscenes (--scene):\n";
    u += Wrapped(scenes);
    u += "\nexample: tavrelle --headless --time-scale 0 --autoplay ludo-vs-4   (plays a match, then quits)\n";
    return u;
}

const std::vector<std::string>& FirstScreenSprites() {
    static const std::vector<std::string> names{
        "welcome_background", "title_logo",   "button_blue",  "button_green",  "button_orange",
        "button_round_blue",  "icon_classic", "icon_reverse", "icon_settings", "icon_solitaire"};
    return names;
}

std::vector<std::string> SceneNames() {
    engine::Engine e;
    RegisterScenes(e);
    return e.scenes().Names();
}

std::optional<Options> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frame-stats") {
            o.frameStats = true;
        } else if (arg == "--gallery") {
            o.gallery = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size expects WxH with sides from 64 to " +
                        std::to_string(engine::sdl::kMaxScreenSide) + " and at most " +
                        std::to_string(engine::sdl::kMaxScreenPixels) + " pixels, got '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseSeed(v, o.seed)) {
                error = "--seed expects a whole number from 0 to 18446744073709551615, got '" + v + "'";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (arg == "--time-scale") {
            if (!value(v)) return std::nullopt;
            // Below a thousandth a frame would take minutes and the pacing clock would overflow.
            if (!ParseDouble(v, o.timeScale) || (o.timeScale != 0 && o.timeScale < 0.001) ||
                o.timeScale > 1000) {
                error = "--time-scale expects 0 or a number from 0.001 to 1000, got '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--quit-after") {
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, o.quitAfter) || o.quitAfter < 0) {
                error = "--quit-after expects seconds, got '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--settings") {
            if (!value(o.settingsPath)) return std::nullopt;
        } else if (arg == "--log") {
            if (!value(o.logPath)) return std::nullopt;
        } else if (arg == "--autoplay") {
            if (!value(o.autoplay)) return std::nullopt;
        } else if (arg == "--renderer") {
            if (!value(o.renderer)) return std::nullopt;
            if (o.renderer != "software" && o.renderer != "accelerated" && o.renderer != "auto") {
                error = "--renderer expects software, accelerated or auto";
                return std::nullopt;
            }
        } else if (arg == "--deal") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            o.deal = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end || v[0] == '-' || o.deal == 0 ||
                o.deal > Games::solitaire::NumberedDeals::kMaxDealNumber) {
                error = "--deal expects a deal number from 1 to 999999999, got '" + v + "'";
                return std::nullopt;
            }
            o.dealGiven = true;
        } else if (arg == "--scene") {
            if (!value(o.startScene)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            const auto at = v.rfind('@');
            double secs = 0;
            if (at == std::string::npos || at == 0 || !ParseDouble(v.substr(at + 1), secs) || secs < 0) {
                error = "--screenshot expects FILE@SECONDS, got '" + v + "'";
                return std::nullopt;
            }
            o.screenshots.emplace_back(v.substr(0, at), secs);
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (o.timeScale == 0 && !o.headless) {
        error = "--time-scale 0 needs --headless";
        return std::nullopt;
    }
    return o;
}

namespace {

// The frame loop without any drawing: fixed steps of 1/60 s, paced by the time scale.
int RunHeadless(engine::Engine& e, const Options& o) {
    constexpr float kStep = 1.f / 60.f;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    engine::FrameStats stats;
    while (!e.QuitRequested()) {
        const auto t0 = Clock::now();
        e.Step(kStep);
        if (o.frameStats)
            stats.Record(e, std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), 0, 0,
                         false);
        if (o.quitAfter >= 0 && e.time() + 1e-9 >= o.quitAfter) break;
        if (o.timeScale > 0) {
            const auto due = start + std::chrono::duration<double>(e.time() / o.timeScale);
            std::this_thread::sleep_until(due);
        }
    }
    if (o.frameStats) stats.Publish(e);
    return e.ExitCode();
}

int RunWindow(engine::Engine& e, const Options& o) {
    engine::sdl::WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.headless = o.headless;
    w.renderer = o.renderer;
    w.timeScale = o.timeScale;
    w.quitAfter = o.quitAfter;
    w.screenshots = o.screenshots;
    w.frameStats = o.frameStats;
    if (!o.headless) {
        // The same mark as the menu entry's icon, drawn at a size window managers like.
        art::SpriteLibrary icons(0.25f);
        if (auto icon = icons.Get("app_icon")) w.icon = icon->BitmapPtr();
    }
    return engine::sdl::Run(e, w);
}

}  // namespace

int Run(const Options& o) {
    std::string outputError;
    bool outputsOk = o.logPath.empty() || CheckOutput(o.logPath, "--log", outputError);
    for (auto& [file, at] : o.screenshots)
        outputsOk = outputsOk && CheckOutput(file, "--screenshot", outputError);
    if (!outputsOk) {
        std::fprintf(stderr, "tavrelle: %s\n", outputError.c_str());
        return 2;
    }
    engine::EngineConfig cfg;
    cfg.screenWidth = o.width;
    cfg.screenHeight = o.height;
    cfg.seed = o.seedGiven
                   ? o.seed
                   : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    cfg.settingsPath = o.settingsPath.empty() ? engine::Settings::DefaultPath() : o.settingsPath;
    engine::Engine e(cfg);
    if (!o.logPath.empty() && !e.log().OpenFile(o.logPath)) {
        std::fprintf(stderr,
                     "tavrelle: cannot write the log to %s (it must be a regular file we may write)\n",
                     o.logPath.c_str());
        return 2;
    }
    RegisterScenes(e);
    if (o.dealGiven) Games::solitaire::NumberedDeals::RequestDeal(e, o.deal);
    std::future<void> soundsReady;  // joined when Run returns
    if (o.startScene.empty() && !o.gallery) {
        // What the first frame shows is drawn on spare cores while the scene is built, so the first frame
        // comes sooner; the rest of the scene's art is drawn when it is first shown, so pictures of views
        // still hidden do not sit in memory. Even on two cores four threads come out ahead: the frame
        // waits less for the sprite it needs. A headless run without screenshots shows nothing, so it
        // draws no art at all.
        if (!o.headless || !o.screenshots.empty())
            Sprites(e).Prefetch(FirstScreenSprites(),
                                std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 4));
        // Likewise the effects the scene plays, so that none is synthesized on the game thread when
        // first heard. Its music bed is never played: it is not made at all.
        soundsReady = std::async(std::launch::async, [sounds = SharedSounds(e)] {
            for (const char* n : {"DiceRoll", "PlayerMove", "GameOver", "GameStart", "PlayerWin",
                                  "TokenInHouse", "KillSound", "SafeArea", "TapSound", "ButtonClick"})
                sounds->MakeAhead(n);
        });
    }
    const std::string first = !o.startScene.empty() ? o.startScene
                              : o.dealGiven         ? "LoadingScreenSolitaire"
                              : o.gallery
                                  ? "Gallery"
                                  : (e.scenes().FindByIndex(0) ? e.scenes().FindByIndex(0)->name : "");
    if (first.empty() || !e.scenes().Exists(first) || !e.scenes().LoadScene(first)) {
        std::string names;
        for (const auto& n : e.scenes().Names()) names += (names.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "tavrelle: no scene '%s'; the scenes are: %s\n", first.c_str(), names.c_str());
        return 2;
    }
    e.scenes().EndOfFrame();
    if (!o.autoplay.empty() && !AttachAutoplay(e, o.autoplay)) {
        std::string names;
        for (auto& n : AutoplayNames()) names += " " + n;
        std::fprintf(stderr, "tavrelle: unknown autoplay '%s'; known:%s\n", o.autoplay.c_str(),
                     names.c_str());
        return 2;
    }
    if (o.headless && o.autoplay.empty() && o.quitAfter < 0 && o.screenshots.empty())
        // Nothing would ever end such a run, and nothing shows: say so instead of seeming to hang.
        std::fprintf(stderr,
                     "tavrelle: running headless with no player, no screenshot and no --quit-after: it runs "
                     "until stopped (Ctrl+C).\n  To watch nothing but get a result, try: tavrelle --headless "
                     "--time-scale 0 --autoplay ludo-vs-4\n");
    const int status = o.headless && o.screenshots.empty() ? RunHeadless(e, o) : RunWindow(e, o);
    if (!o.autoplay.empty() && !e.QuitRequested()) {
        // The player ends every run it finishes; anything else cut it short.
        const bool timeUp = o.quitAfter >= 0 && e.time() + 1e-9 >= o.quitAfter;
        char secs[32];
        std::snprintf(secs, sizeof secs, "%g", o.quitAfter);
        e.log().Error(timeUp
                          ? "autoplay failed: did not finish before --quit-after " + std::string(secs) + " s"
                          : std::string("autoplay failed: the window was closed before it finished"));
        return kAutoplayDidNotFinish;
    }
    return status;
}

}  // namespace app
