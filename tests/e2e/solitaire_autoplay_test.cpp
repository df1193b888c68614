// The UI-driven solitaire players, in-process and headless, over a few seeds: each enters solitaire from
// the Ludo welcome view, plays a whole game by drags and taps, restarts through the result panel, goes
// back to Ludo and quits through the back key with status 0. The monkey and the marathon run in their
// short versions here; the full ones are for manual runs.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "app/application.h"
#include "app/autoplay.h"
#include "engine/headless/harness.h"

namespace {

std::string Failure(engine::Harness& h) {
    std::string why;
    for (auto& l : h.log().Lines())
        if (l.text.rfind("autoplay failed", 0) == 0) why += l.text;
    return why;
}

void RunToQuit(engine::Harness& h, const std::string& name, double maxSeconds) {
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    ASSERT_TRUE(app::AttachAutoplay(h.engine(), name));
    EXPECT_TRUE(h.RunUntil([&h] { return h.engine().QuitRequested(); }, maxSeconds)) << Failure(h);
    EXPECT_EQ(h.engine().ExitCode(), 0) << Failure(h);
    EXPECT_FALSE(h.log().ContainsFragment("autoplay failed")) << Failure(h);
}

class SolitaireAutoplay : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(SolitaireAutoplay, PlaysAWholeGameThroughToQuit) {
    const auto& [name, seed] = GetParam();
    engine::Harness h({.seed = static_cast<uint64_t>(seed), .setup = app::RegisterScenes});
    RunToQuit(h, name, 4000);
    int results = 0;
    for (auto& l : h.log().Lines())
        if (l.text.rfind(name + ": won", 0) == 0 || l.text.rfind(name + ": lost", 0) == 0) ++results;
    EXPECT_EQ(results, 1);
}

std::string Name(const ::testing::TestParamInfo<SolitaireAutoplay::ParamType>& info) {
    std::string n = std::get<0>(info.param) + "_seed" + std::to_string(std::get<1>(info.param));
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SolitaireAutoplay,
                         ::testing::Combine(::testing::Values("solitaire-easy", "solitaire-hard"),
                                            ::testing::Values(1, 2, 3)),
                         Name);

// The player's drags land on the same piles whatever the card size: on small screens, square or
// turned, a seed plays the very game it plays at the default size. A card held off the finger by the
// drag threshold once dropped runs on the wrong column there, and the game never ended.
TEST(SolitaireSmallScreens, ASeedPlaysTheSameGameAtEverySize) {
    auto resultAt = [](int w, int h) {
        engine::Harness harness({.width = w, .height = h, .seed = 1, .setup = app::RegisterScenes});
        RunToQuit(harness, "solitaire-easy", 4000);
        std::string result;
        for (auto& l : harness.log().Lines())
            if (l.text.rfind("solitaire-easy: ", 0) == 0) result = l.text;
        return result;
    };
    const std::string usual = resultAt(540, 960);
    ASSERT_NE(usual.find(": won"), std::string::npos) << usual;
    for (auto [w, h] : {std::pair{300, 300}, {280, 500}, {500, 280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        EXPECT_EQ(resultAt(w, h), usual);
    }
}

TEST(SolitaireMonkeyShort, RandomInputNeverBreaksTheTable) {
    engine::Harness h({.seed = 11, .setup = app::RegisterScenes});
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    ASSERT_TRUE(app::AttachAutoplay(h.engine(), "solitaire-monkey-short"));
    EXPECT_TRUE(h.RunUntil([&h] { return h.engine().QuitRequested(); }, 4000)) << Failure(h);
    EXPECT_EQ(h.engine().ExitCode(), 0) << Failure(h);
}

TEST(SolitaireMarathonShort, RoundTripsAndRestartsFinish) {
    engine::Harness h({.seed = 5, .setup = app::RegisterScenes});
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    ASSERT_TRUE(app::AttachAutoplay(h.engine(), "solitaire-marathon-short"));
    EXPECT_TRUE(h.RunUntil([&h] { return h.engine().QuitRequested(); }, 4000)) << Failure(h);
    EXPECT_EQ(h.engine().ExitCode(), 0) << Failure(h);
    EXPECT_TRUE(h.log().ContainsFragment("solitaire-marathon: trip 3"));
    EXPECT_TRUE(h.log().ContainsFragment("solitaire-marathon: restart 3"));
}

}  // namespace
