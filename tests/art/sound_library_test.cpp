// What the mixer relies on from the sound library: every clip exists, sits at the common level without
// clipping, starts and ends without a click, and the music beds loop without a seam.

#include "art/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>

using art::SoundLibrary;

namespace {

// A table of clip names, length bounds and loop flags drives most checks, so the expectations
// stand apart from the library's own list. One test compares names and flags with the table,
// another walks it and measures each clip's raw samples. The others watch identity and lifetime:
// when samples come into being, whether threads asking together get the same pointer, and which
// clips ReleaseUnused drops. Each test builds its own SoundLibrary, because the made-or-not states
// and release counts assume a fresh cache.
struct ExpectedSound {
    const char* name;
    double minSeconds, maxSeconds;
    bool loop;
};

const ExpectedSound kSounds[] = {
    {"DiceRoll", 0.4, 0.8, false},     {"SafeArea", 0.2, 1.2, false},     {"GameStart", 0.7, 1.3, false},
    {"KillSound", 0.2, 1.0, false},    {"TapSound", 0.05, 0.3, false},    {"PlayerMove", 0.05, 0.2, false},
    {"PlayerWin", 0.6, 1.6, false},    {"GameOver", 1.1, 2.0, false},     {"SoundLoop", 16, 32, true},
    {"TokenInHouse", 0.3, 1.2, false}, {"ButtonClick", 0.03, 0.1, false}, {"Draw", 0.1, 0.5, false},
    {"Error", 0.15, 0.6, false},       {"Press", 0.05, 0.25, false},      {"Background_I", 16, 32, true},
    {"Background_II", 16, 32, true},   {"Background_III", 16, 32, true},  {"WinMusic", 3.2, 4.8, false},
    {"LoseMusic", 2.4, 3.6, false},    {"StartMusic", 2.4, 3.6, false},
};

// Root mean square of count samples starting at from. The range must lie inside s and count must
// not be zero, or the division gives NaN. Samples 0.3 and -0.4 give sqrt(0.25 / 2), about 0.354.
double Rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / count);
}

TEST(SoundLibrary, ListsExactlyTheGameSounds) {
    std::set<std::string> expected;
    for (const auto& e : kSounds) expected.insert(e.name);
    const auto& names = SoundLibrary::Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    // The set above folds repeats together, so only the raw count can reveal one.
    EXPECT_EQ(names.size(), expected.size()) << "a name is listed twice";
    for (const auto& e : kSounds) EXPECT_EQ(SoundLibrary::IsLoop(e.name), e.loop) << e.name;
    SoundLibrary lib;
    EXPECT_EQ(lib.Get("NoSuchSound"), nullptr);
    EXPECT_FALSE(SoundLibrary::IsLoop("NoSuchSound"));
}

TEST(SoundLibrary, SynthesizesAClipOnlyWhenItsSamplesAreNeeded) {
    SoundLibrary lib;
    const auto held = lib.Get("SoundLoop");
    ASSERT_NE(held, nullptr);
    // Has to come before Length(), which needs the samples and so triggers the synthesis.
    EXPECT_FALSE(held->IsMade()) << "a clip handed out but never played costs nothing";
    EXPECT_GT(held->Length(), 16.f);
    EXPECT_TRUE(held->IsMade());
    ASSERT_TRUE(lib.MakeAhead("Draw"));
    EXPECT_TRUE(lib.Get("Draw")->IsMade()) << "made ahead, it is ready when its scene asks";
}

