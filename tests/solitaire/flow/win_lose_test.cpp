// The end of a game: the win as soon as the last face-down card turns up with the stock and waste
// empty, the automatic finishing, and the lose test (no useful move left).

#include <map>

#include "tests/solitaire/flow/flow_fixture.h"

namespace flow_test {
namespace {

using WinLoseTest = FlowScene;

Position NearlyWon() {
    Position p;
    p.foundations = {{{"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "10C", "JC", "QC"},
                      {"AH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "10H", "JH", "QH"},
                      {"AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "10D", "JD", "QD"},
                      {"AS", "2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "10S"}}};
    p.columns = {{{"#KC", "JS"}, {"KH"}, {"KD"}, {"KS"}, {"QS"}, {}, {}}};
    return p;
}

TEST_F(WinLoseTest, TheLastTurnUpWinsAndTheTableauIsCollectedColumnOneFirst) {
    ASSERT_TRUE(StartPlaying());
    Lay(NearlyWon());
    Score() = 100;
    // Foundation arrivals and the win panel, frame by frame.
    std::vector<std::pair<std::string, uint64_t>> arrivals;
    std::map<const CardBehaviour*, bool> seen;
    for (int f = 1; f <= 4; ++f)
        for (auto& c : Foundation(f)) seen[c.Get()] = true;
    seen[Card("JS")] = true;
    uint64_t panelAt = 0;
    const uint64_t start = e().frameCount();
    h.TapScreen(Screen(Grip(Card("JS"))));  // to its foundation; the king of clubs beneath turns up
    uint64_t wonAt = 0;
    while (!panelAt && e().frameCount() < start + 400) {
        if (!wonAt && Manager()->IsGameEnd()) {
            wonAt = e().frameCount();
            EXPECT_EQ(TableauCount(), 4) << "won at once, with cards still in the tableau";
        }
        h.Frame();
        for (int f = 1; f <= 4; ++f)
            for (auto& c : Foundation(f))
                if (!seen[c.Get()]) {
                    seen[c.Get()] = true;
                    arrivals.emplace_back(NameOf(c.Get()), e().frameCount());
                }
        if (HudSystem* hud = HudSystem::Instance(e()); hud && hud->IsResultShowing())
            panelAt = e().frameCount();
    }
    ASSERT_EQ(arrivals.size(), 5u);
    const std::vector<std::string> order = {"KH", "KD", "QS", "KS"};
    // The king of clubs went up in the frame of the win; the others one every 0.07 s (5 frames).
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(arrivals[i + 1].first, order[i]);
        EXPECT_EQ(arrivals[i + 1].second, arrivals[0].second + 5 * (i + 1));
    }
    EXPECT_EQ(arrivals[0].first, "KC");
    EXPECT_EQ(arrivals[0].second, wonAt);
    // The last card, its 0.07 s, then 1.0 s before the panel.
    EXPECT_EQ(panelAt, arrivals.back().second + 5 + 60);
    EXPECT_EQ(Score(), 100 + 5 + 5 + 5 * 5) << "the tap, the turn-up, and five collected cards";
    EXPECT_TRUE(HudSystem::Instance(e())->UIWin->activeSelf());
}

TEST_F(WinLoseTest, ACardLeftInTheWasteHoldsTheWin) {
    ASSERT_TRUE(StartPlaying());
    Position p = NearlyWon();
    p.columns = {{{"KC"}, {"KH"}, {"KD"}, {"KS"}, {"JS"}, {}, {}}};
    p.waste = {"QS"};
    Lay(p);
    TapCard("JS");
    EXPECT_FALSE(Manager()->IsGameEnd()) << "the queen of spades is still in the waste";
    TapCard("QS");
    EXPECT_TRUE(Manager()->IsGameEnd());
}

struct LoseCase {
    const char* name;
    Position position;
    bool lost;
};

// Stock and waste (mostly) empty, the lose test run as a landing runs it.
TEST_F(WinLoseTest, TheLoseTestLooksForEveryUsefulMove) {
    const std::vector<LoseCase> cases = {
        {"a king resting on a face-down card can open the empty column",
         {.columns = {{{"#2H", "KS"}, {}, {"3C"}, {}, {}, {}, {}}}, .restColumn = 6, .restTopFaceUp = false},
         false},
        {"the same king at the bottom of its column",
         {.columns = {{{"KS"}, {}, {"3C"}, {}, {}, {}, {}}}, .restColumn = 6, .restTopFaceUp = false},
         true},
        {"a move in the tableau",
         {.columns = {{{"#2H", "QS"}, {"KH"}, {}, {}, {}, {}, {}}}, .restColumn = 6, .restTopFaceUp = false},
         false},
        {"a waste card that fits a column after a pass through the waste",
         {.columns = {{{"#2H", "5S"}, {}, {}, {}, {}, {}, {}}},
          .waste = {"4H", "9C"},
          .restColumn = 6,
          .restTopFaceUp = false},
         false},
        {"nothing fits anywhere",
         {.columns = {{{"#2H", "5S"}, {"#4D", "9C"}, {}, {}, {}, {}, {}}},
          .waste = {"JC", "8C"},
          .restColumn = 6,
          .restTopFaceUp = false},
         true},
    };
    ASSERT_TRUE(StartPlaying());
    for (const LoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.position);
        Manager()->stateGame = E::StateGame::Playing;
        Play()->CheckIsConditionLose();
        h.Frame();
        EXPECT_EQ(Manager()->IsGameEnd(), c.lost);
        EXPECT_EQ(HudSystem::Instance(e())->UILose->activeSelf(), c.lost);
        if (c.lost) {
            // Back to a game in play for the next case.
            HudSystem::Instance(e())->UILose->SetActive(false);
            HudSystem::Instance(e())->UIBanner->SetActive(false);
        }
    }
}

// A game that can still be played is not lost, even when the hint searches find nothing: a king in the
// waste for an empty column, or a foundation card that can come down so that a column card covering a
// face-down card moves onto it. A face-down top card is never a move, even where it would fit.
TEST_F(WinLoseTest, PlayableGamesAreNotLostAndFaceDownCardsAreNoMove) {
    const std::vector<LoseCase> cases = {
        {"a king alone in the waste, with an empty column",
         {.columns = {{{"#2H", "3C"}, {}, {}, {}, {}, {}, {}}},
          .waste = {"KH"},
          .restColumn = 6,
          .restTopFaceUp = false},
         false},
        {"a king deeper in the waste, reachable on the next pass",
         {.columns = {{{"#2H", "3C"}, {}, {}, {}, {}, {}, {}}},
          .waste = {"KH", "8C"},
          .restColumn = 6,
          .restTopFaceUp = false},
         false},
        {"the five of hearts comes down onto the six of spades for the four of clubs",
         {.columns =
              {{{"6S"}, {"#9C", "4C"}, {"#2D", "KD"}, {"#3D", "KC"}, {"#4S", "KH"}, {"#5D", "KS"}, {}}},
          .foundations = {{{"AH", "2H", "3H", "4H", "5H"}, {}, {}, {}}},
          .restColumn = 6,
          .restTopFaceUp = false},
         false},
        {"a face-down top card that would fit the jack of spades",
         {.columns =
              {{{"#2H", "#10H"}, {"JS"}, {"#3D", "KD"}, {"#3C", "KC"}, {"#4S", "KH"}, {"#5D", "KS"}, {}}},
          .restColumn = 6,
          .restTopFaceUp = false},
         true},
    };
    ASSERT_TRUE(StartPlaying());
    for (const LoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.position);
        Manager()->stateGame = E::StateGame::Playing;
        Play()->CheckIsConditionLose();
        h.Frame();
        EXPECT_EQ(Manager()->IsGameEnd(), c.lost);
        if (!c.lost) {
            bool stockLeft = true;
            EXPECT_TRUE(Play()->FindUsefulMove(&stockLeft)) << "the move that keeps the game alive";
        }
        if (c.lost) {
            HudSystem::Instance(e())->UILose->SetActive(false);
            HudSystem::Instance(e())->UIBanner->SetActive(false);
        }
    }
}

TEST_F(WinLoseTest, NoLoseTestWhileWaiting) {
    ASSERT_TRUE(StartPlaying());
    Lay({.columns = {{{"KS"}, {}, {}, {}, {}, {}, {}}}, .restColumn = 6, .restTopFaceUp = false});
    Manager()->stateGame = E::StateGame::Waiting;  // an undo runs
    Play()->CheckIsConditionLose();
    h.Frame();
    EXPECT_EQ(Manager()->stateGame, E::StateGame::Waiting);
    EXPECT_FALSE(HudSystem::Instance(e())->IsResultShowing());
}

}  // namespace
}  // namespace flow_test
