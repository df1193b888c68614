// Loads that are replaced, preparation that reports progress, a pause that holds only the scene's
// tasks, and a drag threshold that is the same distance on every screen density.

#include <gtest/gtest.h>

#include "engine/headless/harness.h"
#include "engine/input.h"

using namespace engine;

namespace {

// Drives scene loading, the task scheduler and pointer input through the headless harness,
// advancing time by explicit frames. The load and pause tests share one three-scene setup and
// watch a load's operation object or counters bumped by coroutines. The drag test builds its own
// canvas for each screen density and counts how often a drag begins.
struct Plain : Component {};

// The step counter is captured as a raw pointer and written whenever a preparation step of C runs,
// so the int has to outlive the harness.
Harness ThreeScenes(int* prepareSteps) {
    return Harness({.setup = [prepareSteps](Engine& e) {
        e.scenes().Register({"A", 0, [](Engine& en) { en.CreateObject("a"); }});
        e.scenes().Register({"B", 1, [](Engine& en) { en.CreateObject("b"); }});
        e.scenes().Register({"C", 2, [](Engine& en) { en.CreateObject("c"); }});
        // C prepares in four steps of one frame each.
        e.scenes().SetPreparation("C", [prepareSteps](Engine&) {
            // Copies of the returned function share this counter, while each call of the
            // preparation makes a new one, so every load of C starts from zero.
            auto done = std::make_shared<int>(0);
            return std::function<float()>([done, prepareSteps] {
                ++*prepareSteps;
                return std::min(1.f, static_cast<float>(++*done) / 4);
            });
        });
    }});
}

TEST(SceneLoad, ASupersededAsynchronousLoadStillReportsDone) {
    int steps = 0;
    Harness h = ThreeScenes(&steps);
    ASSERT_TRUE(h.LoadScene("A"));
    auto first = h.engine().scenes().LoadSceneAsync("C");
    ASSERT_TRUE(first);
    // One frame runs one of C's four steps, so the load is still under way when B replaces it.
    h.Frame();
    EXPECT_FALSE(first->isDone);
    h.engine().scenes().LoadScene("B");  // a plain load replaces it
    h.Frame();
    EXPECT_EQ(h.engine().scenes().ActiveSceneName(), "B");
    EXPECT_TRUE(first->isDone) << "a loading screen polling it would otherwise wait for ever";
    EXPECT_TRUE(first->superseded);
}

TEST(SceneLoad, PreparationAdvancesTheProgressInSteps) {
    int steps = 0;
    Harness h = ThreeScenes(&steps);
    ASSERT_TRUE(h.LoadScene("A"));
    auto op = h.engine().scenes().LoadSceneAsync("C");
    std::vector<float> seen;
    for (int i = 0; i < 10 && !op->isDone; ++i) {
        h.Frame();
        seen.push_back(op->progress);
    }
    // Preparation fills the first 0.9 of the progress. The steps return 0.25, 0.5, 0.75 and 1, and
    // the frame of the last step also finishes the load, so 1 is seen there and not 0.9.
    EXPECT_EQ(seen, (std::vector<float>{0.9f * 0.25f, 0.9f * 0.5f, 0.9f * 0.75f, 1.f}));
    EXPECT_FALSE(op->superseded);
    EXPECT_EQ(h.engine().scenes().ActiveSceneName(), "C");
    EXPECT_FALSE(h.engine().scenes().SetPreparation("nowhere", {}));
}

// Loops until the scheduler drops it. The count is held by reference across every wait, so it must
// be alive whenever the task resumes.
Task Tick(int& count) {
    for (;;) {
        co_await WaitSeconds(0.1);
        ++count;
    }
}

TEST(PauseAll, HoldsOnlyTheScenesTasksAndEndsWithTheScene) {
    int steps = 0;
    Harness h = ThreeScenes(&steps);
    ASSERT_TRUE(h.LoadScene("A"));
    auto& scene = h.engine().CreateObject("scene").AddComponent<Plain>();
    GameObject& keptObj = h.engine().CreateObject("kept");
    keptObj.DontDestroyOnLoad();
    auto& kept = keptObj.AddComponent<Plain>();
    int sceneTicks = 0, keptTicks = 0;
    scene.StartCoroutine(Tick(sceneTicks));
    kept.StartCoroutine(Tick(keptTicks));
    // Ticks fall at 0.1, 0.2 and 0.3 s, which leaves both tasks 0.05 s short of the fourth.
    h.RunSeconds(0.35);
    EXPECT_EQ(sceneTicks, 3);
    EXPECT_EQ(keptTicks, 3);

    h.engine().tasks().PauseAll();
    const double clock = h.engine().tasks().Clock();
    // The kept task goes from 0.35 to 1.35 s and ticks ten more times, 3 + 10 = 13.
    h.RunSeconds(1);
    EXPECT_EQ(sceneTicks, 3) << "the scene's tasks stand still";
    EXPECT_EQ(keptTicks, 13) << "a kept object's task (a built-in player) runs on";
    EXPECT_EQ(h.engine().tasks().Clock(), clock);
    EXPECT_LT(h.engine().NextDueTime(), h.engine().time() + 0.2) << "the kept task still needs frames";

    h.engine().tasks().ResumeAll();
    h.RunSeconds(0.1);
    EXPECT_EQ(sceneTicks, 4) << "resumes where it stood: 0.05 s of its wait were left";

    h.engine().tasks().PauseAll();
    h.engine().scenes().LoadScene("B");
    h.Frame();
    EXPECT_FALSE(h.engine().tasks().IsPaused()) << "a scene change ends any pause";
}

struct DragProbe : Component {
    int begun = 0;
    uint32_t PointerEvents() const override { return kPointerDown | kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(const PointerEvent&) override { ++begun; }
};

TEST(DragThreshold, IsInDensityIndependentUnits) {
    struct Case {
        float pixelScale;
        float move;
        bool drags;
    };
    // The distance that counts is move divided by pixelScale: 9 and 25 / 3 = 8.3 stay a press, 11
    // and 35 / 3 = 11.7 become a drag.
    for (Case c : {Case{1, 9, false}, Case{1, 11, true}, Case{3, 25, false}, Case{3, 35, true}}) {
        Harness h({.width = 600, .height = 600});
        h.engine().SetScreenSize(600, 600, c.pixelScale);
        h.engine().CreateObject("cam").AddComponent<Camera>();
        GameObject& canvasObj = h.engine().CreateObject("canvas");
        canvasObj.AddComponent<Canvas>();
        GameObject& target = canvasObj.CreateChild("target");
        // Far larger than the 600 pixel screen, so the pointer stays over the target for the whole
        // move.
        target.transform().SetSizeDelta({4000, 4000});
        target.AddComponent<Image>();
        auto& probe = target.AddComponent<DragProbe>();
        h.Frame();
        const Vec2 at = h.ScreenPositionOf(target);
        h.Drag(at, {at.x + c.move, at.y}, 4);
        EXPECT_EQ(probe.begun > 0, c.drags) << c.pixelScale << " " << c.move;
    }
}

}  // namespace
