// Drags, drops and taps on the real table: where a card may go, in which order targets are tried,
// what a move changes, and the exact timing of flights and the error shake.

#include "tests/solitaire/cards/cards_table.h"

namespace cards_test {
namespace {

using V = std::vector<std::string>;

// Lays small positions on a CardsTable, drags or taps cards, and reads back the piles, score, move
// count and positions. Cards are named by rank and suit, and a leading # lays one face down. After
// a move, Settle lets the flights end before the piles are compared, while the timing tests step
// single frames through h().Frame. Shaking reads the animation flag of a refused move, which drops
// again after three frames, so the tests look at it before they call Settle. Problems, checked at
// the end of many tests, has to come back empty.
bool Shaking(CardBehaviour* c) { return c->animation->GetBool(CardBehaviour::kRotationParameter); }

TEST(CardInteraction, DraggedRunMovesWholeAndKeepsSpacing) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#4C", "9H", "8S", "7H", "6C"};
    p.columns[2] = {"10S"};
    t.Lay(p);
    CardBehaviour* nine = t.Card("9H");
    // Zeroed after the table is laid, so the score below comes from this drag alone.
    t.Score() = 0;
    // The position returned for a column is the spot its next card will fly to, not that of its
    // present last card.
    t.DragTo(nine, t.Columns().GetLastPositionInHolder(E::CardPlayingEnums::holderThree));
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_C), (V{"10S", "9H", "8S", "7H", "6C"}));
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"4C"}));
    const float x = t.Card("10S")->transform().position().x;
    const float y = t.Card("10S")->transform().position().y;
    int i = 1;
    for (const char* n : {"9H", "8S", "7H", "6C"}) {
        const Vec3 pos = t.Card(n)->transform().position();
        EXPECT_NEAR(pos.x, x, 1e-4f) << n;
        // Each card lies 0.7 below the one before it: the Nine at y - 0.7, the Eight at y - 1.4,
        // down to the Six at y - 2.8.
        EXPECT_NEAR(pos.y, y - 0.7f * static_cast<float>(i++), 1e-4f) << n;
    }
    EXPECT_TRUE(t.Card("4C")->IsUnlocked());
    EXPECT_EQ(t.Score(), 5);  // only the exposed card's turn-up
    // Four cards changed column, but a run counts as one move.
    EXPECT_EQ(t.Moves(), 1);
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

TEST(CardInteraction, RunDroppedOnFoundationFliesBackWholeAndShakes) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#4C", "2H", "AS"};  // the Two carries the Ace
    p.foundations[0] = {"AH"};
    t.Lay(p);
    CardBehaviour* two = t.Card("2H");
    const Vec3 twoHome = two->transform().position(), aceHome = t.Card("AS")->transform().position();
    // The Two of Hearts alone would fit on the Ace of Hearts, so the refusal comes only from the
    // card it carries.
    t.DragTo(two, t.Foundations().GetLastPositionInHolder(E::ResultManager::holderOne));
    // Six frames cover the flight home. The shake is still on at this point, and a few frames
    // later the flag would be off again.
    t.h().Frame(6);
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"4C", "2H", "AS"}));
    EXPECT_EQ(CardsTable::Names(t.Foundations().holdTheCardsOne), (V{"AH"}));
    EXPECT_TRUE(Shaking(two));
    EXPECT_EQ(two->transform().position(), twoHome);
    EXPECT_EQ(t.Card("AS")->transform().position(), aceHome);
    t.Settle();
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

// The box reaches 0.75 to either side of the spot and 1 above and below it, with the edges
// themselves outside. Around x = 2, a drop at 2.749 is in and one at 2.75 is out.
TEST(CardInteraction, DropBoxEdgesAreStrict) {
    const Vec3 q{2, -3, 0};
    // 2.75 and 1.25 are exact in binary, as is their distance of 0.75 from 2, so these rows test
    // the comparison itself and not rounding.
    struct Case {
        Vec3 p;
        bool inside;
    } cases[] = {
        {{2, -3, 0}, true},      {{2.749f, -3, 0}, true}, {{2.75f, -3, 0}, false}, {{1.25f, -3, 0}, false},
        {{2, -2.001f, 0}, true}, {{2, -2, 0}, false},     {{2, -4, 0}, false},     {{1.26f, -3.99f, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardBehaviour::IsInsideDropBox(c.p, q), c.inside) << c.p.x << "," << c.p.y;
}

TEST(CardInteraction, DropOnTheBoxEdgeIsRefused) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"QH"};
    p.columns[3] = {"KS"};
    t.Lay(p);
    const Vec3 q = t.Columns().GetLastPositionInHolder(E::CardPlayingEnums::holderFour);
    CardBehaviour* queen = t.Card("QH");
    // The Queen of Hearts fits the King of Spades, so the drop point alone decides. Calling the
    // check directly passes that point in without going through a drag.
    queen->DoCheckOnPlayingCards(E::CardPlayingEnums::holderFour, Vec3{q.x + 0.75f, q.y, 0});
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_D), (V{"KS"}));
    EXPECT_TRUE(queen->DoCheckOnPlayingCards(E::CardPlayingEnums::holderFour, Vec3{q.x + 0.74f, q.y, 0}));
    // No frame has run since the call: the card changes piles at once, and only its picture still
    // has to travel.
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_D), (V{"KS", "QH"}));
}

