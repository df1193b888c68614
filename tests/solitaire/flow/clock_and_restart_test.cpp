// The clock and its text, score and moves at the start of a game, and a restart that leaves nothing of
// the old game running.

#include "tests/solitaire/flow/flow_fixture.h"

namespace flow_test {
namespace {

using ClockTest = FlowScene;

TEST_F(ClockTest, TicksTurnOverAndFormat) {
    struct Case {
        int hour, minute, second;
        const char* shown;       // as it stands
        const char* afterATick;  // one second of play later
    };
    const Case cases[] = {
        {0, 0, 0, "Time: 00:00", "Time: 00:01"},       {0, 5, 7, "Time: 05:07", "Time: 05:08"},
        {0, 0, 59, "Time: 00:59", "Time: 01:00"},      {0, 59, 59, "Time: 59:59", "Time: 01:00:00"},
        {2, 0, 9, "Time: 02:00:09", "Time: 02:00:10"}, {999, 59, 59, "Time: 999:59:59", "Time: 999:00:00"},
    };
    Manager()->stateGame = E::StateGame::Playing;
    for (const Case& c : cases) {
        Clock().Hour = c.hour;
        Clock().Minute = c.minute;
        Clock().Second = c.second;
        EXPECT_EQ(Clock().GetTimeDisplay(), c.shown);
        Clock().UpdateTime();
        EXPECT_EQ(Clock().GetTimeDisplay(), c.afterATick);
    }
}

// Once a second while the game is played; never before the mode, during the deal, or after the end.
TEST_F(ClockTest, RunsOnlyWhilePlaying) {
    EXPECT_EQ(Clock().GetTimeDisplay(), "Time: 00:00");
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Moves(), 0);
    h.RunSeconds(60);
    EXPECT_EQ(Clock().GetTimeDisplay(), "Time: 00:00") << "waiting on the mode";
    ASSERT_TRUE(StartPlaying());
    EXPECT_EQ(Clock().GetTimeDisplay(), "Time: 00:00") << "dealing";
    ASSERT_TRUE(h.RunUntil([this] { return Clock().Second == 1; }, 1.01)) << "the first second of play";
    h.RunSeconds(4.5);
    EXPECT_EQ(Clock().GetTimeDisplay(), "Time: 00:05");
    Manager()->stateGame = E::StateGame::GameOver;
    h.RunSeconds(3);
    EXPECT_EQ(Clock().GetTimeDisplay(), "Time: 00:05") << "after the end";
}

// A restart with a card in flight, an undo running and a hint on display: after the reload nothing of
// the old game acts on the new one.
TEST_F(ClockTest, ARestartStopsEverythingOfTheOldGame) {
    ASSERT_TRUE(StartPlaying());
    Lay({.columns = {{{"#5C", "7H"}, {"8S"}, {"QH"}, {"KS"}, {}, {}, {}}},
         .stock = {"2D", "3D", "4D"},
         .restColumn = 6});
    DragOntoColumn("7H", 2);
    TouchEventSystem::Instance(e())->TouchHintGame();
    ASSERT_TRUE(HintCardsManager::Instance(e())->IsShowing());
    PressUndo();
    ASSERT_EQ(Manager()->stateGame, E::StateGame::Waiting);
    // A tap on the stock puts a card in flight in the same frame as the restart.
    Manager()->stateGame = E::StateGame::Playing;
    Stock().DoShowingLockedCards();
    ASSERT_FALSE(DragLayer().FlyingCards().empty());
    TouchEventSystem::Instance(e())->DoRestartGame();
    h.Frame();
    ASSERT_TRUE(WaitForPlayingScene());
    h.RunSeconds(2);  // longer than any flight, the undo's wait and a glide
    EXPECT_EQ(Manager()->stateGame, E::StateGame::Waiting) << "nothing set the new game playing";
    EXPECT_EQ(Stock().cardsUsingLock.size(), 52u);
    EXPECT_EQ(TableauCount(), 0);
    EXPECT_EQ(Undo().StateCount(), 0);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(DragLayer().FlyingCards().empty());
    EXPECT_FALSE(HintCardsManager::Instance(e())->IsShowing());
    for (auto& c : Stock().cardsUsingLock) {
        EXPECT_FALSE(c->IsUnlocked());
        EXPECT_EQ(c->gameObject().parent(), Stock().TransformCardsHidden.Get()) << NameOf(c.Get());
    }
    ASSERT_TRUE(StartPlaying());
    h.Frame(6);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Stopping the start-up while it waits on the mode ends the chain: no deal follows.
TEST_F(ClockTest, StoppingTheStartUpBeforeTheModeDealsNothing) {
    h.RunSeconds(0.5);
    Play()->StopAllCoroutine();
    Manager()->ModeGame = E::ModeGame::Easy;
    h.RunSeconds(3);
    EXPECT_EQ(TableauCount(), 0);
    EXPECT_EQ(Stock().cardsUsingLock.size(), 52u);
    EXPECT_EQ(Manager()->stateGame, E::StateGame::Waiting);
}

}  // namespace
}  // namespace flow_test
