// Object lifecycle, weak references and scene loads.

#include <gtest/gtest.h>

#include "engine/headless/harness.h"

using namespace engine;

namespace {

// Runs small scenes through the harness and checks the order of lifecycle calls, the life of weak
// references, the placing of transforms, callback lists and the per-frame calls. Recorder
// components write "tag.Call" into the list that gCalls points to, which the fixture sets for the
// length of one test. Scene loads and Destroy take effect at the end of a frame, so a test
// typically clears the list, makes a change, runs a frame and compares what was noted.
std::vector<std::string>* gCalls = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Only the first Update is noted, so the number of frames run does not change the expected
        // lists.
        if (!updated_) Note("Update");
        updated_ = true;
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (gCalls) gCalls->push_back(tag_ + "." + what);
    }
    std::string tag_;
    bool updated_ = false;
};

struct LifecycleTest : ::testing::Test {
    // Declared before the harness, so it is destroyed after it.
    std::vector<std::string> calls;
    Harness h{{.setup = [](Engine& e) {
        e.scenes().Register({"A", 0, [](Engine& en) {
                                 auto& root = en.CreateObject("root");
                                 root.AddComponent<Recorder>("a1");
                                 root.CreateChild("child").AddComponent<Recorder>("a2");
                             }});
        e.scenes().Register({"B", 1, [](Engine& en) { en.CreateObject("b").AddComponent<Recorder>("b1"); }});
    }}};
    void SetUp() override { gCalls = &calls; }
    // The harness is destroyed after TearDown; with the pointer cleared, calls made while it shuts
    // down are not noted.
    void TearDown() override { gCalls = nullptr; }
};

TEST_F(LifecycleTest, OrderAcrossASceneLoad) {
    ASSERT_TRUE(h.LoadScene("A"));
    // Every creation hook of the scene runs before any enable hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.Awake", "a2.Awake", "a1.OnEnable", "a2.OnEnable"}));
    calls.clear();
    h.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.Start", "a2.Start", "a1.Update", "a2.Update"}));
    calls.clear();
    ASSERT_TRUE(h.engine().scenes().LoadScene("B"));
    EXPECT_TRUE(calls.empty()) << "loads wait for the end of the frame";
    h.Frame();
    // The old scene goes completely before the new one is built, with every disable before the
    // first destroy. "b1.Start" is absent because it waits for the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.OnDisable", "a2.OnDisable", "a1.OnDestroy", "a2.OnDestroy",
                                               "b1.Awake", "b1.OnEnable"}));
    EXPECT_EQ(h.engine().scenes().ActiveSceneName(), "B");
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndIgnored) {
    ASSERT_TRUE(h.LoadScene("A"));
    EXPECT_FALSE(h.engine().scenes().LoadScene("Nowhere"));
    // A load queued in spite of the failure would take effect in this frame and change the active
    // scene.
    h.Frame();
    EXPECT_EQ(h.engine().scenes().ActiveSceneName(), "A");
    EXPECT_TRUE(h.log().ContainsFragment("Nowhere"));
}

TEST_F(LifecycleTest, KeptObjectsSurviveLoadsAndRefsEmptyOnDestroy) {
    ASSERT_TRUE(h.LoadScene("A"));
    GameObject& kept = h.engine().CreateObject("kept");
    kept.DontDestroyOnLoad();
    Ref<GameObject> root(h.Find("root"));
    Ref<Component> rec(h.Find("root")->GetComponent<Recorder>());
    Ref<GameObject> keptRef(kept);
    ASSERT_TRUE(root && rec);
    h.engine().scenes().LoadScene("B");
    h.Frame();
    EXPECT_FALSE(root);
    EXPECT_FALSE(rec);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(keptRef->IsPersistent());

    // Being persistent protects an object from scene loads, not from its own Destroy.
    keptRef->Destroy();
    EXPECT_TRUE(keptRef) << "destruction is deferred to the end of the frame";
    h.Frame();
    EXPECT_FALSE(keptRef);
}

