// The rules players play whole games from a seed to the result and end the run cleanly.

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/autoplay.h"
#include "app/solitaire_flow.h"
#include "engine/headless/harness.h"

namespace flow_test {
namespace {

// A failed ASSERT returns from the whole test, so the remaining seeds and players are then not
// run.
TEST(SolitaireRulesPlayers, PlayWholeGamesToTheResult) {
    for (const char* name : {"solitaire-rules-easy", "solitaire-rules-hard"}) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            // Each seed gets its own harness, so one game's engine and log lines cannot leak into
            // the next.
            engine::Harness h(engine::HarnessConfig{540, 960, seed, "", [](engine::Engine& e) {
                                                        app::RegisterScenes(e);
                                                        app::RegisterSolitaireRulesScene(e);
                                                    }});
            ASSERT_TRUE(app::AttachAutoplay(h.engine(), name));
            // The run ends when the engine is asked to quit; 3600 seconds is only the limit for a
            // game that never finishes.
            ASSERT_TRUE(h.RunUntil([&h] { return h.engine().QuitRequested(); }, 3600));
            EXPECT_EQ(h.engine().ExitCode(), 0);
            std::string result;
            // Matches only lines that start with the player's name; the last one wins, and with
            // none the result stays empty and fails below.
            for (const auto& line : h.log().Lines())
                if (line.text.rfind(std::string(name) + ": ", 0) == 0) result = line.text;
            EXPECT_TRUE(result.find(": won, score ") != std::string::npos ||
                        result.find(": lost, score ") != std::string::npos)
                << result;
        }
    }
}

}  // namespace
}  // namespace flow_test
