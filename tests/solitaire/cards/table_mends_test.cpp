// Places where following the move rules word for word would lose a card, bury one, loop for ever or
// corrupt the undo history; each test fails on that reading.

#include "tests/solitaire/cards/cards_table.h"

namespace cards_test {
namespace {

using V = std::vector<std::string>;
constexpr auto C1 = E::CardPlayingEnums::holderOne;
constexpr auto C3 = E::CardPlayingEnums::holderThree;

bool HasRecordOf(const std::vector<History>& state, const CardBehaviour* c) {
    for (const History& h : state)
        if (h.card == c) return true;
    return false;
}

// A refused tap on a covered card must not leave its run behind as "carried": later foundation moves
// would all be refused and the next column move would drag stale cards along.
TEST(TableMends, RefusedTapLeavesNoCarriedRun) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#3C", "9H", "8S"};
    p.columns[1] = {"AD"};
    p.columns[2] = {"4D"};
    p.columns[3] = {"5D"};
    p.columns[4] = {"6D"};
    p.columns[5] = {"7S"};
    p.restColumn = 6;
    t.Lay(p);
    t.Tap(t.Card("9H"));  // no black Ten, no empty column: refused
    t.Settle();
    EXPECT_FALSE(t.Helper().IsExistsAnyCardsInTheHolder());
    EXPECT_EQ(t.Card("8S")->gameObject().parent(), t.Columns().TransformCards_1.Get());
    t.Tap(t.Card("AD"));
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Foundations().holdTheCardsOne), (V{"AD"}));
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

// The run changes column with the card, not 0.1 s later when it lands.
TEST(TableMends, RunIsListedInItsNewColumnDuringTheFlight) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#3C", "9H", "8S"};
    p.columns[2] = {"10S"};
    p.waste = {"7H"};
    p.restColumn = 6;
    t.Lay(p);
    t.Tap(t.Card("9H"));  // 9H (with 8S) onto the Ten in column 3
    ASSERT_TRUE(t.Card("9H")->IsMoving());
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_C), (V{"10S", "9H", "8S"}));
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"3C"}));
    // A second action inside the flight stacks onto the run where it now is.
    t.Tap(t.Card("7H"));
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_C), (V{"10S", "9H", "8S", "7H"}));
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"3C"}));
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

// A King is not laid on a column whose top card is still face down: that card would stay buried.
TEST(TableMends, KingIsNotLaidOnAFaceDownCard) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#3C", "#2H"};
    p.columns[1] = {"KD"};
    p.columns[2] = {"4D"};
    p.columns[3] = {"5D"};
    p.columns[4] = {"6D"};
    p.columns[5] = {"7S"};
    p.restColumn = 6;
    t.Lay(p);
    EXPECT_FALSE(t.Columns().IsAccepting(C1, t.Card("KD")));
    t.DragTo(t.Card("KD"), t.Columns().GetLastPositionInHolder(C1));
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"3C", "2H"}));
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_B), (V{"KD"}));
}

// The turn-up of an uncovered card belongs to the undo state of the move that uncovered it, even when
// another action (a stock tap) comes within the flight.
TEST(TableMends, TurnUpJoinsTheMoveThatExposedIt) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#3C", "9H"};
    p.columns[2] = {"10S"};
    p.stock = {"KH"};
    p.restColumn = 6;
    t.Lay(p);
    t.Score() = 0;
    t.Tap(t.Card("9H"));
    ASSERT_TRUE(t.Card("9H")->IsMoving());
    t.Stock().DoShowingLockedCards();  // inside the flight
    t.Settle();
    ASSERT_EQ(t.Undo().StateCount(), 2);
    const std::vector<History>& move = t.Undo().states[0];
    const std::vector<History>& draw = t.Undo().states[1];
    EXPECT_TRUE(HasRecordOf(move, t.Card("3C")));
    EXPECT_FALSE(HasRecordOf(draw, t.Card("3C")));
    EXPECT_EQ(draw.size(), 1u);
    // Undoing the draw leaves the uncovered card face up and its +5 in place.
    t.Undo().UndoState();
    t.h().RunSeconds(1.0);
    EXPECT_TRUE(t.Card("3C")->IsUnlocked());
    EXPECT_EQ(t.Score(), 5);
    EXPECT_EQ(CardsTable::Names(t.Stock().cardsUsingLock).back(), "KH");
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

