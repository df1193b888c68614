// The start of a game: the card set made once, the mode wait, the deal card by card, the order in
// which the game manager and the controller start, and a restart in the middle of the deal.

#include <algorithm>
#include <map>

#include "solitaire/cards/data_system.h"
#include "tests/solitaire/flow/flow_fixture.h"

namespace flow_test {
namespace {

using DealTest = FlowScene;

TEST_F(DealTest, ModeIsAwaitedForEverAndTheDealStartsOneSecondAfterIt) {
    EXPECT_EQ(Manager()->stateGame, E::StateGame::Waiting);
    EXPECT_EQ(Manager()->ModeGame, E::ModeGame::None);
    h.RunSeconds(30);
    EXPECT_EQ(Stock().cardsUsingLock.size(), 52u);
    EXPECT_EQ(TableauCount(), 0);
    EXPECT_EQ(Clock().GetTimeDisplay(), "Time: 00:00");
    EXPECT_EQ(Manager()->stateGame, E::StateGame::Waiting);

    ASSERT_TRUE(TapMode());  // runs the tap's frame, F
    const uint64_t tapFrame = e().frameCount();
    EXPECT_EQ(Manager()->ModeGame, E::ModeGame::Easy);
    TapMode(true);  // a second choice, while the panel fades, changes nothing
    EXPECT_EQ(Manager()->ModeGame, E::ModeGame::Easy);

    // Frame of each card's arrival in the tableau, in the order they are taken from the stock.
    std::vector<uint64_t> dealtAt;
    std::vector<int> column;
    std::map<const CardBehaviour*, bool> seen;
    while (dealtAt.size() < 28 && e().frameCount() < tapFrame + 400) {
        for (int k = 1; k <= 7; ++k)
            for (auto& c : Column(k))
                if (!seen[c.Get()]) {
                    seen[c.Get()] = true;
                    dealtAt.push_back(e().frameCount());
                    column.push_back(k);
                }
        if (dealtAt.size() < 28) h.Frame();
    }
    ASSERT_EQ(dealtAt.size(), 28u);
    // 1.0 s after the tap, then one card every 0.035 s: three frames at 1/60 s.
    for (size_t i = 0; i < dealtAt.size(); ++i) EXPECT_EQ(dealtAt[i], tapFrame + 60 + 3 * i) << "card " << i;
    const std::vector<int> expectedColumns = {1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 3,
                                              4, 5, 6, 7, 4, 5, 6, 7, 5, 6, 7, 6, 7, 7};
    EXPECT_EQ(column, expectedColumns);
    EXPECT_FALSE(Manager()->IsGameReady()) << "no play before the deal is over";
    ASSERT_TRUE(h.RunUntil([this] { return Manager()->IsGameReady(); }, 1));
    // The last card's pause (3 frames), one frame, then play.
    EXPECT_EQ(e().frameCount(), dealtAt.back() + 4);
}

TEST_F(DealTest, DealtTableauFacesAndStock) {
    const std::vector<CardBehaviour*> stockOrder = [this] {
        std::vector<CardBehaviour*> v;
        for (auto& c : Stock().cardsUsingLock) v.push_back(c.Get());
        return v;
    }();
    ASSERT_EQ(stockOrder.size(), 52u);
    ASSERT_TRUE(StartPlaying());
    // The deal takes from the end of the stock list: the first card to column 1 face up, the second to
    // column 2 face down, the eighth (pass 2) to column 2 face up.
    EXPECT_EQ(Column(1)[0].Get(), stockOrder[51]);
    EXPECT_EQ(Column(2)[0].Get(), stockOrder[50]);
    EXPECT_EQ(Column(2)[1].Get(), stockOrder[44]);
    for (int k = 1; k <= 7; ++k) {
        ASSERT_EQ(Column(k).size(), static_cast<size_t>(k)) << "column " << k;
        for (int i = 0; i < k; ++i)
            EXPECT_EQ(Column(k)[static_cast<size_t>(i)]->IsUnlocked(), i == k - 1)
                << "column " << k << " card " << i;
    }
    EXPECT_EQ(Stock().cardsUsingLock.size(), 24u);
    EXPECT_TRUE(Stock().cardUsingUnlock.empty());
    EXPECT_EQ(Play()->CardLocked.size(), 45u);
    for (auto& c : Stock().cardsUsingLock) EXPECT_EQ(c->GetProperties()->cardOnBoard, E::CardBoard::CardHint);
    h.Frame(6);  // the last card's flight
    EXPECT_EQ(Problems(), std::vector<std::string>{});
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Moves(), 0);
}

TEST_F(DealTest, ASeedGivesTheSameDealEveryTime) {
    auto deal = [](uint64_t seed) {
        struct Seeded : FlowScene {
            explicit Seeded(uint64_t s) : FlowScene(s) {}
            void TestBody() override {}
        } scene(seed);
        scene.Enter();
        std::vector<std::string> names = Names(scene.Stock().cardsUsingLock);
        return names;
    };
    EXPECT_EQ(deal(11), deal(11));
    EXPECT_NE(deal(11), deal(12));
}

// Restarting during the deal: nothing of the old game runs on, every card is pooled face down, and the
// new game deals a fresh full set from the same 52 objects.
TEST_F(DealTest, RestartDuringTheDealDealsAFreshFullSet) {
    std::vector<const CardBehaviour*> objects;
    for (auto& c : Pool().ItemProperties) objects.push_back(c.Get());
    ASSERT_EQ(objects.size(), 52u);
    ASSERT_TRUE(TapMode());
    h.RunSeconds(1.4);  // some cards dealt, some in flight
    ASSERT_GT(TableauCount(), 5);
    ASSERT_LT(TableauCount(), 28);
    auto* touch = TouchEventSystem::Instance(e());
    ASSERT_NE(touch, nullptr);
    touch->DoRestartGame();
    h.Frame();
    ASSERT_TRUE(WaitForPlayingScene());
    h.Frame();
    EXPECT_EQ(Manager()->ModeGame, E::ModeGame::None);
    EXPECT_EQ(Stock().cardsUsingLock.size(), 52u);
    EXPECT_EQ(TableauCount(), 0);
    EXPECT_EQ(Play()->CardLocked.size(), 52u);
    ASSERT_EQ(Pool().GetNumberOfCards(), 52);
    for (auto& c : Pool().ItemProperties) {
        EXPECT_NE(std::find(objects.begin(), objects.end(), c.Get()), objects.end())
            << "a card was made anew";
        EXPECT_FALSE(c->IsUnlocked());
    }
    h.RunSeconds(2);  // the old deal would have gone on by now
    EXPECT_EQ(TableauCount(), 0);
    ASSERT_TRUE(StartPlaying());
    EXPECT_EQ(TableauCount(), 28);
    EXPECT_EQ(Stock().cardsUsingLock.size(), 24u);
    h.Frame(6);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// With 52 cards pooled the set is kept; with one gone it is made anew (as new objects).
TEST_F(DealTest, TheSetIsRebuiltOnlyWhenCardsAreMissing) {
    CardList before = Pool().ItemProperties;
    auto alive = [&before] {
        return std::count_if(before.begin(), before.end(),
                             [](const engine::Ref<CardBehaviour>& c) { return static_cast<bool>(c); });
    };
    ASSERT_TRUE(StartPlaying());
    auto restart = [this] {
        TouchEventSystem::Instance(e())->DoRestartGame();
        h.Frame();
        ASSERT_TRUE(WaitForPlayingScene());
    };
    restart();
    EXPECT_EQ(alive(), 52) << "52 pooled cards are kept";
    EXPECT_EQ(Pool().ItemProperties.size(), 52u);

    Pool().ItemProperties.front()->gameObject().Destroy();
    h.Frame();
    restart();
    h.Frame();
    EXPECT_EQ(alive(), 0) << "51 pooled cards are replaced by a new set";
    EXPECT_EQ(Pool().GetNumberOfCards(), 52);
    EXPECT_EQ(Stock().cardsUsingLock.size(), 52u);
}

// Making the set is one pass over the deck data: an empty record is skipped, not waited for.
TEST_F(DealTest, AnEmptyDeckRecordIsSkipped) {
    DataSystem* data = DataSystem::Instance(e());
    ASSERT_NE(data, nullptr);
    for (CardStyle& style : data->cardStyle)
        if (style.Id == 0) style.cardsData[5] = nullptr;
    Manager()->InitCards();
    h.Frame();
    EXPECT_EQ(Pool().GetNumberOfCards(), 51);
}

// Both start orders of the game manager and the controller make the deck once and lose no card.
TEST(DealStartOrder, EitherStartOrderDealsOnceAndLosesNoCard) {
    for (bool managerFirst : {true, false}) {
        SCOPED_TRACE(managerFirst ? "game manager first" : "controller first");
        engine::Harness h(engine::HarnessConfig{
            540, 960, 3, "", [managerFirst](engine::Engine& en) {
                en.scenes().Register({"FlowOrder", 30, [managerFirst](engine::Engine& e) {
                                          app::BuildSolitaireTable(e);
                                          if (managerFirst)
                                              e.CreateObject("GameManager").AddComponent<GameManager>();
                                          e.CreateObject("GamePlay").AddComponent<GamePlay>();
                                          if (!managerFirst)
                                              e.CreateObject("GameManager").AddComponent<GameManager>();
                                          e.CreateObject("UndoSystem").AddComponent<UndoSystem>();
                                          e.CreateObject("TimeSystem").AddComponent<TimeSystem>();
                                      }});
            }});
        ASSERT_TRUE(h.LoadScene("FlowOrder"));
        h.Frame();
        GameManager* gm = GameManager::Instance(h.engine());
        PoolSystem* pool = PoolSystem::Instance(h.engine());
        ASSERT_TRUE(gm && pool);
        EXPECT_EQ(pool->GetNumberOfCards(), 52);
        EXPECT_EQ(HidenCardsManager::Instance(h.engine())->cardsUsingLock.size(), 52u);
        gm->ModeGame = E::ModeGame::Hard;
        ASSERT_TRUE(h.RunUntil([gm] { return gm->IsGameReady(); }, 5));
        EXPECT_EQ(pool->GetNumberOfCards(), 52);
        h.Frame(6);
        TableCheck check;
        EXPECT_EQ(TableInvariants::Check(h.engine(), check), std::vector<std::string>{});
        EXPECT_EQ(HidenCardsManager::Instance(h.engine())->cardsUsingLock.size(), 24u);
    }
}

}  // namespace
}  // namespace flow_test
