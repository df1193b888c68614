// The piles: column and foundation acceptance, their queries and hint searches, the stock and waste.

#include "tests/solitaire/cards/cards_table.h"

namespace cards_test {
namespace {

using V = std::vector<std::string>;
// Holder values count from zero in step with the arrays in Piles, so C1 is columns[0], C2 is
// columns[1] and F1 is foundations[0].
constexpr auto C1 = E::CardPlayingEnums::holderOne;
constexpr auto C2 = E::CardPlayingEnums::holderTwo;
constexpr auto F1 = E::ResultManager::holderOne;

// A column takes a card of the other colour that is one rank lower than its face-up top card, and
// an empty column takes only a King. An Ace may go on a red or black two like any other card, as
// 2H with AS shows.
TEST(Piles, ColumnAcceptance) {
    struct Case {
        std::vector<std::string> column;
        const char* card;
        bool accepted;
    } cases[] = {
        {{"KS"}, "QH", true},   {{"KD"}, "QH", false}, {{"KS"}, "JH", false}, {{}, "KD", true},
        {{}, "QS", false},      {{"5C"}, "4D", true},  {{"5C"}, "6D", false}, {{"2H"}, "AS", true},
        {{"#3C"}, "KH", false},  // a face-down top card takes no King (it would be buried)
        {{"#3C"}, "2H", false},
    };
    for (const Case& c : cases) {
        CardsTable t;
        Piles p;
        p.columns[0] = c.column;
        p.waste = {c.card};
        t.Lay(p);
        EXPECT_EQ(t.Columns().IsAccepting(C1, t.Card(c.card)), c.accepted) << c.card;
    }
}

// An empty foundation takes an Ace of either colour; after that only the next rank of the same
// suit fits, so 6C goes on 5C but 6S and 7C do not.
TEST(Piles, FoundationAcceptance) {
    struct Case {
        std::vector<std::string> foundation;
        const char* card;
        bool accepted;
    } cases[] = {
        {{}, "AH", true},
        {{}, "AS", true},
        {{}, "2C", false},
        {{"AC", "2C", "3C", "4C", "5C"}, "6C", true},
        {{"AC", "2C", "3C", "4C", "5C"}, "6S", false},
        {{"AC", "2C", "3C", "4C", "5C"}, "7C", false},
    };
    for (const Case& c : cases) {
        CardsTable t;
        Piles p;
        p.foundations[0] = c.foundation;
        p.columns[0] = {c.card};
        t.Lay(p);
        EXPECT_EQ(t.Foundations().IsAccepting(F1, t.Card(c.card)), c.accepted) << c.card;
    }
    // A column card with a card on it goes to no foundation, by tap or by drag.
    CardsTable t;
    Piles p;
    p.foundations[0] = {"AC", "2C", "3C", "4C", "5C"};
    // 6C would fit on 5C by suit and rank, so the 5H lying on it is the only reason for the
    // refusal.
    p.columns[0] = {"6C", "5H"};
    t.Lay(p);
    EXPECT_FALSE(t.Card("6C")->DoCheckOnResultCards(F1, false));
    // The target is the place of the foundation's top card, so the drop lands on the pile and is
    // turned down by the rule, not by a miss.
    t.DragTo(t.Card("6C"), t.Foundations().GetLastPositionInHolder(F1));
    t.Settle();
    EXPECT_EQ(t.Foundations().holdTheCardsOne.size(), 5u);
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

TEST(Piles, ColumnAndFoundationQueries) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#2S", "#3S", "9H", "8C", "7D", "6S"};
    p.columns[1] = {};
    p.foundations[1] = {"AH", "2H", "3H"};
    p.waste = {"4H"};
    t.Lay(p);
    auto& cols = t.Columns();
    auto& fnd = t.Foundations();
    // The answer leaves out the card asked about and lists what lies on top of it, face up or not.
    // A card that is not in the named column gives an empty list, as does the holder None.
    EXPECT_EQ(CardsTable::Names(cols.GetCardAfterThis(C1, t.Card("9H"))), (V{"8C", "7D", "6S"}));
    EXPECT_TRUE(cols.GetCardAfterThis(C1, t.Card("6S")).empty());
    const V above2S{"3S", "9H", "8C", "7D", "6S"};
    EXPECT_EQ(CardsTable::Names(cols.GetCardAfterThis(C1, t.Card("2S"))), above2S);
    EXPECT_TRUE(cols.GetCardAfterThis(C2, t.Card("9H")).empty());
    EXPECT_TRUE(cols.GetCardAfterThis(E::CardPlayingEnums::None, t.Card("9H")).empty());
    // An empty column answers with its anchor. Otherwise the place is one gap below the top card,
    // here 0.7 because 6S is face up.
    EXPECT_EQ(cols.GetLastPositionInHolder(C2), cols.TransformCards_2->transform().position());
    EXPECT_EQ(cols.GetLastPositionInHolder(C1), (t.Card("6S")->targetPositionCards - Vec3{0, 0.7f, 0}));
    EXPECT_EQ(cols.ReturnEnumHolder(t.Card("4H")), E::CardPlayingEnums::None);
    EXPECT_EQ(cols.ReturnEnumHolder(t.Card("2H")), E::CardPlayingEnums::None);
    EXPECT_TRUE(cols.IsThisLastCard(t.Card("6S")));
    EXPECT_FALSE(cols.IsThisLastCard(t.Card("4H")));
    EXPECT_EQ(cols.GetLastCard(E::CardPlayingEnums::None), nullptr);
    EXPECT_EQ(fnd.ReturnEnumHolder(t.Card("6S")), E::ResultManager::None);
    EXPECT_EQ(fnd.ReturnEnumHolder(t.Card("2H")), E::ResultManager::holderTwo);
    // Foundation cards lie exactly on each other, so the next place is that of the top card, with
    // no gap.
    EXPECT_EQ(fnd.GetLastPositionInHolder(E::ResultManager::holderTwo), t.Card("3H")->targetPositionCards);
    EXPECT_EQ(fnd.GetLastPositionInHolder(F1), fnd.TransformCards_1->transform().position());
    // Returns the card that the given one would land on. 4H finds 3H when no holder is given, but
    // null when the holder passed is the one with 3H. AS gets null too: an empty foundation would
    // take it, yet has no card to return.
    EXPECT_EQ(fnd.GetCardResult(E::ResultManager::None, t.Card("4H")), t.Card("3H"));
    EXPECT_EQ(fnd.GetCardResult(E::ResultManager::holderTwo, t.Card("4H")), nullptr);
    EXPECT_EQ(fnd.GetCardResult(E::ResultManager::None, t.Card("AS")), nullptr);
    EXPECT_FALSE(fnd.IsHaveSameTypeCard(F1, t.Card("4H")));
    EXPECT_TRUE(fnd.IsHaveSameTypeCard(E::ResultManager::holderTwo, t.Card("4H")));
}

// The hint search prefers a foundation move: 2H could also go on 3C, but AH comes first. Within a
// column it moves a whole run by its base, so 9H goes to 10C with 8S and 7D on it.
TEST(Piles, TableauHints) {
    struct Case {
        const char* what;
        Piles piles;
        // The card to move, then the card it goes on; an Ace bound for an empty foundation stands
        // alone, and an empty list means no hint.
        V hint;
    };
    auto piles = [](auto fill) {
        Piles p;
        // The unnamed cards go to the last column, with KS face up on top. The last case also
        // shows that moving this King to an empty column is not offered as a hint.
        p.restColumn = 6;
        fill(p);
        return p;
    };
    std::vector<Case> cases = {
        {"foundation move first", piles([](Piles& p) {
             p.columns[0] = {"#5S", "3H"};
             p.columns[1] = {"2H"};
             p.columns[2] = {"3C"};
             p.foundations[0] = {"AH"};
         }),
         V{"2H", "AH"}},
        {"an Ace on its own", piles([](Piles& p) {
             p.columns[0] = {"9D"};
             p.columns[1] = {"AS"};
         }),
         V{"AS"}},
        {"the run's base", piles([](Piles& p) {
             p.columns[0] = {"#2C", "9H", "8S", "7D"};
             p.columns[3] = {"10C"};
         }),
         V{"9H", "10C"}},
        {"no six from one red seven to the other", piles([](Piles& p) {
             p.columns[0] = {"#2C", "7H", "6S"};
             p.columns[1] = {"7D"};
         }),
         V{}},
    };
    for (const Case& c : cases) {
        CardsTable t;
        t.Lay(c.piles);
        EXPECT_EQ(CardsTable::Names(t.Columns().GetHintCards()), c.hint) << c.what;
    }
}

// An empty column alone is not enough for a true result. A face-up King must also have cards
// beneath it, since moving one from the bottom of a column uncovers nothing, and the run above it
// must be whole: QS followed by 10D skips the Jack.
TEST(Piles, KingWithSomewhereToGo) {
    struct Case {
        const char* what;
        std::array<std::vector<std::string>, 6> columns;
        bool expected;
    } cases[] = {
        {"no empty column", {{{"#2C", "KH"}, {"3D"}, {"4D"}, {"5D"}, {"6D"}, {"7D"}}}, false},
        {"king at the bottom", {{{"KH", "QS"}, {}, {"4D"}, {"5D"}, {"6D"}, {"7D"}}}, false},
        {"king to nine over face-down cards",
         {{{"#2C", "#3C", "KH", "QS", "JD", "10C", "9H"}, {}, {}, {}, {}, {}}},
         true},
        {"broken run", {{{"#2C", "KH", "QS", "10D"}, {}, {}, {}, {}, {}}}, false},
    };
    for (const Case& c : cases) {
        CardsTable t;
        Piles p;
        for (int k = 0; k < 6; ++k) p.columns[static_cast<size_t>(k)] = c.columns[static_cast<size_t>(k)];
        // The seventh column is always filled, so only the six columns of a case can be empty. The
        // unnamed cards go to the stock.
        p.columns[6] = {"#AD", "5S"};
        t.Lay(p);
        EXPECT_EQ(t.Columns().IsHaveEmptySpace(), c.expected) << c.what;
    }
}

TEST(Piles, DrawOneOrThreeAndTheirOrder) {
    {
        CardsTable t;  // easy: one card, the stock's top
        Piles p;
        p.stock = {"2C", "3C", "4C"};
        p.restColumn = 6;
        t.Lay(p);
        // The lists are read without running a frame, so a draw has to update them at once,
        // whatever the cards on screen are still doing.
        t.Stock().DoShowingLockedCards();
        EXPECT_EQ(CardsTable::Names(t.Stock().cardUsingUnlock), (V{"4C"}));
        EXPECT_EQ(CardsTable::Names(t.Stock().cardsUsingLock), (V{"2C", "3C"}));
        EXPECT_TRUE(t.Card("4C")->IsUnlocked());
        EXPECT_EQ(t.Moves(), 1);
    }
    {
        CardsTable t;  // hard: [a, b, c, d] -> [a] and [d, c, b], b playable
        // Set before the draw, which takes three cards in this mode. They leave the stock from the
        // top one by one, so 4D ends lowest of the three in the waste and 2D on top.
        t.Manager()->ModeGame = E::ModeGame::Hard;
        Piles p;
        p.stock = {"AD", "2D", "3D", "4D"};
        p.restColumn = 6;
        t.Lay(p);
        t.Stock().DoShowingLockedCards();
        EXPECT_EQ(CardsTable::Names(t.Stock().cardsUsingLock), (V{"AD"}));
        EXPECT_EQ(CardsTable::Names(t.Stock().cardUsingUnlock), (V{"4D", "3D", "2D"}));
        // Each draw stores one undo state however many cards it moves; Lay stores none.
        ASSERT_EQ(t.Undo().StateCount(), 1);
        t.Stock().DoShowingLockedCards();  // two... one left: it alone goes
        EXPECT_EQ(CardsTable::Names(t.Stock().cardUsingUnlock), (V{"4D", "3D", "2D", "AD"}));
        EXPECT_EQ(t.Undo().StateCount(), 2);
        t.Settle();
        EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
    }
}

TEST(Piles, RecycleReversesTheWasteAndLocksForASecond) {
    CardsTable t;
    Piles p;
    p.waste = {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "10C"};
    // Keeps the stock empty. With the default, the 42 unnamed cards would lie there and the tap
    // would draw instead of turning the waste over.
    p.restColumn = 6;
    t.Lay(p);
    t.Stock().DoShowingLockedCards();
    EXPECT_TRUE(t.Stock().cardUsingUnlock.empty());
    // The bottom waste card AC ends on top of the stock, so the next pass starts with it again.
    EXPECT_EQ(CardsTable::Names(t.Stock().cardsUsingLock),
              (V{"10C", "9C", "8C", "7C", "6C", "5C", "4C", "3C", "2C", "AC"}));
    for (const auto& c : t.Stock().cardsUsingLock) EXPECT_FALSE(c->IsUnlocked());
    EXPECT_EQ(t.Undo().StateCount(), 1);
    // Taps are ignored for exactly one second.
    t.h().Frame(59);
    // 59 frames are one short of a second at 60 frames a second. The ignored tap neither draws nor
    // counts as a move, and one more frame lets the next tap through.
    t.Stock().DoShowingLockedCards();
    EXPECT_TRUE(t.Stock().cardUsingUnlock.empty());
    EXPECT_EQ(t.Moves(), 1);
    t.h().Frame(1);
    t.Stock().DoShowingLockedCards();
    EXPECT_EQ(CardsTable::Names(t.Stock().cardUsingUnlock), (V{"AC"}));  // the same order as the last pass
    EXPECT_EQ(t.Moves(), 2);
    t.Settle();
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
    // Both piles empty: a tap only counts a move.
    CardsTable u;
    Piles q;
    q.restColumn = 6;
    u.Lay(q);
    u.Stock().DoShowingLockedCards();
    EXPECT_EQ(u.Moves(), 1);
    EXPECT_EQ(u.Undo().StateCount(), 0);
}

// These are the cards that come to the top when the waste is gone through in threes: 10D lies on
// top now, and after a recycle the draws 2D 4D 6D and 5D 7D 8D uncover 6D and then 8D.
TEST(Piles, WasteHintTriesTheCardsOfLaterPasses) {
    // Hard mode, 8 waste cards: positions 8, 6 and 3 (1-based from the bottom), in that order.
    struct Case {
        const char* fits;  // the waste card a column takes
        bool found;
    } cases[] = {{"10D", true}, {"9D", false}, {"8D", true}, {"7D", false}, {"6D", true}, {"5D", false}};
    for (const Case& c : cases) {
        CardsTable t;
        t.Manager()->ModeGame = E::ModeGame::Hard;
        Piles p;
        // Bottom to top: 1 2 3 4 5 6 7 8.
        const std::vector<std::string> waste = {"2D", "4D", "6D", "5D", "7D", "8D", "9D", "10D"};
        p.waste = waste;
        // One column takes exactly the wanted card: a black card one rank above.
        const int rank = ParseCard(c.fits) % 13 + 1;
        static const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        // For 10D the index is 35, so the rank is 35 % 13 + 1 = 10 and the column gets "JS". The
        // wanted card must rank below a King, or the table has no entry above it.
        p.columns[0] = {std::string(kRanks[rank + 1]) + "S"};
        p.restColumn = 6;
        t.Lay(p);
        const CardList hint = t.Stock().GetHintCards();
        EXPECT_EQ(!hint.empty(), c.found) << c.fits;
        if (c.found) {
            EXPECT_EQ(CardsTable::Names(hint)[0], c.fits);
        }
    }
}

}  // namespace
}  // namespace cards_test

