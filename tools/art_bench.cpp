// Timings of the procedural art: drawing each sprite sheet at two pixel scales on one thread, and
// synthesizing every sound. Prints milliseconds.
//   art_bench [--repeat N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/sound_library.h"
#include "art/sprite_library.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Best of `repeat` runs, each on a fresh library so nothing is cached (sprites draw their pixels only
// when asked to, so each is drawn ahead). The machine is shared, so the best
// run is the steady figure; the median says how much the others were disturbed.
struct Timing {
    double best, median;
};
Timing DrawAll(const std::vector<std::string>& names, float scale, int repeat) {
    std::vector<double> runs;
    for (int r = 0; r < repeat; ++r) {
        art::SpriteLibrary lib(scale);
        const auto t0 = Clock::now();
        for (const auto& n : names)
            if (auto s = lib.Get(n)) s->DrawAhead();
        runs.push_back(Ms(t0, Clock::now()));
    }
    std::sort(runs.begin(), runs.end());
    return {runs.front(), runs[runs.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 3;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));

    // The first text drawn loads fonts; time it apart so the sheet numbers are steady-state.
    {
        const auto t0 = Clock::now();
        art::SpriteLibrary lib(0.5f);
        if (auto s = lib.Get("start_sign")) s->DrawAhead();
        std::printf("first use (font and registry set-up): %.1f ms\n", Ms(t0, Clock::now()));
    }

    const auto& common = art::SpriteLibrary::Names(art::Sheet::Common);
    const auto& ludo = art::SpriteLibrary::Names(art::Sheet::Ludo);
    const auto& sol = art::SpriteLibrary::Names(art::Sheet::Solitaire);
    std::vector<std::string> commonLudo = common;
    commonLudo.insert(commonLudo.end(), ludo.begin(), ludo.end());

    std::printf("\nsprites, one thread, best (median) of %d runs, ms\n", repeat);
    const struct {
        const char* label;
        const std::vector<std::string>* names;
    } sets[] = {{"common", &common}, {"ludo", &ludo}, {"common+ludo", &commonLudo}, {"solitaire", &sol}};
    for (float scale : {0.5f, 1.0f}) {
        std::printf("  scale %.1f:", scale);
        for (const auto& set : sets) {
            const Timing t = DrawAll(*set.names, scale, repeat);
            std::printf("  %s (%zu) %.1f (%.1f)", set.label, set.names->size(), t.best, t.median);
        }
        std::printf("\n");
    }

    // Slowest sprites, to know where to look.
    {
        std::vector<std::pair<double, std::string>> each;
        art::SpriteLibrary lib(0.5f);
        for (const auto& n : art::SpriteLibrary::AllNames()) {
            const auto t0 = Clock::now();
            if (auto s = lib.Get(n)) s->DrawAhead();
            each.push_back({Ms(t0, Clock::now()), n});
        }
        std::sort(each.rbegin(), each.rend());
        std::printf("  slowest at 0.5:");
        for (size_t i = 0; i < 8 && i < each.size(); ++i)
            std::printf(" %s %.1f", each[i].second.c_str(), each[i].first);
        std::printf(" (ms)\n");
    }

    std::printf("\nsounds, one thread\n");
    double effects = 0, music = 0;
    art::SoundLibrary sounds;
    for (const auto& n : art::SoundLibrary::Names()) {
        const auto t0 = Clock::now();
        auto clip = sounds.Get(n);
        const double ms = Ms(t0, Clock::now());
        float peak = 0;
        for (float v : clip->Samples()) peak = std::max(peak, std::abs(v));
        const bool isMusic = art::SoundLibrary::IsLoop(n) || n.find("Music") != std::string::npos;
        (isMusic ? music : effects) += ms;
        std::printf("  %-15s %6.2f s  peak %.3f  %7.2f ms%s\n", n.c_str(), clip->Length(), peak, ms,
                    art::SoundLibrary::IsLoop(n) ? "  (loop)" : "");
    }
    std::printf("  total: effects %.1f ms, music %.1f ms\n", effects, music);
    return 0;
}
