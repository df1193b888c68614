// Every UI-driven Ludo player, in-process and headless, over several seeds: each goes from the welcome
// view through a whole match to the game-over popup, home, and out through "Quit" with status 0.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/application.h"
#include "app/autoplay.h"
#include "engine/headless/harness.h"

namespace {

// Each case pairs a player name with a seed, loads the Ludo scene in a headless harness, attaches
// the player and runs until it asks to quit. The verdict then comes from the exit code and the
// log.
class LudoAutoplay : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(LudoAutoplay, PlaysThroughToQuit) {
    const auto& [name, seed] = GetParam();
    engine::Harness h({.seed = static_cast<uint64_t>(seed), .setup = app::RegisterScenes});
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    ASSERT_TRUE(app::AttachAutoplay(h.engine(), name));
    // EXPECT rather than ASSERT, so a run that hits the limit still reports the log checks below.
    EXPECT_TRUE(h.RunUntil([&h] { return h.engine().QuitRequested(); }, 4000));
    EXPECT_EQ(h.engine().ExitCode(), 0);
    EXPECT_TRUE(h.log().Contains("autoplay finished"));
    // The lambda runs only on failure and gathers the lines starting with that text.
    EXPECT_FALSE(h.log().ContainsFragment("autoplay failed")) << [&h] {
        std::string why;
        for (auto& l : h.log().Lines())
            if (l.text.rfind("autoplay failed", 0) == 0) why += l.text;
        return why;
    }();
    // Zero would mean no match ended, two that another was played.
    EXPECT_EQ(h.log().Count("gameover"), 1);
}

// GoogleTest allows no hyphens in parameter names: "ludo-vs-2" with seed 3 becomes
// "ludo_vs_2_seed3".
std::string Name(const ::testing::TestParamInfo<LudoAutoplay::ParamType>& info) {
    std::string n = std::get<0>(info.param) + "_seed" + std::to_string(std::get<1>(info.param));
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
}

// Ten names times five seeds make 50 cases.
INSTANTIATE_TEST_SUITE_P(Scenarios, LudoAutoplay,
                         ::testing::Combine(::testing::Values("ludo-vs-2", "ludo-vs-4", "ludo-local-2",
                                                              "ludo-local-3", "ludo-local-4",
                                                              "ludo-vs-2-reverse", "ludo-vs-4-reverse",
                                                              "ludo-local-2-reverse", "ludo-local-3-reverse",
                                                              "ludo-local-4-reverse"),
                                            ::testing::Values(1, 2, 3, 4, 5)),
                         Name);

}  // namespace
