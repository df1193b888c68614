// How long a frame task lives: with its starter, and with the object whose member coroutine it runs.

#include <gtest/gtest.h>

#include "engine/headless/harness.h"

using namespace engine;

namespace {

struct Starter : Component {};

// A component whose own coroutine touches its fields on every step, as an animation does.
struct Animated : Component {
    std::vector<int> frames = std::vector<int>(4, 0);
    int steps = 0;
    Task Run(int count) {
        for (int i = 0; i < count; ++i) {
            ++frames[static_cast<size_t>(i % 4)];
            ++steps;
            co_await WaitNextFrame();
        }
    }
    // A free-standing step that another task runs inline.
    Task Step() {
        ++steps;
        co_await WaitSeconds(0.1);
        ++steps;
    }
};

struct TaskLifetimeTest : ::testing::Test {
    Harness h;
    GameObject& starterObj = h.engine().CreateObject("starter");
    Starter& starter = starterObj.AddComponent<Starter>();
    GameObject& animatedObj = h.engine().CreateObject("animated");
    Animated& animated = animatedObj.AddComponent<Animated>();
};

TEST_F(TaskLifetimeTest, AMemberCoroutineStopsWhenEitherItsObjectOrItsStarterGoes) {
    struct Case {
        const char* what;
        bool destroyStarter;
        bool destroyAnimated;
        bool destroyComponentOnly;
    };
    for (Case c : {Case{"the animated object", false, true, false}, Case{"the starter", true, false, false},
                   Case{"the animated component alone", false, true, true}}) {
        Harness fresh;
        auto& s = fresh.engine().CreateObject("s").AddComponent<Starter>();
        auto& ao = fresh.engine().CreateObject("a");
        auto& a = ao.AddComponent<Animated>();
        TaskHandle run = s.StartCoroutine(a.Run(100));
        fresh.Frame(3);
        ASSERT_TRUE(run.IsRunning()) << c.what;
        if (c.destroyStarter) s.gameObject().Destroy();
        if (c.destroyAnimated) {
            if (c.destroyComponentOnly)
                a.Destroy();
            else
                ao.Destroy();
        }
        fresh.Frame();  // destruction at the end of this frame
        EXPECT_FALSE(run.IsRunning()) << c.what;
        fresh.Frame(10);  // the sanitizer build catches a resumed coroutine of a freed object
        EXPECT_FALSE(run.IsRunning()) << c.what;
    }
}

TEST_F(TaskLifetimeTest, AMemberCoroutineRunsOnWhileBothLive) {
    TaskHandle run = starter.StartCoroutine(animated.Run(5));
    h.Frame(10);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(animated.steps, 5);
}

Task StepThenMark(Starter&, Animated& a, bool& after) {
    co_await a.Step();
    after = true;
}

TEST_F(TaskLifetimeTest, AnInlineStepOfADestroyedObjectStopsTheWholeTask) {
    bool after = false;
    TaskHandle run = starter.StartCoroutine(StepThenMark(starter, animated, after));
    h.Frame();
    animatedObj.Destroy();
    h.RunSeconds(0.5);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(after);
}

TEST_F(TaskLifetimeTest, AWaiterOnATaskOfADestroyedObjectResumesWhenItStops) {
    TaskHandle run = starter.StartCoroutine(animated.Run(1000));
    bool resumed = false;
    auto waiter = [&]() -> Task {
        co_await run;
        resumed = true;
    };
    starter.StartCoroutine(waiter());
    h.Frame(2);
    animatedObj.Destroy();
    h.Frame(2);
    EXPECT_TRUE(resumed);
}

// An override that also runs the base per-frame call keeps being called.
TEST(FrameCalls, AnOverrideThatCallsTheBaseStaysCalled) {
    struct Base : Component {
        int update = 0, late = 0, fixed = 0;
        void Update() override {
            Component::Update();
            ++update;
        }
        void LateUpdate() override {
            Component::LateUpdate();
            ++late;
        }
        void FixedUpdate() override {
            Component::FixedUpdate();
            ++fixed;
        }
    };
    struct Derived : Base {
        void Update() override { Base::Update(); }
    };
    Harness h;
    auto& o = h.engine().CreateObject("o");
    auto& b = o.AddComponent<Base>();
    auto& d = o.AddComponent<Derived>();
    h.Frame(6);
    EXPECT_EQ(b.update, 6);
    EXPECT_EQ(b.late, 6);
    EXPECT_GE(b.fixed, 4);
    EXPECT_EQ(d.update, 6);
    EXPECT_EQ(d.late, 6);
}

}  // namespace

