// Frame work of the solitaire screens with the software renderer, while a UI player plays a game:
//   solitaire_frame_times [WxH] [seed] [player]
// Each frame is one engine step (1/60 s) plus a draw into an offscreen software surface when something
// visible changed, as in the window, which then gives the renderer the idle time before the next frame
// (not counted). Prints p50/p99/max of the frame work during the deal and during
// the automatic finishing, and the work from the solitaire button's tap to the first dealt card, with
// the frames that build the scenes shown apart (fades and waits cost only their frames' work), both
// by the wall clock and in main-thread CPU time (on a busy machine the two differ by the waits for a
// core; a frame that waits for a drawing thread shows as wall time only).

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/autoplay.h"
#include "app/solitaire_scenes.h"
#include "engine/headless/harness.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"

namespace {

using namespace Games::solitaire;
using Clock = std::chrono::steady_clock;

// CPU time of the calling thread: on a busy machine the wall clock also counts the time the frame
// waited for a core, which is not the frame's work.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Stats {
    std::vector<double> ms;
    void Print(const char* what) const {
        if (ms.empty()) {
            std::printf("%-28s no frames\n", what);
            return;
        }
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        auto at = [&s](double q) {
            return s[std::min(s.size() - 1, static_cast<size_t>(q * (s.size() - 1) + 0.5))];
        };
        std::printf("%-28s frames %5zu  p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, s.size(), at(0.5),
                    at(0.99), s.back());
    }
};

int DealtCards(engine::Engine& e) {
    auto* p = PlayingCardsManager::Instance(e);
    if (!p) return 0;
    int n = 0;
    for (int k = 0; k < 7; ++k)
        n += static_cast<int>(p->Column(static_cast<Enums::CardPlayingEnums>(k))->size());
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 1080, hgt = 1920;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &hgt) != 2) return 2;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::string player = argc > 3 ? argv[3] : "solitaire-easy";
    // "plain": without the felt backdrop, to see what the full-screen picture costs.
    const bool plain = argc > 4 && std::string(argv[4]) == "plain";
    const bool bare = argc > 4 && std::string(argv[4]) == "bare";  // the table alone: no backdrop, no HUD
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);

    engine::Harness h({.width = w, .height = hgt, .seed = seed, .setup = app::RegisterScenes});
    engine::Engine& e = h.engine();
    engine::sdl::OffscreenTarget target(w, hgt);
    engine::sdl::Renderer renderer(target.renderer());
    h.LoadScene("Ludo 1");
    app::AttachAutoplay(e, player);

    Stats deal, finish, all, ticks;
    double tapToDeal = 0, buildFrames = 0, worstBuild = 0;
    double tapToDealCpu = 0, buildFramesCpu = 0, worstBuildCpu = 0;
    enum { BeforeTap, Entering, Done } entry = BeforeTap;
    uint64_t stamp = 0;
    const int startLoads = e.scenes().LoadCount();
    for (int frame = 0; frame < 60 * 60 * 30 && !e.QuitRequested(); ++frame) {
        const int loadsBefore = e.scenes().LoadCount();
        if (plain || bare)
            if (engine::GameObject* b = e.FindObject("SolitaireBackdrop"); b && b->activeSelf())
                b->SetActive(false);
        if (bare)
            if (auto* c = e.FindObject(app::solitaire_paths::kHud))
                if (auto* canvas = c->GetComponent<engine::Canvas>(); canvas && canvas->enabled())
                    canvas->SetEnabled(false);
        const auto t0 = Clock::now();
        const double cpu0 = ThreadCpuMs();
        h.Frame();
        const auto t1 = Clock::now();
        const bool drawn = e.VisualStamp() != stamp;
        if (drawn) {
            stamp = e.VisualStamp();
            renderer.Draw(e);
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const double cpuMs = ThreadCpuMs() - cpu0;
        // What the window does after showing a frame, while the next one is not yet due: not the frame's
        // work.
        if (drawn) renderer.UseIdleTime();
        all.ms.push_back(ms);
        ticks.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        const bool built = e.scenes().LoadCount() != loadsBefore;
        if (entry == BeforeTap && e.scenes().ActiveSceneName() == app::kSolitaireLoadingScene &&
            e.scenes().LoadCount() > startLoads)
            entry = Entering;
        if (entry == Entering) {
            tapToDeal += ms;
            tapToDealCpu += cpuMs;
            if (built) {
                buildFrames += ms;
                worstBuild = std::max(worstBuild, ms);
                buildFramesCpu += cpuMs;
                worstBuildCpu = std::max(worstBuildCpu, cpuMs);
            }
            if (DealtCards(e) > 0) entry = Done;
        }
        GameManager* gm = GameManager::Instance(e);
        GamePlay* gp = GamePlay::Instance(e);
        if (gm && gm->stateGame == Enums::StateGame::Waiting && gm->ModeGame != Enums::ModeGame::None &&
            DealtCards(e) > 0 && DealtCards(e) < 28)
            deal.ms.push_back(ms);
        if (gp && gp->winingHandle.IsRunning()) finish.ms.push_back(ms);
    }
    std::printf("solitaire frame work at %dx%d, software renderer, seed %llu, %s\n", w, hgt,
                static_cast<unsigned long long>(seed), player.c_str());
    deal.Print("deal");
    finish.Print("automatic finishing");
    all.Print("whole run");
    ticks.Print("whole run, engine step only");
    std::printf(
        "tap to first dealt card: %.1f ms of work, of which %.1f ms in the frames that build scenes "
        "(largest %.1f ms)\n",
        tapToDeal, buildFrames, worstBuild);
    std::printf(
        "  the same in main-thread CPU time: %.1f ms, of which %.1f ms in the frames that build scenes "
        "(largest %.1f ms)\n",
        tapToDealCpu, buildFramesCpu, worstBuildCpu);
    return 0;
}