TEST(CardInteraction, DropWhereBoxesOverlapGoesToTheFirstAcceptingPile) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"5C"};
    p.columns[1] = {"KH"};  // refuses the Queen of Hearts (same colour)
    p.columns[2] = {"KS"};
    // Columns 3 and 4 both end in a black King, so either would take the Queen and only the search
    // order separates them.
    p.columns[3] = {"KC"};
    p.waste = {"QH"};
    t.Lay(p);
    CardBehaviour* queen = t.Card("QH");
    // The table keeps its columns apart; bring column 4 within half a card of column 3.
    engine::GameObject* third = t.Columns().TransformCards_3.Get();
    t.Columns().TransformCards_4->transform().SetPosition(third->transform().position() + Vec3{0.6f, 0, 0});
    t.Columns().SortCards();
    // Between them, nearer 4: both boxes hold the point; the lower-numbered column wins.
    const Vec3 a = t.Columns().GetLastPositionInHolder(E::CardPlayingEnums::holderThree);
    const Vec3 b = t.Columns().GetLastPositionInHolder(E::CardPlayingEnums::holderFour);
    // With the columns 0.6 apart, the point lies 0.36 right of column 3 and 0.24 left of column 4,
    // both under the limit of 0.75. If it missed either box, the drop below would say nothing
    // about the order, hence the asserts.
    ASSERT_TRUE(CardBehaviour::IsInsideDropBox(Vec3{a.x + (b.x - a.x) * 0.6f, a.y, 0}, a));
    ASSERT_TRUE(CardBehaviour::IsInsideDropBox(Vec3{a.x + (b.x - a.x) * 0.6f, a.y, 0}, b));
    t.DragTo(queen, Vec3{a.x + (b.x - a.x) * 0.6f, a.y, 0});
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_C), (V{"KS", "QH"}));
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_D), (V{"KC"}));
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

TEST(CardInteraction, TapTriesFoundationsFirstThenColumnsInOrder) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"5S"};
    // The second and fifth columns are both empty, so the King's choice between them shows the
    // order of the search.
    p.columns[1] = {};
    p.columns[2] = {"3D"};
    p.columns[3] = {"9C"};
    p.columns[4] = {};
    p.columns[5] = {"#2D", "KD"};
    p.foundations[2] = {"AH"};
    p.waste = {"2H"};
    p.restColumn = 6;
    t.Lay(p);
    // The waste's Two of Hearts fits the foundation and the black Three: the foundation wins (+10).
    t.Score() = 0;
    t.Tap(t.Card("2H"));
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Foundations().holdTheCardsThree), (V{"AH", "2H"}));
    EXPECT_EQ(t.Score(), 10);
    // A King no foundation takes goes to the first empty column, column 2; the Two under it turns up.
    t.Tap(t.Card("KD"));
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_B), (V{"KD"}));
    EXPECT_TRUE(t.Card("2D")->IsUnlocked());
    // The King's own move between columns scores nothing; the 5 points are for the Two of Diamonds
    // turning up.
    EXPECT_EQ(t.Score(), 15);
    // A tapped foundation card shakes and stays, even though a column would take it.
    t.Tap(t.Card("2H"));
    EXPECT_TRUE(Shaking(t.Card("2H")));
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Foundations().holdTheCardsThree), (V{"AH", "2H"}));
    // The refused tap on the foundation card counts too, after the Two's move and the King's.
    EXPECT_EQ(t.Moves(), 3);
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

TEST(CardInteraction, TapThatFitsNowhereCountsAMoveAndShakes) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"9C"};
    p.columns[1] = {"4H"};
    p.restColumn = 6;
    t.Lay(p);
    t.Tap(t.Card("9C"));
    EXPECT_EQ(t.Moves(), 1);
    // Checked without a Settle, as the shake lasts only three frames.
    EXPECT_TRUE(Shaking(t.Card("9C")));
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"9C"}));
}