TEST_F(LifecycleTest, DeactivationAndReactivation) {
    ASSERT_TRUE(h.LoadScene("A"));
    h.Frame();
    calls.clear();
    GameObject* root = h.Find("root");
    // The child's own flag is not touched; it is disabled because its parent is.
    root->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.OnDisable", "a2.OnDisable"}));
    EXPECT_FALSE(h.Find("root/child")->activeInHierarchy());
    calls.clear();
    root->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.OnEnable", "a2.OnEnable"}));
    calls.clear();
    // The first frame already ran Start and noted Update, so a second Start is the one thing that
    // could show up here.
    h.Frame();
    EXPECT_TRUE(calls.empty()) << "Start runs once in a component's life";
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
    ASSERT_TRUE(h.LoadScene("A"));
    h.Frame();
    calls.clear();
    GameObject* root = h.Find("root");
    Ref<Component> rec(root->GetComponent<Recorder>());
    // Only the root's recorder goes: "a2" on the child gets no call, and both objects stay.
    rec->Destroy();
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr) << "a component pending destruction is not found";
    h.Frame();
    EXPECT_FALSE(rec);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.OnDisable", "a1.OnDestroy"}));
    EXPECT_TRUE(h.Find("root/child"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    ASSERT_TRUE(h.LoadScene("A"));
    GameObject& off = h.engine().CreateObject("off");
    // Switched off before the component is added, so Awake has to wait. Had it run early, the
    // clear below would have removed it and the comparison would fail.
    off.SetActive(false);
    off.AddComponent<Recorder>("late");
    calls.clear();
    off.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(LifecycleTest, PrefabFieldsAreSetBeforeAwake) {
    struct Stamp : Component {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    ASSERT_TRUE(h.LoadScene("A"));
    // The value is set after AddComponent returns, so a 7 in Awake proves that Instantiate holds
    // Awake back until the prefab function is done. A 0 would mean it ran too early, and -1 that
    // it did not run.
    Prefab prefab = [](GameObject& o) { o.AddComponent<Stamp>().value = 7; };
    GameObject& copy = h.Find("root")->Instantiate(prefab, "copy");
    EXPECT_EQ(copy.GetComponent<Stamp>()->seenInAwake, 7);
}

TEST(Transform, ReparentingKeepsWorldPosition) {
    Harness h;
    GameObject& a = h.engine().CreateObject("a");
    a.transform().SetLocalPosition({100, 50});
    a.transform().SetLocalScale({2, 2, 1});
    GameObject& b = h.engine().CreateObject("b");
    b.transform().SetLocalPosition({10, 20});
    // Keeping the world position rewrites the local values: x becomes (10 - 100) / 2 = -45, and
    // the local scale is halved to cancel the parent's 2.
    b.SetParent(&a);
    EXPECT_NEAR(b.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(b.transform().position().y, 20, 1e-4);
    EXPECT_NEAR(b.transform().localPosition().x, -45, 1e-4);
    EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-4);
    b.SetParent(&a, false);
    // With the world position no longer kept, local zero is the parent's own origin, at x 100.
    b.transform().SetLocalPosition({0, 0});
    EXPECT_NEAR(b.transform().position().x, 100, 1e-4);
}

TEST(Transform, AnchorsPlaceChildrenInsideTheParentRectangle) {
    Harness h;
    GameObject& parent = h.engine().CreateObject("p");
    parent.transform().SetSizeDelta({200, 100});
    GameObject& child = parent.CreateChild("c");
    child.transform().SetAnchors({1, 1}, {1, 1});  // top-right corner
    // Anchor and pivot both at the top right put the child's corner on the parent's: half of 200
    // by 100 from the centre is (100, 50). When the parent widens to 400, x moves to 200.
    child.transform().SetPivot({1, 1});
    child.transform().SetSizeDelta({20, 10});
    child.transform().SetAnchoredPosition({0, 0});
    EXPECT_NEAR(child.transform().position().x, 100, 1e-4);
    EXPECT_NEAR(child.transform().position().y, 50, 1e-4);
    GameObject& fill = parent.CreateChild("f");
    fill.transform().Stretch();
    EXPECT_EQ(fill.transform().RectSize(), (Vec2{200, 100}));
    parent.transform().SetSizeDelta({400, 100});
    EXPECT_EQ(fill.transform().RectSize(), (Vec2{400, 100})) << "stretched children follow their parent";
    EXPECT_NEAR(child.transform().position().x, 200, 1e-4);
}

TEST(CallbackList, IdentityOrderAndChangesDuringInvoke) {
    struct Sub : Component {
        std::vector<int>* out = nullptr;
        int id = 0;
        // Puts receiver and argument into one number: id 1 called with 5 gives 105.
        void On(int v) { out->push_back(id * 100 + v); }
    };
    Harness h;
    auto& o = h.engine().CreateObject("o");
    std::vector<int> got;
    auto& a = o.AddComponent<Sub>();
    auto& b = o.AddComponent<Sub>();
    a.out = b.out = &got;
    a.id = 1;
    b.id = 2;
    CallbackList<int> list;
    // An entry is known by its method and its object together, so the same method is listed twice
    // here, and removing it for one object leaves the other's entry in place.
    list.Add<&Sub::On>(a);
    list.Add<&Sub::On>(b);
    auto lambda = list.Add([&](int v) {
        got.push_back(v);
        list.Remove<&Sub::On>(a);  // takes effect from the next invocation
    });
    list.Invoke(5);
    EXPECT_EQ(got, (std::vector<int>{105, 205, 5}));
    got.clear();
    // A lambda has no method to be named by, so it is removed through the handle that Add
    // returned.
    list.Remove(lambda);
    list.Invoke(6);
    EXPECT_EQ(got, (std::vector<int>{206}));
    EXPECT_FALSE(list.Remove<&Sub::On>(a)) << "removing what is not there changes nothing";
}

// Subscriptions that end with their owner or their scope, and a list that dies before its connection.
TEST(CallbackList, SubscriptionsEndWithTheirOwnerOrConnection) {
    Harness h;
    auto& o = h.engine().CreateObject("o");
    auto& owner = o.AddComponent<Component>();
    std::vector<std::string> got;
    CallbackList<int> list;
    // Tied to the owner's life: nobody removes this entry by hand.
    list.Add(owner, [&](int) { got.push_back("owned"); });
    {
        // The connection's destructor removes the entry at the closing brace, so "scoped" is heard
        // once.
        Connection c = list.Subscribe([&](int) { got.push_back("scoped"); });
        list.Invoke(1);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"owned", "scoped"}));
    o.Destroy();
    // Destroy is deferred, so the owner is gone only after this frame.
    h.Frame();
    got.clear();
    list.Invoke(2);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(list.Count(), 0u) << "dead owners' entries are dropped";

    Connection outlives;
    {
        CallbackList<int> shortLived;
        // The connection is declared outside the braces and the list inside, so the list dies
        // first and the connection must not reach into it afterwards.
        outlives = shortLived.Subscribe([](int) {});
    }
    outlives.Disconnect();  // the list is gone: nothing to remove, no crash
}

}  // namespace

