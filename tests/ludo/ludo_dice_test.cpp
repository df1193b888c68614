// The die's ruled-out values, its candidates and the doubled six.

#include <memory>
#include <string>

#include "tests/ludo/ludo_fixture.h"

namespace ludo_test {
namespace {

using DiceTest = LudoFixture;

// Checks which die values a region rules out, how the candidates for a draw are built, and how a
// roll starts, runs and ends. The first three tests look at the parts alone: NumberToSkip on
// placed tokens, the candidate lists, and an animation with every value ruled out. The others
// start RollDiceCoroutine and judge it by its callbacks and task handle. Tests that destroy
// objects or strip the die load a fresh scene for each case, so nothing carries over.
TEST_F(DiceTest, ValuesThatWouldStackOnAnUnsafeTileOfTheOwnColourAreRuledOut) {
    StartLocal(2, GameMode::Classic, false);
    Region& r = R(1);
    ASSERT_FALSE(r.tokenPath[5]->isSafePlace);
    ASSERT_TRUE(r.tokenPath[8]->isSafePlace);
    struct Case {
        const char* what;
        std::vector<int> at;
        std::vector<int> skipped;
    };
    // A value is ruled out when it would bring a token onto an unsafe tile that already holds one
    // of its colour. With tokens at 1, 2 and 5, a 1 leads from 1 to 2, a 3 from 2 to 5 and a 4
    // from 1 to 5, hence {1, 3, 4}, expected in rising order.
    const std::vector<Case> cases = {
        {"2 and 5, unsafe", {2, 5}, {3}},
        {"2 and 8, the star is safe", {2, 8}, {}},
        {"two tokens before one", {1, 2, 5}, {1, 3, 4}},
        {"home is safe", {54, 56}, {}},
        {"yard tokens do not count", {}, {}},
    };
    for (const Case& c : cases) {
        for (auto& t : r.tokenList) {
            if (t->residingTile) t->residingTile->RemoveTokenInTile(*t);
            t->ResetToYard();
        }
        for (size_t i = 0; i < c.at.size(); ++i) Place(*r.tokenList[i], c.at[i]);
        EXPECT_EQ(r.NumberToSkip(), c.skipped) << c.what;
    }
    // A token of another colour on the target never rules a value out.
    Place(Tok(R(1), 0), 2);
    // The tile lies 5 - 2 = 3 steps ahead, the same value the first case rules out for a token of
    // the own colour.
    PlaceOn(Tok(R(3), 0), *r.tokenPath[5]);
    EXPECT_TRUE(r.NumberToSkip().empty());
}

TEST(DiceCandidates, Lists) {
    EXPECT_EQ(Dice::Candidates({}, false), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Dice::Candidates({}, true), (std::vector<int>{1, 2, 3, 4, 5, 6, 6}));
    EXPECT_EQ(Dice::Candidates({3}, false), (std::vector<int>{1, 2, 4, 5, 6}));
    // Ruling out six while it is doubled still leaves one six in the list.
    EXPECT_EQ(Dice::Candidates({6}, true), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(Dice::Candidates({1, 2, 3, 4, 5, 6}, false).empty());
}

TEST_F(DiceTest, EveryValueRuledOutStillShowsAValue) {
    Dice& d = *R(1).dice;
    d.EnableDice();
    // Zero lies outside the range, so a roll that never reports fails too.
    int value = 0;
    R(1).StartCoroutine(d.DiceAnimation({1, 2, 3, 4, 5, 6}, {}, [&](int v) { value = v; }));
    h.RunSeconds(2);
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 6);
}

TEST_F(DiceTest, ARefusedRollEndsWithoutReportOrSound) {
    StartLocal(2);
    Dice& d = *R(1).dice;
    d.DisableDice();
    bool any = false;
    engine::TaskHandle routine = R(1).StartCoroutine(R(1).RollDiceCoroutine(
        [&](int) { any = true; }, [&](bool) { any = true; }, [&](const auto&) { any = true; }));
    h.Frame(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(any);
}

// A roll runs on objects other than its starter; destroying them mid-roll stops it, reports nothing
// and leaves nothing running on freed memory.
TEST_F(DiceTest, DestroyingTheDieOrTheRegionMidRollStopsTheRoll) {
    for (const char* what : {"die", "region"}) {
        engine::Harness fresh{{.seed = 7, .setup = app::RegisterLudoRulesScene}};
        ASSERT_TRUE(fresh.LoadScene("LudoBoardTest"));
        Board& b = *Board::instance(fresh.engine());
        b.PrepareBoard();
        PopUpLocalMode::instance(fresh.engine())->noOfActivePlayers = 2;
        BoardManager::instance(fresh.engine())->StartGameOfTypeLocal();
        Region& r = *b.region1;
        r.dice->EnableDice();
        bool reported = false;
        engine::TaskHandle roll;
        // The coroutine's starter must survive the destruction, or the roll might stop merely
        // because its starter is gone. The region therefore starts the roll whose die is
        // destroyed, and the AI starts the one whose region is destroyed.
        if (std::string(what) == "die") {
            roll = r.StartCoroutine(r.RollDiceCoroutine([&](int) { reported = true; }, {}, {}));
        } else {
            AI& ai = *AI::instance(fresh.engine());
            roll = ai.StartCoroutine(r.RollDiceCoroutine([&](int) { reported = true; }, {}, {}));
        }
        fresh.Frame(5);
        ASSERT_TRUE(roll.IsRunning()) << what;
        if (std::string(what) == "die")
            r.dice->gameObject().Destroy();
        else
            r.gameObject().Destroy();
        // A whole roll takes 1.3 s, so one that had survived would have reported by now.
        fresh.RunSeconds(3);
        EXPECT_FALSE(roll.IsRunning()) << what;
        EXPECT_FALSE(reported) << what;
    }
}

TEST_F(DiceTest, ASecondTapWhileRollingDoesNotRollAgain) {
    StartLocal(2);
    int rolls = 0;
    auto counting = [&] { R(1).StartCoroutine(R(1).RollDiceCoroutine([&](int) { ++rolls; }, {}, {})); };
    counting();
    h.Frame(10);
    counting();
    h.RunSeconds(3);
    EXPECT_EQ(rolls, 1);
}

TEST_F(DiceTest, SixIsTwiceAsLikelyOnlyWhileEveryTokenWaitsInTheYard) {
    struct Case {
        const char* what;
        bool allInYard;
        double expected;
    };
    // With the six doubled, two of seven candidates are sixes, about 0.286; otherwise it is one of
    // six, about 0.167. The gap of 0.119 is well above the tolerance of 0.03.
    for (Case c :
         {Case{"all in the yard", true, 2.0 / 7}, Case{"three home, one in the yard", false, 1.0 / 6}}) {
        engine::Harness fresh{{.seed = 11, .setup = app::RegisterLudoRulesScene}};
        ASSERT_TRUE(fresh.LoadScene("LudoBoardTest"));
        Board& b = *Board::instance(fresh.engine());
        b.PrepareBoard();
        PopUpLocalMode::instance(fresh.engine())->noOfActivePlayers = 2;
        // Started without LoadGame, so no move handler is bound: in the second case a six makes
        // the yard token the single candidate, and if it walked out, the later draws would start
        // from another position.
        BoardManager::instance(fresh.engine())->StartGameOfTypeLocal();
        Region& r = *b.region1;
        if (!c.allInYard)
            for (int i = 0; i < 3; ++i) {
                Place(*r.tokenList[i], 56);
                // Must follow Place, which clears inHome.
                r.tokenList[i]->inHome = true;
            }
        Dice& d = *r.dice;
        // A die without its animation: the same draw, in a few frames instead of 1.3 s.
        d.diceAnimationSprites.clear();
        d.spriteChangeSpeed = 0;
        const int n = 4200;
        int sixes = 0, done = 0;
        for (int i = 0; i < n; ++i) {
            // A disabled die refuses the roll, which would leave done short of n.
            d.EnableDice();
            r.StartCoroutine(r.RollDiceCoroutine(
                [&](int v) {
                    sixes += v == 6;
                    ++done;
                },
                {}, {}));
            fresh.Frame(3);
            r.DeactivateRegion();
        }
        ASSERT_EQ(done, n) << c.what;
        EXPECT_NEAR(static_cast<double>(sixes) / n, c.expected, 0.03) << c.what;
    }
}

}  // namespace
}  // namespace ludo_test
