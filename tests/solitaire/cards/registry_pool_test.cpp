// The update registry, the card pool and the settings holder.

#include <functional>

#include "solitaire/screens/update_system.h"
#include "tests/solitaire/cards/cards_table.h"

namespace cards_test {
namespace {

// A registering component that records its calls and may run an action from inside one.
class Probe : public RegisterSystem {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void(Probe&)> onUpdate;
    int updates = 0, fixed = 0, late = 0;
    void OnUpdate() override {
        ++updates;
        if (log) log->push_back(name);
        if (onUpdate) onUpdate(*this);
    }
    void OnFixedUpdate() override { ++fixed; }
    void OnLateUpdate() override { ++late; }
};

struct Registry {
    CardsTable t;
    UpdateSystem& reg() { return *UpdateSystem::Instance(t.e()); }
    Probe& Add(const std::string& name, std::vector<std::string>* log) {
        auto& p = t.e().CreateObject(name).AddComponent<Probe>();
        p.name = name;
        p.log = log;
        return p;
    }
};

TEST(UpdateRegistry, RegisterAndRemoveAreIdempotent) {
    Registry r;
    std::vector<std::string> log;
    Probe& a = r.Add("A", &log);
    r.t.h().Frame();
    const int base = r.reg().UpdateCount;
    r.reg().RegisterUpdate(&a);
    r.reg().RegisterUpdate(&a);
    EXPECT_EQ(r.reg().UpdateCount, base);
    r.reg().RemoveUpdate(&a);
    EXPECT_EQ(r.reg().UpdateCount, base - 1);
    r.reg().RemoveUpdate(&a);
    EXPECT_EQ(r.reg().UpdateCount, base - 1);
    EXPECT_EQ(static_cast<int>(r.reg().OnUpdates.size()), r.reg().UpdateCount);
    // Disabled: off the list; enabled again: back at the end.
    r.reg().RegisterUpdate(&a);
    a.SetEnabled(false);
    EXPECT_EQ(r.reg().UpdateCount, base - 1);
    a.SetEnabled(true);
    EXPECT_EQ(r.reg().UpdateCount, base);
}

TEST(UpdateRegistry, OnlyTheFlaggedCallsArrive) {
    Registry r;
    Probe& a = r.Add("A", nullptr);
    r.t.h().Frame(10);
    EXPECT_GE(a.updates, 9);
    EXPECT_EQ(a.fixed, 0);
    EXPECT_EQ(a.late, 0);
    auto& b = r.t.e().CreateObject("B").AddComponent<Probe>();
    b.SetEnabled(false);  // flags are read when the component is enabled
    b.IsRegisterUpdateSystem = false;
    b.IsRegisterFixedUpdateSystem = true;
    b.IsReigisterLateUpdateSystem = true;
    b.SetEnabled(true);
    r.t.h().Frame(10);
    EXPECT_EQ(b.updates, 0);
    EXPECT_GT(b.fixed, 0);
    EXPECT_EQ(b.late, 10);
}

TEST(UpdateRegistry, DispatchToleratesEntriesLeavingAndJoiningInTheirOwnCall) {
    Registry r;
    std::vector<std::string> log;
    Probe& a = r.Add("A", &log);
    Probe& b = r.Add("B", &log);
    Probe& c = r.Add("C", &log);
    r.t.h().Frame();
    // A removes itself: B, right behind it, is still called this frame.
    a.onUpdate = [&](Probe& self) {
        r.reg().RemoveUpdate(&self);
        self.onUpdate = nullptr;
    };
    log.clear();
    r.t.h().Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
    // B leaves and registers again in its own call: called once, and now last.
    b.onUpdate = [&](Probe& self) {
        r.reg().RemoveUpdate(&self);
        r.reg().RegisterUpdate(&self);
        self.onUpdate = nullptr;
    };
    log.clear();
    r.t.h().Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "C"}));
    log.clear();
    r.t.h().Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B"}));
    // C removes B before B's turn: B is not called; A joining now waits for the next frame.
    c.onUpdate = [&](Probe&) {
        r.reg().RemoveUpdate(&b);
        r.reg().RegisterUpdate(&a);
        c.onUpdate = nullptr;
    };
    log.clear();
    r.t.h().Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"C"}));
    log.clear();
    r.t.h().Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"C", "A"}));
}

TEST(UpdateRegistry, SecondPersistentInstanceRemovesItself) {
    CardsTable t;
    PoolSystem* first = PoolSystem::Instance(t.e());
    t.h().LoadScene(kScene);  // the scene holds another persistent pool
    t.h().Frame(2);
    EXPECT_EQ(PoolSystem::Instance(t.e()), first);
    EXPECT_EQ(first->GetNumberOfCards(), 52);
}

TEST(CardPool, ReturnAndCountWithDestroyedCards) {
    CardsTable t;
    PoolSystem& pool = *PoolSystem::Instance(t.e());
    ASSERT_EQ(pool.GetNumberOfCards(), 52);
    CardBehaviour* first = pool.ItemProperties[0].Get();
    // Returned twice: held once, at the end.
    pool.ReturnToPool(first);
    pool.ReturnToPool(first);
    EXPECT_EQ(pool.GetNumberOfCards(), 52);
    EXPECT_EQ(pool.ItemProperties.back(), first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->gameObject().parent(), &pool.gameObject());
    pool.ReturnToPool(nullptr);
    // Two neighbours destroyed: both entries go.
    pool.ItemProperties[3]->gameObject().Destroy();
    pool.ItemProperties[4]->gameObject().Destroy();
    t.h().Frame();
    EXPECT_EQ(pool.GetNumberOfCards(), 50);
    // Clearing destroys what still exists and empties the list.
    pool.ItemProperties.insert(pool.ItemProperties.begin() + 1, engine::Ref<CardBehaviour>());
    pool.ClearCards();
    EXPECT_TRUE(pool.ItemProperties.empty());
    t.h().Frame();
    EXPECT_EQ(pool.gameObject().ChildCount(), 0u);
}

TEST(SolitaireSettings, DefaultsAndStoredValues) {
    CardsTable t;
    engine::Engine& e = t.e();
    EXPECT_EQ(Contains::CurrentStyle(e), E::Themes::Default);
    EXPECT_FALSE(Contains::IsRightHanded(e));
    EXPECT_TRUE(Contains::IsSoundOn(e));
    EXPECT_TRUE(Contains::IsMusicOn(e));
    e.settings().SetString("Style", "Sparkle");
    EXPECT_EQ(Contains::CurrentStyle(e), E::Themes::Candy);
    Contains::SetCurrentStyle(e, E::Themes::Default);
    EXPECT_EQ(e.settings().GetString("Style"), "Default");
    Contains::SetCurrentStyle(e, static_cast<E::Themes>(5));
    EXPECT_EQ(e.settings().GetString("Style"), "Default");
    Contains::SetIsRightHanded(e, true);
    EXPECT_EQ(e.settings().GetInt("RightHanded"), 1);
    e.settings().SetInt("RightHanded", 2);
    EXPECT_FALSE(Contains::IsRightHanded(e));
    Contains::SetBestMoveOnHard(e, 7);
    EXPECT_EQ(e.settings().GetInt("BestMoveOnHard"), 7);
    Contains::SetMoves(e, 123456);
    EXPECT_EQ(Contains::Moves(e), 99999);
    Contains::SetMoves(e, -3);
    EXPECT_EQ(Contains::Moves(e), 0);
    // Running values belong to their engine.
    CardsTable other;
    Contains::Score(e) = 40;
    EXPECT_EQ(Contains::Score(other.e()), 0);
}

}  // namespace
}  // namespace cards_test