// Taps, drags and undo inside a flight keep every card in exactly one pile and the history whole.
TEST(TableMends, ActionsInsideAFlightKeepEveryCardInOnePile) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#3C", "9H", "8S"};
    p.columns[2] = {"10S"};
    p.columns[3] = {"10C"};
    p.restColumn = 6;
    t.Lay(p);
    t.Tap(t.Card("9H"));
    ASSERT_TRUE(t.Card("9H")->IsMoving());
    t.Undo().UndoState();
    t.h().RunSeconds(1.0);
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"3C", "9H", "8S"}));
    EXPECT_FALSE(t.Card("3C")->IsUnlocked());
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_C), (V{"10S"}));
    // A drag begun inside a flight: the flight lands first, then the drag carries the whole run.
    t.Tap(t.Card("9H"));
    ASSERT_TRUE(t.Card("9H")->IsMoving());
    // The finger presses where the card was; it lands first and then follows the finger.
    CardBehaviour* nine = t.Card("9H");
    const Vec3 press = t.Grip(nine);
    const Vec3 landed = nine->targetPositionCards;
    const Vec3 to = t.Columns().GetLastPositionInHolder(E::CardPlayingEnums::holderFour);
    t.h().Drag(t.Screen(press), t.Screen(to - landed + press), 8);
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_D), (V{"10C", "9H", "8S"}));
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_C), (V{"10S"}));
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

// While a card flies onto a foundation, the one beneath it cannot be dragged away; a run whose card
// is still flying in comes along whole.
TEST(TableMends, CoveredFoundationCardAndFlyingRunCards) {
    CardsTable t;
    Piles p;
    p.foundations[0] = {"AH"};
    p.columns[0] = {"2H"};
    p.columns[1] = {"2S"};
    p.columns[2] = {"9D"};
    p.columns[3] = {"8S"};
    p.columns[4] = {"10C"};
    p.restColumn = 6;
    t.Lay(p);
    t.Tap(t.Card("2H"));  // onto the Ace
    ASSERT_TRUE(t.Card("2H")->IsMoving());
    t.DragTo(t.Card("AH"), t.Columns().GetLastPositionInHolder(E::CardPlayingEnums::holderTwo));
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Foundations().holdTheCardsOne), (V{"AH", "2H"}));
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_B), (V{"2S"}));
    t.Tap(t.Card("8S"));  // onto the Nine
    ASSERT_TRUE(t.Card("8S")->IsMoving());
    t.DragTo(t.Card("9D"), t.Columns().GetLastPositionInHolder(E::CardPlayingEnums::holderFive));
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_E), (V{"10C", "9D", "8S"}));
    EXPECT_TRUE(t.Columns().ArrayOfCards_C.empty());
    EXPECT_EQ(t.Card("8S")->gameObject().parent(), t.Columns().TransformCards_5.Get());
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

// An Ace moved between two empty foundations earns nothing, so the score cannot be farmed.
TEST(TableMends, AceBetweenEmptyFoundationsEarnsNothing) {
    CardsTable t;
    Piles p;
    p.foundations[0] = {"AS"};
    p.restColumn = 6;
    t.Lay(p);
    t.Score() = 50;
    for (int i = 0; i < 3; ++i) {
        t.DragTo(t.Card("AS"), t.Foundations().GetLastPositionInHolder(E::ResultManager::holderTwo));
        t.Settle();
        t.DragTo(t.Card("AS"), t.Foundations().GetLastPositionInHolder(E::ResultManager::holderOne));
        t.Settle();
    }
    EXPECT_EQ(CardsTable::Names(t.Foundations().holdTheCardsOne), (V{"AS"}));
    EXPECT_EQ(t.Score(), 50);
    EXPECT_EQ(t.Moves(), 6);
}

// A next-card position at the world origin is a real position, not an empty pile.
TEST(TableMends, PositionAtTheOriginIsNotAnEmptyPile) {
    CardsTable t;
    Piles p;
    p.foundations[0] = {"AS"};
    p.restColumn = 6;
    t.Lay(p);
    ASSERT_NE(t.Foundations().TransformCards_1->transform().position(), (Vec3{0, 0, 0}));
    t.Card("AS")->targetPositionCards = {0, 0, 0};
    EXPECT_EQ(t.Foundations().GetLastPositionInHolder(E::ResultManager::holderOne), (Vec3{0, 0, 0}));
    // A column whose next card would go to the origin.
    t.Columns().ArrayOfCards_C.clear();
    CardBehaviour* k = t.Card("KD");
    k->UnlockCard(true);
    t.Columns().ArrayOfCards_C.emplace_back(k);
    k->targetPositionCards = {0, 0.7f, 0};
    EXPECT_EQ(t.Columns().GetLastPositionInHolder(C3), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace cards_test