// A drag leaves IsDrag set on the card whether or not the card went anywhere. The next tap on that
// card only clears the flag: it moves nothing and counts no move, so it takes a second tap to play
// the card.
TEST(CardInteraction, TheTapAfterAnyDragDoesNothing) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#2C", "QS"};
    p.columns[1] = {"KH"};
    p.foundations[0] = {"AC"};
    p.restColumn = 6;
    t.Lay(p);
    // A drag dropped off every pile, then a tap that would move the Queen: swallowed.
    CardBehaviour* queen = t.Card("QS");
    t.DragTo(queen, queen->transform().position() + Vec3{0, -4, 0});
    t.Settle();
    // Dropping a face-up card off every pile counts as a move although the card comes back.
    EXPECT_EQ(t.Moves(), 1);
    t.Tap(queen);
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"2C", "QS"}));
    EXPECT_EQ(t.Moves(), 1);
    EXPECT_FALSE(queen->IsDrag);
    // A refused drag of a face-down card also arms the rule: its first tap once face up is swallowed.
    CardBehaviour* two = t.Card("2C");
    t.DragTo(two, two->transform().position() + Vec3{0, -3, 0});
    EXPECT_TRUE(two->IsDrag);
    // Still 1: unlike the Queen's drag, dragging a face-down card counts no move, yet it sets the
    // flag.
    EXPECT_EQ(t.Moves(), 1);
    t.Tap(queen);  // now the Queen goes onto the King and the Two turns up
    t.Settle();
    ASSERT_TRUE(two->IsUnlocked());
    t.Tap(two);
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"2C"}));
    // The tap before this one used up the flag left by the drag, so the same tap now plays the Two
    // onto the Ace.
    t.Tap(two);
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Foundations().holdTheCardsOne), (V{"AC", "2C"}));
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

TEST(CardInteraction, ScoreOfEveryKindOfMove) {
    struct Case {
        const char* what;
        Piles piles;
        const char* card;
        bool drag;        // else tap
        // Zero-based, and cast straight to the column enum: 1 is the column filled through
        // columns[1].
        int column = -1;  // drag target
        int foundation = -1;
        int scoreBefore;
        int scoreAfter;
    };
    auto piles = [](auto fill) {
        Piles p;
        p.restColumn = 6;
        fill(p);
        return p;
    };
    std::vector<Case> cases = {
        {"waste to foundation", piles([](Piles& p) { p.waste = {"AD"}; }), "AD", false, -1, -1, 20, 30},
        {"waste to column", piles([](Piles& p) {
             p.waste = {"QD"};
             p.columns[0] = {"KS"};
         }),
         "QD", false, -1, -1, 20, 25},
        {"column to foundation", piles([](Piles& p) { p.columns[0] = {"AD"}; }), "AD", false, -1, -1, 20, 25},
        {"column to column", piles([](Piles& p) {
             p.columns[0] = {"QD"};
             p.columns[1] = {"KS"};
         }),
         "QD", false, -1, -1, 20, 20},
        {"foundation to column by drag", piles([](Piles& p) {
             // Played by drag, because a tapped foundation card only shakes and stays.
             p.foundations[0] = {"AD", "2D"};
             p.columns[1] = {"3S"};
         }),
         "2D", true, 1, -1, 20, 10},
        {"foundation to column clamps at 0", piles([](Piles& p) {
             // The move costs 10 points, so 5 would become -5; the score stops at 0 instead.
             p.foundations[0] = {"AD", "2D"};
             p.columns[1] = {"3S"};
         }),
         "2D", true, 1, -1, 5, 0},
        {"column to foundation uncovering a card", piles([](Piles& p) {
             // Two awards add up here: 5 for the Ace reaching the foundation and 5 for the Nine
             // turning up.
             p.columns[0] = {"#9H", "AD"};
         }),
         "AD", false, -1, -1, 0, 10},
    };
    for (const Case& c : cases) {
        // A new table for each case, so no pile, score or drag flag carries over from the one
        // before.
        CardsTable t;
        t.Lay(c.piles);
        // Set after Lay and just before the move, so the difference at the end belongs to that
        // move.
        t.Score() = c.scoreBefore;
        CardBehaviour* card = t.Card(c.card);
        if (!c.drag)
            t.Tap(card);
        else if (c.column >= 0)
            t.DragTo(card, t.Columns().GetLastPositionInHolder(static_cast<E::CardPlayingEnums>(c.column)));
        else
            t.DragTo(card,
                     t.Foundations().GetLastPositionInHolder(static_cast<E::ResultManager>(c.foundation)));
        t.Settle();
        EXPECT_EQ(t.Score(), c.scoreAfter) << c.what;
        EXPECT_TRUE(t.Problems().empty()) << c.what << testing::PrintToString(t.Problems());
    }
}

