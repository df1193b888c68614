// The Ludo scene loaded asynchronously makes its art and sounds first: the progress moves in steps.

#include <gtest/gtest.h>

#include <set>

#include "app/application.h"
#include "engine/headless/harness.h"

namespace {

TEST(ScenePreparation, TheLudoSceneLoadsWithAProgressInSteps) {
    engine::Harness h({.setup = app::RegisterScenes});
    h.log().SetEcho(false);
    ASSERT_TRUE(h.LoadScene("Gallery"));
    auto op = h.engine().scenes().LoadSceneAsync("Ludo 1");
    ASSERT_TRUE(op);
    std::set<float> seen;
    float last = 0;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            EXPECT_GE(op->progress, last);
            last = op->progress;
            seen.insert(op->progress);
            return op->isDone;
        },
        30));
    EXPECT_GE(seen.size(), 4u) << "not a jump from 0 to 1";
    EXPECT_EQ(h.engine().scenes().ActiveSceneName(), "Ludo 1");
}

}  // namespace
