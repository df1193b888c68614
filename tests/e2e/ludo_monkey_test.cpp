// The random-input player mixes purposeful play into its random input: a match it means to finish reaches
// the game-over popup (the first match of every run is one), whose buttons then take random input too, all
// while the board's checks hold.

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/autoplay.h"
#include "engine/headless/harness.h"
#include "ludo/screens/pop_up_game_over.h"

namespace {

TEST(LudoMonkey, PlaysAMatchToTheEndBetweenItsRandomInput) {
    engine::Harness h({.seed = 1, .setup = app::RegisterScenes});
    h.log().SetEcho(false);
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    ASSERT_TRUE(app::AttachAutoplay(h.engine(), "ludo-monkey"));
    auto failed = [&h] { return h.log().ContainsFragment("autoplay failed"); };
    ASSERT_TRUE(h.RunUntil([&] { return h.log().Count("gameover") > 0 || failed(); }, 1800));
    ASSERT_FALSE(failed());
    auto* popup = Games::Ludo::PopUpGameOver::instance(h.engine());
    ASSERT_TRUE(popup && popup->isVisible);
    // Random taps find the popup's home button: the scene starts again.
    const int loads = h.engine().scenes().LoadCount();
    EXPECT_TRUE(h.RunUntil([&] { return h.engine().scenes().LoadCount() > loads || failed(); }, 120));
    EXPECT_FALSE(failed());
}

TEST(LudoMonkey, EndsItsRunEvenWhileEveryTaskIsPaused) {
    // As when its last action leaves the exit popup open over a match.
    engine::Harness h({.seed = 3, .setup = app::RegisterScenes});
    h.log().SetEcho(false);
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    ASSERT_TRUE(app::AttachAutoplay(h.engine(), "ludo-monkey-short"));
    h.Frame();
    h.engine().tasks().PauseAll();
    EXPECT_TRUE(h.RunUntil([&h] { return h.engine().QuitRequested(); }, 300));
    EXPECT_EQ(h.engine().ExitCode(), 0);
    EXPECT_TRUE(h.log().ContainsFragment("monkey: 5000 actions"));
}

}  // namespace