namespace {

// Only components that override a per-frame call are called; overriding one does not drop the others.
TEST(FrameCalls, EmptyDefaultsLeaveTheListsAndOverridesStay) {
    struct Late : Component {
        int late = 0;
        void LateUpdate() override { ++late; }
    };
    struct Both : Component {
        int update = 0, fixed = 0;
        void Update() override { ++update; }
        void FixedUpdate() override { ++fixed; }
    };
    Harness h;
    auto& o = h.engine().CreateObject("o");
    auto& late = o.AddComponent<Late>();
    auto& both = o.AddComponent<Both>();
    // Overrides no per-frame call; it sits beside the other two to show that leaving it out does
    // not disturb them.
    struct Plain : Component {};
    o.AddComponent<Plain>();
    h.Frame(3);
    o.SetActive(false);
    // The counts must go on from 3 to 6: a component that lost its place on being disabled would
    // stay at 3.
    o.SetActive(true);  // re-enabling keeps what was learnt
    h.Frame(3);
    EXPECT_EQ(late.late, 6);
    EXPECT_EQ(both.update, 6);
    // Six frames make 0.1 s, or five steps; asking for four leaves room for a last step that
    // rounding delays.
    EXPECT_GE(both.fixed, 4) << "fixed steps of 0.02 s over 6 frames of 1/60 s";
}

}  // namespace
