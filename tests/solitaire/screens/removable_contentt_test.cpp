// The keeper of the objects shared by the solitaire scenes: found from its very first frame, removes
// its list and itself, and never piles up when its scene is entered again.

#include "common/removable_contentt.h"

#include <gtest/gtest.h>

#include "engine/headless/harness.h"

using namespace engine;
using Games::RemovableContentt;

namespace {

// Looks for the keeper when it starts: a command in the scene's first frame.
class EarlyLookup : public Component {
public:
    bool found = false;
    void Start() override { found = RemovableContentt::instance(engine()) != nullptr; }
};

Harness MakeHarness() {
    return Harness({.setup = [](Engine& e) {
        e.scenes().Register({"Solitaire", 1, [](Engine& en) {
                                 GameObject& kept = en.CreateObject("Kept");
                                 kept.DontDestroyOnLoad();
                                 en.CreateObject("Looker").AddComponent<EarlyLookup>();
                                 auto& k = en.CreateObject("Keeper").AddComponent<RemovableContentt>();
                                 k.remoavableList.emplace_back(kept);
                             }});
        e.scenes().Register({"Other", 0, [](Engine& en) { en.CreateObject("Plain"); }});
    }});
}

int CountRoots(Engine& e, const std::string& name) {
    int n = 0;
    for (GameObject* o : e.RootObjects())
        if (o->name() == name && !o->IsDestroyPending()) ++n;
    return n;
}

TEST(RemovableContenttTest, FoundInItsFirstFrameAndRemovesItsListAndItself) {
    Harness h = MakeHarness();
    ASSERT_TRUE(h.LoadScene("Solitaire"));
    h.Frame();
    EXPECT_TRUE(h.FindComponent<EarlyLookup>("Looker")->found);
    RemovableContentt* k = RemovableContentt::instance(h.engine());
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->gameObject().IsPersistent());

    ASSERT_TRUE(h.LoadScene("Other"));
    EXPECT_EQ(CountRoots(h.engine(), "Keeper"), 1) << "kept across the load";
    RemovableContentt::instance(h.engine())->RemoveList();
    h.Frame();
    EXPECT_EQ(h.Find("Kept"), nullptr);
    EXPECT_EQ(h.Find("Keeper"), nullptr);
    EXPECT_EQ(RemovableContentt::instance(h.engine()), nullptr);
}

TEST(RemovableContenttTest, EnteringAgainNeverPilesUpKeepersAndLeavingRemovesBothVisits) {
    Harness h = MakeHarness();
    ASSERT_TRUE(h.LoadScene("Solitaire"));
    ASSERT_TRUE(h.LoadScene("Solitaire"));
    h.Frame();
    EXPECT_EQ(CountRoots(h.engine(), "Keeper"), 1);
    EXPECT_EQ(CountRoots(h.engine(), "Kept"), 2) << "each visit made its object";
    RemovableContentt::instance(h.engine())->RemoveList();
    h.Frame();
    EXPECT_EQ(CountRoots(h.engine(), "Kept"), 0) << "the duplicate keeper handed its list over";

    // Back to the other game and in again: fresh objects, one keeper.
    ASSERT_TRUE(h.LoadScene("Other"));
    ASSERT_TRUE(h.LoadScene("Solitaire"));
    h.Frame();
    EXPECT_EQ(CountRoots(h.engine(), "Keeper"), 1);
    EXPECT_EQ(CountRoots(h.engine(), "Kept"), 1);
}

}  // namespace