TEST(SoundLibrary, EveryClipIsNormalizedAndClickFree) {
    SoundLibrary lib;
    for (const auto& e : kSounds) {
        SCOPED_TRACE(e.name);
        const auto clip = lib.Get(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), e.name);
        EXPECT_EQ(clip->SampleRate(), engine::kAudioSampleRate);
        EXPECT_GE(clip->Length(), e.minSeconds);
        EXPECT_LE(clip->Length(), e.maxSeconds);
        const auto& s = clip->Samples();
        ASSERT_FALSE(s.empty());
        float peak = 0;
        bool finite = true;
        for (float v : s) {
            // Tracked apart from the peak because std::max(peak, NaN) returns peak, so a NaN
            // sample would otherwise go unnoticed.
            finite &= std::isfinite(v);
            peak = std::max(peak, std::fabs(v));
        }
        ASSERT_TRUE(finite);
        EXPECT_LE(peak, 1.f);
        // 20 * log10(0.7) is about -3.1 dB; peaks from 0.65 to 0.75 pass.
        EXPECT_NEAR(peak, 0.7f, 0.05f) << "clips share one level, about -3 dBFS";

        if (e.loop) {
            // The seam must be just one more step between neighbouring samples, no bigger than the steps the
            // music takes anyway.
            const float seam = std::fabs(s.back() - s.front());
            EXPECT_LT(seam, 0.05f) << "click at the loop point";
            std::vector<float> steps(s.size() - 1);
            for (size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
            // Puts the 99.9th percentile step at its sorted place without a full sort: of
            // 1,000,000 steps, index 999,000. Multiplying before dividing keeps the integer
            // division from yielding 0. The steps lose their time order here.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            EXPECT_LE(seam, steps[steps.size() * 999 / 1000])
                << "the seam stands out from the music around it";
            // Tails of the last bar wrap into the start, so the bed never begins from silence.
            EXPECT_GT(Rms(s, 0, engine::kAudioSampleRate / 50), 0.01);
        } else {
            // A one-shot clip is surrounded by silence, so a first or last sample far from zero
            // would be an audible jump.
            EXPECT_LT(std::fabs(s.front()), 0.01f) << "click at the start";
            EXPECT_LT(std::fabs(s.back()), 0.01f) << "click at the end";
        }
        EXPECT_EQ(lib.Get(e.name), clip) << "synthesized once and kept";
    }
}

TEST(SoundLibrary, ConcurrentFirstUseSynthesizesOnce) {
    SoundLibrary lib;
    constexpr int kThreads = 4;
    std::vector<engine::AudioClipPtr> got[kThreads];
    std::vector<std::thread> threads;
    // t is captured by value since the loop changes it while threads run. Each thread appends only
    // to its own got[t], so no lock is needed.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (const char* n : {"DiceRoll", "Background_I", "TapSound", "GameOver"})
                got[t].push_back(lib.Get(n));
        });
    for (auto& th : threads) th.join();
    // Compares pointers element by element, so a clip synthesized twice would differ even with
    // equal samples.
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(got[t], got[0]);
    // Without this, null from every thread would pass as agreement.
    for (const auto& c : got[0]) EXPECT_NE(c, nullptr);
}

TEST(SoundLibrary, ReleaseUnusedLetsGoOnlyOfClipsNobodyHolds) {
    SoundLibrary lib;
    const engine::AudioClipPtr playing = lib.Get("TapSound");
    // The temporary shared pointer dies with this statement, leaving the weak one to observe
    // without keeping the clip alive.
    const std::weak_ptr<const engine::AudioClip> dropped = lib.Get("ButtonClick");  // its scene went
    ASSERT_TRUE(lib.MakeAhead("PlayerMove"));  // for a scene still to come
    // Asking for the clip ends the protection MakeAhead gave it; DiceRoll below is never asked for
    // and stays.
    const std::weak_ptr<const engine::AudioClip> ahead = lib.Get("PlayerMove");
    EXPECT_FALSE(lib.MakeAhead("NoSuchSound"));
    EXPECT_EQ(lib.ReleaseUnused(), 2u) << "ButtonClick, and PlayerMove once it was asked for";
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(ahead.expired());
    EXPECT_EQ(lib.Get("TapSound"), playing);
    ASSERT_NE(lib.Get("ButtonClick"), nullptr) << "made anew when asked for again";

    // Made ahead and never asked for: kept however often the library tidies up.
    SoundLibrary other;
    ASSERT_TRUE(other.MakeAhead("DiceRoll"));
    EXPECT_EQ(other.ReleaseUnused(), 0u);
    EXPECT_EQ(other.ReleaseUnused(), 0u);
}

}  // namespace
