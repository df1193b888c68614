// What the front end relies on to skip frames: the visual stamp, the next due time, async scene loads.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/headless/harness.h"

using namespace engine;

namespace {

// Drives a headless engine to check the signals that allow a frame to be skipped, and the loading
// of scenes over several frames. VisualStamp must hold still while the scene is idle and grow with
// a visible change. NextDueTime must give the earliest moment at which a timer, coroutine or tween
// needs a frame.
TEST(FrameSignal, StampMovesOnlyWhenSomethingVisibleChanges) {
    Harness h;
    auto& obj = h.engine().CreateObject("Canvas");
    obj.AddComponent<Canvas>();
    auto& img = obj.CreateChild("img").AddComponent<Image>();
    // Let the new canvas and image settle first, so that their creation does not count as a change
    // below.
    h.Frame(2);
    uint64_t s = h.engine().VisualStamp();
    h.Frame(10);
    EXPECT_EQ(h.engine().VisualStamp(), s) << "an idle scene changes nothing";
    EXPECT_TRUE(std::isinf(h.engine().NextDueTime())) << "and needs no frame until input comes";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    for (auto& c : std::vector<Change>{
             {"position",
              [&] {
                  img.transform().SetAnchoredPosition({3, 4});
              }},
             {"colour", [&] { img.SetColor(Color(1, 0, 0)); }},
             {"fill", [&] { img.SetFillAmount(0.5f); }},
             {"activity", [&] { img.gameObject().SetActive(false); }},
             {"alpha", [&] { obj.AddComponent<FadeGroup>().SetAlpha(0.5f); }},
         }) {
        // Read afresh for each change, so every one must raise the stamp by itself; no frame runs
        // before the check, so the setters must do it at once.
        s = h.engine().VisualStamp();
        c.apply();
        EXPECT_GT(h.engine().VisualStamp(), s) << c.what;
    }
}

TEST(FrameSignal, NextDueTimeFollowsTimersTweensAndTasks) {
    Harness h;
    struct C : Component {};
    auto& c = h.engine().CreateObject("o").AddComponent<C>();
    h.Frame();
    c.Invoke("later", 2.f, [] {});
    EXPECT_NEAR(h.engine().NextDueTime(), h.engine().time() + 2, 1e-6);
    auto wait = []() -> Task { co_await WaitSeconds(1); };
    c.StartCoroutine(wait());
    // The timer is due at two seconds and the coroutine at one: the earlier wins.
    EXPECT_NEAR(h.engine().NextDueTime(), h.engine().time() + 1, 1e-6);
    h.engine().tweens().Value<float>(c, 0, 1, 5, nullptr);
    EXPECT_EQ(h.engine().NextDueTime(), h.engine().time()) << "a running tween needs every frame";
}

TEST(Scenes, AsyncLoadReportsProgressThenBuilds) {
    float prepared = 0;
    Harness h({.setup = [&](Engine& e) {
        e.scenes().Register({"First", 0, [](Engine& en) { en.CreateObject("first"); }});
        // The last entry starts the preparation and returns a function that is polled for
        // progress; it reads `prepared` by reference, so the test moves it by hand.
        e.scenes().Register({"Second", 1, [](Engine& en) { en.CreateObject("second"); },
                             [&](Engine&) -> std::function<float()> { return [&] { return prepared; }; }});
    }});
    ASSERT_TRUE(h.LoadScene("First"));
    auto op = h.engine().scenes().LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    h.Frame();
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(h.Find("first")) << "the old scene stays while the new one prepares";
    prepared = 0.5f;
    h.Frame();
    // Preparation counts for nine tenths of the progress: 0.5 * 0.9 = 0.45.
    EXPECT_NEAR(op->progress, 0.45f, 1e-6);
    prepared = 1;
    h.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.f);
    EXPECT_FALSE(h.Find("first"));
    EXPECT_TRUE(h.Find("second"));
    EXPECT_EQ(h.engine().scenes().ActiveBuildIndex(), 1);
    EXPECT_TRUE(h.engine().scenes().LoadScene(0));
    h.Frame();
    EXPECT_TRUE(h.Find("first")) << "loads by build index";
}

}  // namespace
