// Drawing work of the Ludo game-over celebration with the software renderer, frame by frame:
//   ludo_game_over_frames [WxH] [time-scale]
// The built-in player plays a four-player match against the computer; from the popup's opening frame
// the celebration is drawn for four seconds of game time. Each frame of the match's last stretch and of
// the celebration is time-scale/60 s of game time (split into steps of at most 0.05 s, as the window
// does) and one draw into a surface of the format an X11 window has, where only the damage is redrawn:
// the popup opens in the first step of a frame, so that its opening frame shows it as far into its
// pop-in as a window can (the largest popup over the whole shade: the slowest opening). Prints
// every frame (draw time, calls, calls run, damaged pixels, and the work put off until after the frame
// was shown, as the window does it while no frame is due) and p50/p99/max of the draw time.
// CHECK_FRAMES=1 also compares every frame with the same moment drawn whole by a fresh renderer and
// prints the pixels that differ; SAVE_FRAMES=DIR saves the first frames of the celebration as PNGs.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/autoplay.h"
#include "engine/headless/harness.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "ludo/match/board_manager.h"
#include "ludo/screens/pop_up_game_over.h"

namespace {

using Clock = std::chrono::steady_clock;
}  // namespace

int main(int argc, char** argv) {
    int w = 1080, hgt = 1920;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &hgt) != 2) return 2;
    const double scale = argc > 2 ? std::atof(argv[2]) : 8;
    if (!(scale > 0)) return 2;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);

    engine::Harness h({.width = w, .height = hgt, .setup = app::RegisterScenes});
    engine::Engine& e = h.engine();
    e.log().SetEcho(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    int status = 0;
    {
        engine::sdl::Renderer renderer(sdl, SDL_PIXELFORMAT_RGB888);
        h.LoadScene("Ludo 1");
        // The measuring player plays the match and then holds the popup open. The match runs in steps of
        // 0.05 s, drawn now and then, and its last stretch in frames as in a window, so that the target
        // shows the match when the popup opens.
        app::AttachAutoplay(e, "ludo-vs-4-celebration");
        auto popupShown = [&e] {
            auto* popup = Games::Ludo::PopUpGameOver::instance(e);
            return popup && popup->isVisible;
        };
        // One frame of the window: the game steps, then one draw.
        auto frame = [&e, scale] {
            const double dt = scale / 60;
            const int steps = std::max(1, static_cast<int>(std::ceil(dt / 0.05)));
            for (int i = 1; i < steps; ++i) e.Tick(static_cast<float>(dt / steps)), e.EndFrame();
            e.Tick(static_cast<float>(dt / steps));
        };
        const int steps = std::max(1, static_cast<int>(std::ceil(scale / 60 / 0.05)));
        const double step = scale / 60 / steps;
        int stepInFrame = 0;
        for (long tick = 0; e.time() < 3600 && !e.QuitRequested(); ++tick) {
            const auto* bm = Games::Ludo::BoardManager::instance(e);
            const bool lastStretch = bm && bm->winingPlayerNames.size() >= 2;
            e.Tick(static_cast<float>(lastStretch ? step : 0.05));
            if (popupShown()) {
                // The rest of the frame the popup opened in.
                for (int i = 1; i < steps; ++i) e.EndFrame(), e.Tick(static_cast<float>(step));
                break;
            }
            if (lastStretch ? ++stepInFrame % steps == 0 : tick % 10 == 0) {
                renderer.Draw(e);
                renderer.UseIdleTime();
            }
            e.EndFrame();
        }
        const bool ok = popupShown();
        if (!ok) std::fprintf(stderr, "the match did not end\n");

        std::vector<double> ms;
        std::printf("%8s %9s %6s %6s %10s %7s\n", "time", "draw_ms", "calls", "run", "damaged", "idle_ms");
        const double end = e.time() + 4;
        for (bool first = true; ok && e.time() < end; first = false) {
            if (!first) frame();
            const auto t0 = Clock::now();
            renderer.Draw(e);
            const auto t1 = Clock::now();
            // What the window does after showing the frame, before the next one is due.
            renderer.UseIdleTime();
            const double d = std::chrono::duration<double, std::milli>(t1 - t0).count();
            const double idle = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
            e.EndFrame();
            const auto& n = renderer.LastDrawCounts();
            if (n.damaged == 0) continue;
            ms.push_back(d);
            std::printf("%8.3f %9.2f %6zu %6zu %10ld %7.2f", e.time(), d, n.noted, n.run, n.damaged, idle);
            if (std::getenv("CHECK_FRAMES") || std::getenv("SAVE_FRAMES")) {
                int pw = 0, ph = 0;
                const std::vector<uint32_t> shown = engine::sdl::ReadPixels(sdl, pw, ph);
                if (std::getenv("CHECK_FRAMES")) {
                    engine::sdl::OffscreenTarget whole(w, hgt);
                    engine::sdl::Renderer fresh(whole.renderer());
                    fresh.KeepWhole(true);
                    fresh.Draw(e);
                    int ww = 0, wh = 0;
                    const std::vector<uint32_t> want = engine::sdl::ReadPixels(whole.renderer(), ww, wh);
                    long stale = 0;
                    for (size_t i = 0; i < shown.size() && i < want.size(); ++i)
                        stale += (shown[i] & 0xFFFFFFu) != (want[i] & 0xFFFFFFu);
                    std::printf(" stale %ld", stale);
                }
                if (const char* dir = std::getenv("SAVE_FRAMES"); dir && ms.size() <= 4) {
                    std::string error;
                    const std::string path = std::string(dir) + "/frame" + std::to_string(ms.size()) + ".png";
                    if (!engine::sdl::WritePng(path, shown, pw, ph, error))
                        std::fprintf(stderr, "%s\n", error.c_str());
                }
            }
            if (std::getenv("SHOW_DAMAGE"))
                for (const SDL_Rect& r : renderer.Damage()) std::printf(" [%d,%d %dx%d]", r.x, r.y, r.w, r.h);
            std::printf("\n");
        }
        if (!ok || ms.empty()) {
            status = 1;
        } else {
            std::sort(ms.begin(), ms.end());
            const size_t p99 = std::min(ms.size() - 1, static_cast<size_t>(std::ceil(0.99 * ms.size())) - 1);
            std::printf(
                "game over at %dx%d, time scale %g: %zu drawn frames, draw p50 %.2f p99 %.2f max %.2f ms\n",
                w, hgt, scale, ms.size(), ms[ms.size() / 2], ms[p99], ms.back());
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return status;
}
