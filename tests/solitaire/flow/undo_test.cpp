// Undo: one user action per state, piles, faces and score restored exactly, the 100-state cap, the
// Waiting state for 0.6 s, and actions during a flight.

#include <functional>

#include "tests/solitaire/flow/flow_fixture.h"

namespace flow_test {
namespace {

// Every pile's cards (with their sides) and the score.
struct Snapshot {
    std::vector<std::vector<std::string>> piles;
    int score = 0;
    bool operator==(const Snapshot&) const = default;
};

struct UndoTest : FlowScene {
    Snapshot Take() {
        Snapshot s;
        for (int k = 1; k <= 7; ++k) s.piles.push_back(Names(Column(k)));
        for (int f = 1; f <= 4; ++f) s.piles.push_back(Names(Foundation(f)));
        s.piles.push_back(Names(Stock().cardsUsingLock));
        s.piles.push_back(Names(Stock().cardUsingUnlock));
        s.score = Score();
        return s;
    }
    // Presses undo and lets the cards fly back; true when the game is Playing again.
    bool UndoAndSettle() {
        PressUndo();
        h.RunSeconds(0.7);
        return Manager()->IsGameReady();
    }
};

struct UndoCase {
    const char* name;
    bool hard;
    Position position;
    int score;
    std::function<void(UndoTest&)> act;
    // Checked after the action, before the undo.
    std::function<void(UndoTest&)> check;
};

TEST_F(UndoTest, EachKindOfActionIsTakenBackExactly) {
    const std::vector<UndoCase> cases = {
        {"column to column, uncovering a face-down card",
         false,
         {.columns = {{{"#5C", "7H"}, {"8S"}, {}, {}, {}, {}, {}}}, .restColumn = 6},
         20,
         [](UndoTest& t) { t.DragOntoColumn("7H", 2); },
         [](UndoTest& t) {
             EXPECT_EQ(Names(t.Column(1)), (std::vector<std::string>{"5C"}));
             EXPECT_EQ(t.Score(), 25);
         }},
        {"a run of three moved onto another column",
         false,
         {.columns = {{{"#2C", "9D", "8S", "7H"}, {}, {"10C"}, {}, {}, {}, {}}}, .restColumn = 6},
         40,
         [](UndoTest& t) { t.DragOntoColumn("9D", 3); },
         [](UndoTest& t) {
             EXPECT_EQ(Names(t.Column(3)), (std::vector<std::string>{"10C", "9D", "8S", "7H"}));
         }},
        {"three cards from the stock",
         true,
         {.stock = {"4H", "5H", "6H", "7H", "8H"}, .restColumn = 6},
         15,
         [](UndoTest& t) { t.TapStock(); },
         [](UndoTest& t) {
             EXPECT_EQ(Names(t.Stock().cardUsingUnlock), (std::vector<std::string>{"8H", "7H", "6H"}));
         }},
        {"the waste put back into the stock",
         false,
         {.waste = {"4H", "5H", "6H", "7H"}, .restColumn = 6},
         15,
         [](UndoTest& t) { t.TapStock(); },
         [](UndoTest& t) {
             EXPECT_EQ(Names(t.Stock().cardsUsingLock),
                       (std::vector<std::string>{"#7H", "#6H", "#5H", "#4H"}));
             EXPECT_TRUE(t.Stock().cardUsingUnlock.empty());
         }},
        {"waste to foundation",
         false,
         {.foundations = {{{"AS", "2S"}, {}, {}, {}}}, .waste = {"9H", "3S"}, .restColumn = 6},
         30,
         [](UndoTest& t) { t.TapCard("3S"); },
         [](UndoTest& t) { EXPECT_EQ(t.Score(), 40); }},
        {"foundation to column at a low score",
         false,
         {.columns = {{{"5C"}, {}, {}, {}, {}, {}, {}}},
          .foundations = {{{"AH", "2H", "3H", "4H"}, {}, {}, {}}},
          .restColumn = 6},
         5,
         [](UndoTest& t) { t.DragOntoColumn("4H", 1); },
         [](UndoTest& t) { EXPECT_EQ(t.Score(), 0); }},
    };
    ASSERT_TRUE(StartPlaying());
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        Manager()->ModeGame = c.hard ? E::ModeGame::Hard : E::ModeGame::Easy;
        Lay(c.position);
        Score() = c.score;
        const Snapshot before = Take();
        const int moves = Moves();
        c.act(*this);
        c.check(*this);
        EXPECT_EQ(Undo().StateCount(), 1) << "one action, one state";
        EXPECT_NE(Take(), before);
        ASSERT_TRUE(UndoAndSettle());
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(Undo().StateCount(), 0);
        EXPECT_EQ(Moves(), moves + 1) << "undo leaves the move count";
        EXPECT_EQ(Problems(), std::vector<std::string>{});
    }
}

TEST_F(UndoTest, ThreeCardsDrawnAgainAfterAnUndoShowTheSameTop) {
    ASSERT_TRUE(StartPlaying(true));
    Lay({.stock = {"4H", "5H", "6H", "7H", "8H"}, .restColumn = 6});
    TapStock();
    const std::string top = Names(Stock().cardUsingUnlock).back();
    ASSERT_TRUE(UndoAndSettle());
    TapStock();
    EXPECT_EQ(Names(Stock().cardUsingUnlock).back(), top);
}

// The game waits (no action, no clock) while the cards fly back, and plays on 0.6 s after the press.
TEST_F(UndoTest, UndoWaitsSixTenthsOfASecond) {
    ASSERT_TRUE(StartPlaying());
    Lay({.columns = {{{"7H"}, {"8S"}, {}, {}, {}, {}, {}}}, .restColumn = 6});
    DragOntoColumn("7H", 2);
    const int ticks = Clock().Second;
    PressUndo();
    const uint64_t pressed = e().frameCount();
    ASSERT_EQ(Manager()->stateGame, E::StateGame::Waiting);
    PressUndo();  // a second undo meanwhile does nothing
    TapStock();   // and so does the stock
    EXPECT_TRUE(Stock().cardUsingUnlock.empty());
    ASSERT_TRUE(h.RunUntil([this] { return Manager()->IsGameReady(); }, 2));
    EXPECT_EQ(e().frameCount(), pressed + 36);
    EXPECT_EQ(Clock().Second, ticks) << "the clock stood still";
}

// At most 100 states: the 101st drops the oldest, and a state of many records (a three-card draw, a
// long recycle) still drops only one.
TEST_F(UndoTest, HundredStatesAreKept) {
    ASSERT_TRUE(StartPlaying(true));
    // (The two of clubs keeps the game from being lost when the stock runs out.)
    Lay({.columns = {{{"2C"}, {}, {}, {}, {}, {}, {}}},
         .foundations = {{{"AC"}, {}, {}, {}}},
         .stock = {"4H", "5H", "6H", "7H", "8H", "9H", "10H", "JH", "QH"},
         .restColumn = 6});
    UndoSystem& u = Undo();
    CardBehaviour* filler = Card("2C");
    for (int i = 0; i < 100; ++i)
        u.RecordState(filler, {}, false, E::CardPlayingEnums::None, E::ResultManager::None, true, false, i);
    ASSERT_EQ(u.StateCount(), 100);
    u.RecordState(filler, {}, false, E::CardPlayingEnums::None, E::ResultManager::None, true, false, 100);
    EXPECT_EQ(u.StateCount(), 100);
    EXPECT_EQ(u.states.front().front().Score, 1) << "the oldest state went";

    TapStock();  // three records, one state
    EXPECT_EQ(u.StateCount(), 100);
    EXPECT_EQ(u.states.back().size(), 3u);
    TapStock();
    TapStock();  // the stock is empty now
    h.RunSeconds(1.1);
    TapStock();  // nine cards back into the stock
    EXPECT_EQ(u.StateCount(), 100);
    EXPECT_EQ(u.states.back().size(), 9u);
    ASSERT_TRUE(UndoAndSettle());
    EXPECT_EQ(Names(Stock().cardUsingUnlock).size(), 9u);
}

TEST_F(UndoTest, NoUndoBeforePlayOrAfterTheEnd) {
    // Before the mode and during the deal.
    Undo().RecordState(Card("2C"), {}, false, E::CardPlayingEnums::None, E::ResultManager::None, true);
    Undo().UndoState();
    EXPECT_EQ(Undo().StateCount(), 1);
    ASSERT_TRUE(TapMode());
    h.RunSeconds(1.2);
    Undo().UndoState();
    EXPECT_EQ(Undo().StateCount(), 1);
    ASSERT_TRUE(h.RunUntil([this] { return Manager()->IsGameReady(); }, 3));
    Manager()->stateGame = E::StateGame::GameOver;
    Undo().UndoState();
    EXPECT_EQ(Undo().StateCount(), 1);
}

// Undo pressed while a moved card is still flying: the flight lands first, so the card's turn-up is
// taken back with it, and every card stays in exactly one pile throughout.
TEST_F(UndoTest, UndoDuringAFlightKeepsEveryCardInOnePile) {
    ASSERT_TRUE(StartPlaying());
    Lay({.columns = {{{"#5C", "9D", "8S"}, {"10C"}, {}, {}, {}, {}, {}}}, .restColumn = 6});
    Score() = 10;
    const Snapshot before = Take();
    h.Drag(
        Screen(Grip(Card("9D"))),
        Screen(Columns().GetLastPositionInHolder(E::CardPlayingEnums::holderTwo) + engine::Vec3{0, 0.85f, 0}),
        8);
    ASSERT_FALSE(DragLayer().FlyingCards().empty()) << "the card is still in flight";
    PressUndo();
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(Problems(false), std::vector<std::string>{}) << "frame " << i;
        h.Frame();
    }
    EXPECT_TRUE(Manager()->IsGameReady());
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(Undo().StateCount(), 0);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace flow_test
