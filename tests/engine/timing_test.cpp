// Frame tasks, tweens and delayed calls under the fixed step.

#include <gtest/gtest.h>

#include "engine/headless/harness.h"

using namespace engine;

namespace {

// Checks on which exact frame coroutines, tweens and delayed calls act when the headless harness
// advances the engine by whole frames. The tests start work on a bare component, step a chosen
// number of frames and compare frame numbers or recorded values. Durations turn into counts at 60
// frames a second, so 0.5 s is 30 frames. Other checks cover what interrupts such work: a stop, a
// pause, deactivation or the destruction of its object.
struct Owner : Component {};

// h comes first because obj and owner are initialised from its engine. Frame() only reads the
// frame counter, while h.Frame() advances it.
struct TimingTest : ::testing::Test {
    Harness h;
    GameObject& obj = h.engine().CreateObject("owner");
    Owner& owner = obj.AddComponent<Owner>();
    uint64_t Frame() { return h.engine().frameCount(); }
};

// Both references are used after the wait, so the caller's variable and the engine must outlive
// the task. resumedFrame keeps the caller's 0 until then, which the tests read as not resumed yet.
Task WaitThenMark(double seconds, uint64_t& resumedFrame, Engine& e) {
    co_await WaitSeconds(seconds);
    resumedFrame = e.frameCount();
}

TEST_F(TimingTest, WaitSecondsResumesOnADefinedFrame) {
    h.Frame();  // frame 1
    struct Case {
        double seconds;
        uint64_t framesLater;
    };
    // A wait of zero still costs one frame, the same as a wait of one frame's length; 0.7 s is 0.7
    // x 60 = 42 frames.
    for (Case c : {Case{0.5, 30}, Case{0.0, 1}, Case{1.0 / 60, 1}, Case{0.7, 42}, Case{0.1, 6}}) {
        uint64_t resumed = 0;
        const uint64_t started = Frame();
        owner.StartCoroutine(WaitThenMark(c.seconds, resumed, h.engine()));
        // Stops one frame short of the expected count, so that an early resume is caught; for the
        // one-frame cases this steps 0 frames.
        h.Frame(static_cast<int>(c.framesLater) - 1);
        EXPECT_EQ(resumed, 0u) << c.seconds;
        h.Frame();
        EXPECT_EQ(resumed, started + c.framesLater) << c.seconds;
    }
}

TEST_F(TimingTest, TaskRunsAtOnceUntilItsFirstWait) {
    int steps = 0;
    // The captures live in the lambda object and not in the coroutine, so the named lambda has to
    // stay alive for as long as the task can resume.
    auto task = [&]() -> Task {
        ++steps;
        co_await WaitNextFrame();
        ++steps;
    };
    owner.StartCoroutine(task());
    EXPECT_EQ(steps, 1);
    h.Frame();
    EXPECT_EQ(steps, 2);
}

TEST_F(TimingTest, WaitingOnSubroutinesAndOtherTasks) {
    std::vector<std::string> order;
    auto inner = [&](std::string tag) -> Task {
        co_await WaitSeconds(0.1);
        order.push_back(tag);
    };
    TaskHandle other = owner.StartCoroutine(inner("other"));
    auto outer = [&]() -> Task {
        co_await inner("sub");  // runs inline, 0.1 s
        order.push_back("after sub");
        co_await other;  // already ended: no wait
        order.push_back("after other");
        TaskHandle late = owner.StartCoroutine(inner("late"));
        co_await late;
        order.push_back("after late");
    };
    // "other" and "sub" begin in the same frame and both wait 6 frames, so start order puts
    // "other" first. "late" starts once they have ended and takes 6 more, 12 of the 30 frames run
    // below.
    TaskHandle h1 = owner.StartCoroutine(outer());
    h.RunSeconds(0.5);
    EXPECT_EQ(order,
              (std::vector<std::string>{"other", "sub", "after sub", "after other", "late", "after late"}));
    EXPECT_FALSE(h1.IsRunning());
}

TEST_F(TimingTest, StopByHandleAndWithTheOwner) {
    int ticks = 0;
    auto forever = [&]() -> Task {
        for (;;) {
            ++ticks;
            co_await WaitNextFrame();
        }
    };
    TaskHandle a = owner.StartCoroutine(forever());
    h.Frame(3);
    owner.StopCoroutine(a);
    const int stoppedAt = ticks;
    h.Frame(3);
    EXPECT_EQ(ticks, stoppedAt);
    EXPECT_FALSE(a.IsRunning());

    // A task stops when its object is deactivated, and when its owner is destroyed.
    TaskHandle b = owner.StartCoroutine(forever());
    // Deactivation stops the task within this call, with no frame in between; after the Destroy
    // below the check is made only once a frame has run.
    obj.SetActive(false);
    EXPECT_FALSE(b.IsRunning());
    obj.SetActive(true);
    TaskHandle c = owner.StartCoroutine(forever());
    obj.Destroy();
    h.Frame();
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(h.engine().tasks().RunningCount(), 0u);
}

TEST_F(TimingTest, ATaskMayStopItselfAndItsWaiterResumes) {
    bool waiterDone = false, pastStop = false;
    TaskHandle self;
    auto selfStopping = [&]() -> Task {
        // This wait lets StartCoroutine return and self be assigned; without it the stop would be
        // asked for with a still empty handle.
        co_await WaitNextFrame();
        owner.StopCoroutine(self);
        co_await WaitNextFrame();  // the stop takes effect here
        pastStop = true;
    };
    self = owner.StartCoroutine(selfStopping());
    auto waiter = [&]() -> Task {
        co_await self;
        waiterDone = true;
    };
    owner.StartCoroutine(waiter());
    h.Frame(3);
    EXPECT_FALSE(pastStop);
    EXPECT_TRUE(waiterDone);
}

TEST_F(TimingTest, PauseAllFreezesTaskTime) {
    uint64_t resumed = 0;
    owner.StartCoroutine(WaitThenMark(0.5, resumed, h.engine()));
    h.Frame(10);
    h.engine().tasks().PauseAll();
    h.Frame(100);
    EXPECT_EQ(resumed, 0u);
    h.engine().tasks().ResumeAll();
    const uint64_t at = Frame();
    h.Frame(20);
    EXPECT_EQ(resumed, at + 20) << "the remaining 20 frames of the wait, not counting the pause";
}

TEST_F(TimingTest, TweenEndValuesDurationsAndCompletion) {
    std::vector<float> values;
    bool done = false;
    h.engine()
        .tweens()
        .Value<float>(owner, 0.f, 10.f, 0.5f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    h.Frame(29);
    EXPECT_FALSE(done);
    ASSERT_EQ(values.size(), 29u) << "first step in the frame after the start";
    // One 60th of a second out of 0.5 s is 1/30 of the way, about 0.333.
    EXPECT_NEAR(values.front(), 10.f / 30, 1e-4);
    h.Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(values.back(), 10.f) << "the end value exactly";
    EXPECT_FALSE(h.engine().tweens().IsTweening(owner));
}

TEST_F(TimingTest, TweensKilledOrCompletedAndDyingWithTheirTarget) {
    obj.transform().SetLocalScale({1, 1, 1});
    bool completed = false;
    h.engine().tweens().Scale(obj, {2, 2, 1}, 1.f).OnComplete([&] { completed = true; });
    h.Frame(5);
    // Completing jumps to the end value and runs OnComplete at once; the plain Kill further down
    // leaves the scale where it was and drops the callback.
    h.engine().tweens().Kill(obj, /*complete=*/true);
    EXPECT_TRUE(completed);
    EXPECT_EQ(obj.transform().localScale(), (Vec3{2, 2, 1}));

    completed = false;
    h.engine().tweens().Scale(obj, {5, 5, 1}, 1.f).OnComplete([&] { completed = true; });
    h.Frame(5);
    h.engine().tweens().Kill(obj);
    const Vec3 stopped = obj.transform().localScale();
    h.Frame(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(obj.transform().localScale(), stopped);

    GameObject& doomed = h.engine().CreateObject("doomed");
    int updates = 0;
    h.engine().tweens().Value<float>(doomed, 0, 1, 1, [&](float) { ++updates; });
    h.Frame(2);
    doomed.Destroy();
    h.Frame(10);
    EXPECT_EQ(updates, 3) << "stepped until the end of the frame that destroyed its target, then gone";
    EXPECT_EQ(h.engine().tweens().ActiveCount(), 0u);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InCubic, Ease::InOutCubic, Ease::OutBack, Ease::OutExpo,
                   Ease::InOutExpo, Ease::OutBounce, Ease::InBack, Ease::InOutSine}) {
        EXPECT_EQ(Evaluate(e, 0), 0.f);
        EXPECT_EQ(Evaluate(e, 1), 1.f);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f) << "out-back overshoots";
    EXPECT_EQ(kDefaultEase, Ease::OutExpo);
}

TEST_F(TimingTest, DelayedCallsOnceRepeatingAndCancelled) {
    std::vector<uint64_t> once, repeat;
    h.Frame();
    const uint64_t start = Frame();
    owner.Invoke("once", 0.5f, [&] { once.push_back(Frame()); });
    owner.InvokeRepeating("tick", 0.1f, 0.25f, [&] { repeat.push_back(Frame()); });
    EXPECT_TRUE(owner.IsInvoking("once"));
    h.Frame(60);
    EXPECT_EQ(once, (std::vector<uint64_t>{start + 30}));
    // The first call comes after 0.1 s = 6 frames, then one per 0.25 s = 15 frames. The next would
    // be at start + 66, outside these 60 frames but inside the 60 stepped after the cancel.
    EXPECT_EQ(repeat, (std::vector<uint64_t>{start + 6, start + 21, start + 36, start + 51}));
    EXPECT_FALSE(owner.IsInvoking("once"));
    owner.CancelInvoke("tick");
    h.Frame(60);
    EXPECT_EQ(repeat.size(), 4u);

    int zero = 0;
    owner.Invoke("zero", 0, [&] { ++zero; });
    EXPECT_EQ(zero, 0);
    h.Frame();
    EXPECT_EQ(zero, 1) << "a call with no delay runs in the next frame";

    int deactivated = 0;
    owner.Invoke("survives", 0.1f, [&] { ++deactivated; });
    obj.SetActive(false);
    h.Frame(10);
    EXPECT_EQ(deactivated, 1) << "delayed calls survive deactivation";
    owner.Invoke("dies", 0.1f, [&] { ++deactivated; });
    obj.Destroy();
    h.Frame(10);
    EXPECT_EQ(deactivated, 1);
}

}  // namespace