namespace cards_test {
namespace {

// The end-game collection moves one column top card per call, in column order, to the first foundation
// that takes it; the lists are right at once, so calls may follow each other inside a flight.
TEST(Piles, CollectionMovesOneTopCardPerCall) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"9C"};
    p.columns[1] = {"2S"};
    p.columns[2] = {"AS"};
    // Takes the fourth foundation, so the Ace of spades has to find the first empty one by itself.
    p.foundations[3] = {"AH"};
    p.restColumn = 6;
    t.Lay(p);
    t.Score() = 0;
    // The search passes 9C and 2S, which fit nowhere yet. No frame runs before the next call, so
    // 2S can only follow if AS is already in the foundation's list.
    EXPECT_TRUE(t.Columns().CollectCardsToResultHolder());  // AS, the first top card that fits
    EXPECT_TRUE(t.Columns().CollectCardsToResultHolder());  // then 2S onto it
    // 9C and the KS on the last column are the top cards left, and neither fits a foundation.
    EXPECT_FALSE(t.Columns().CollectCardsToResultHolder());
    t.Settle();
    EXPECT_EQ(CardsTable::Names(t.Foundations().holdTheCardsOne), (V{"AS", "2S"}));
    // Both moves together are worth 10 points, counted from the zero set above.
    EXPECT_EQ(t.Score(), 10);
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
}

}  // namespace
}  // namespace cards_test