TEST(CardInteraction, FlightTakesExactlyATenthAndTheShakeATwentieth) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"9C"};
    p.columns[1] = {"10H"};
    p.restColumn = 6;
    t.Lay(p);
    CardBehaviour* nine = t.Card("9C");
    // Read before the tap: once the Nine has joined the column, the next free spot is one card
    // further down.
    const Vec3 target = t.Columns().GetLastPositionInHolder(E::CardPlayingEnums::holderTwo);
    t.Tap(nine);  // the flight starts in this frame
    EXPECT_EQ(nine->targetPositionCards, target);
    // One frame short of landing: 5/60 s is about 0.083 s of the 0.1 s flight.
    t.h().Frame(5);
    EXPECT_TRUE(nine->IsMoving());
    EXPECT_NE(nine->transform().position(), target);
    t.h().Frame(1);  // 6 frames of 1/60 s = 0.1 s
    EXPECT_FALSE(nine->IsMoving());
    EXPECT_EQ(nine->transform().position(), target);
    EXPECT_EQ(nine->gameObject().parent(), t.Columns().TransformCards_2.Get());

    // The shake: "IsRotation" on for 0.05 s = 3 frames.
    t.Tap(nine);  // fits nowhere now
    EXPECT_TRUE(Shaking(nine));
    // Two of the shake's three frames: the flag has to hold here and drop on the next one.
    t.h().Frame(2);
    EXPECT_TRUE(Shaking(nine));
    t.h().Frame(1);
    EXPECT_FALSE(Shaking(nine));
}

TEST(CardInteraction, NothingReactsOutsidePlayOrOnCoveredStockAndWasteCards) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"AC"};
    p.stock = {"KD"};
    p.waste = {"AH", "AS"};
    p.restColumn = 6;
    t.Lay(p);
    // The click is handed straight to the covered Ace. An Ace could go to an empty foundation, so
    // any reaction would show in the piles below.
    t.Card("AH")->OnPointerClick({});  // a covered waste card
    // Changed only after the click above, so that click tests the covering rule during play, and
    // the tap and drag that follow test the state.
    t.Manager()->stateGame = E::StateGame::Waiting;
    t.Tap(t.Card("AC"));
    t.DragTo(t.Card("AC"), t.Foundations().GetLastPositionInHolder(E::ResultManager::holderOne));
    t.Settle();
    // Input that is ignored counts no move, unlike a tap that finds no place for its card.
    EXPECT_EQ(t.Moves(), 0);
    EXPECT_TRUE(t.Foundations().holdTheCardsOne.empty());
    EXPECT_EQ(CardsTable::Names(t.Stock().cardUsingUnlock), (V{"AH", "AS"}));
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

TEST(CardInteraction, DropsAnywhereEndInOneLegalPlace) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#3C", "8D", "7S"};
    p.columns[4] = {"9S"};
    p.waste = {"6H"};
    p.restColumn = 6;
    t.Lay(p);
    const Vec3 points[] = {{40, 40, 0}, {-40, -40, 0}, {0, 0, 0},
                           {0, -6, 0},  {4.5f, -3, 0}, {-4.8f, -2.9f, 0}};
    for (const Vec3& q : points) {
        // Dragging the Eight brings the Seven along. The Eight could go onto the Nine of Spades
        // and the Six of Hearts onto the Seven, so a drop inside a fitting box would show up as a
        // changed pile.
        t.DragTo(t.Card("8D"), q);
        t.Settle();
        t.DragTo(t.Card("6H"), q);
        t.Settle();
        // Stops at the first bad point, because each drag starts from the table the last one left.
        ASSERT_TRUE(t.Problems().empty()) << q.x << "," << q.y << testing::PrintToString(t.Problems());
    }
    // None of the six points lies on a pile that fits, so after twelve drags both cards are back
    // where they were laid.
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (V{"3C", "8D", "7S"}));
    EXPECT_EQ(CardsTable::Names(t.Stock().cardUsingUnlock), (V{"6H"}));
}

}  // namespace
}  // namespace cards_test
