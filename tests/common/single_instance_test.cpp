// The per-engine single-instance rule: persistent first instance stays, duplicates remove themselves,
// a destroyed duplicate leaves the survivor, and two engines never share an instance.

#include "common/single_instance.h"

#include <gtest/gtest.h>

#include "engine/headless/harness.h"

using namespace engine;

namespace {

// Two empty components, one marked persistent when added and one left as it is, show the two
// outcomes when a second instance turns up. Scenes A and B each create one of both kinds, so
// loading A and then B produces the clash. The tests compare the pointer Instance returns for an
// engine with the objects found in it, and step a frame after a Destroy before looking again.
class Keeper : public Games::SingleInstance<Keeper> {};
class Plain : public Games::SingleInstance<Plain> {};

// The flag is set once AddComponent has returned, so it cannot affect anything done during that
// call.
void AddKeeper(Engine& e, const char* name) {
    auto& k = e.CreateObject(name).AddComponent<Keeper>();
    k.IsPersistence = true;
}

// Only registers the scenes; each test loads what it needs. Object names differ between A and B so
// a test can tell whose copy survived.
Harness MakeHarness() {
    return Harness({.setup = [](Engine& e) {
        e.scenes().Register({"A", 0, [](Engine& en) {
                                 AddKeeper(en, "keeperA");
                                 en.CreateObject("plainA").AddComponent<Plain>();
                             }});
        e.scenes().Register({"B", 1, [](Engine& en) {
                                 AddKeeper(en, "keeperB");
                                 en.CreateObject("plainB").AddComponent<Plain>();
                             }});
    }});
}

TEST(SingleInstanceTest, PersistentFirstStaysDuplicateRemovesItsObject) {
    Harness h = MakeHarness();
    ASSERT_TRUE(h.LoadScene("A"));
    Keeper* first = Keeper::Instance(h.engine());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().IsPersistent());
    EXPECT_EQ(Plain::Instance(h.engine()), h.FindComponent<Plain>("plainA"));

    ASSERT_TRUE(h.LoadScene("B"));
    h.Frame();
    EXPECT_EQ(Keeper::Instance(h.engine()), first) << "the first persistent instance stays";
    EXPECT_EQ(h.Find("keeperB"), nullptr) << "the duplicate removed its own object";
    EXPECT_EQ(Plain::Instance(h.engine()), h.FindComponent<Plain>("plainB")) << "a plain one replaces";

    first->gameObject().Destroy();
    h.Frame();
    EXPECT_EQ(Keeper::Instance(h.engine()), nullptr) << "an instance is never created on demand";
}

TEST(SingleInstanceTest, DestroyedReplacedInstanceDoesNotClearTheNewOne) {
    Harness h = MakeHarness();
    ASSERT_TRUE(h.LoadScene("A"));
    GameObject& second = h.engine().CreateObject("plain2");
    Plain& p2 = second.AddComponent<Plain>();
    // No frame has run yet: the newcomer takes over as soon as it is added.
    EXPECT_EQ(Plain::Instance(h.engine()), &p2);
    // The old instance goes after being replaced. If its removal cleared the entry without
    // checking whose it was, the lookup below would give null instead of p2.
    h.Find("plainA")->Destroy();
    h.Frame();
    EXPECT_EQ(Plain::Instance(h.engine()), &p2);
}

TEST(SingleInstanceTest, TwoEnginesNeverShareAnInstance) {
    Harness a = MakeHarness();
    Harness b = MakeHarness();
    ASSERT_TRUE(a.LoadScene("A"));
    // Asked while only a has loaded a scene, so an instance shared across the process would show
    // up here.
    EXPECT_EQ(Keeper::Instance(b.engine()), nullptr);
    ASSERT_TRUE(b.LoadScene("A"));
    EXPECT_NE(Keeper::Instance(a.engine()), Keeper::Instance(b.engine()));
    EXPECT_EQ(&Keeper::Instance(b.engine())->engine(), &b.engine());
}

}  // namespace