namespace {

TaskOf<int> RollAfter(double seconds, int value) {
    co_await WaitSeconds(seconds);
    if (value < 0) throw std::runtime_error("no value");
    co_return value;
}

TEST(TaskOf, AnAwaitingTaskGetsTheValueInTheFrameItIsReturned) {
    Harness h;
    auto& owner = h.engine().CreateObject("o").AddComponent<Starter>();
    struct Got {
        int value = 0;
        uint64_t frame = 0;
        std::string error;
        bool after = false;
    } got;
    auto reader = [&](double s, int v) -> Task {
        try {
            got.value = co_await RollAfter(s, v);
            got.frame = h.engine().frameCount();
        } catch (const std::exception& e) {
            got.error = e.what();
        }
        got.value += co_await RollAfter(0, 100);  // a second one after a wait
        got.after = true;
    };
    h.Frame();
    owner.StartCoroutine(reader(0.5, 4));
    h.RunSeconds(1);
    EXPECT_EQ(got.frame, 31u);
    EXPECT_EQ(got.value, 104);
    EXPECT_TRUE(got.after);

    got = {};
    owner.StartCoroutine(reader(0.1, -1));
    h.RunSeconds(1);
    EXPECT_EQ(got.error, "no value");
    EXPECT_EQ(got.value, 100);

    // Stopped before the value exists: the reader never reads one.
    got = {};
    TaskHandle t = owner.StartCoroutine(reader(0.5, 4));
    h.Frame(5);
    owner.StopCoroutine(t);
    h.RunSeconds(1);
    EXPECT_FALSE(got.after);
    EXPECT_EQ(got.value, 0);
}

}  // namespace

namespace {

// Stopping a task never runs its waiters inside the Stop call: a caller walking its own list of
// handles is not changed under its feet; the waiters resume in the next task phase.
TEST(TaskStop, WaitersOfAStoppedTaskResumeInTheNextTaskPhase) {
    Harness h;
    auto& owner = h.engine().CreateObject("o").AddComponent<Starter>();
    std::vector<TaskHandle> handles;
    auto forever = []() -> Task {
        for (;;) co_await WaitNextFrame();
    };
    auto waiter = [&](TaskHandle t) -> Task {
        co_await t;
        handles.push_back(owner.StartCoroutine([]() -> Task { co_await WaitNextFrame(); }()));
    };
    handles.push_back(owner.StartCoroutine(forever()));
    handles.push_back(owner.StartCoroutine(waiter(handles[0])));
    for (auto& t : handles) owner.StopCoroutine(t);  // the first stop must not grow `handles`
    EXPECT_EQ(handles.size(), 2u);
    h.Frame();
    EXPECT_EQ(handles.size(), 2u) << "the waiter was stopped too";

    handles.clear();
    handles.push_back(owner.StartCoroutine(forever()));
    TaskHandle w = owner.StartCoroutine(waiter(handles[0]));
    owner.StopCoroutine(handles[0]);
    EXPECT_EQ(handles.size(), 1u);
    h.Frame();
    EXPECT_EQ(handles.size(), 2u);
    EXPECT_FALSE(w.IsRunning());
}

}  // namespace
