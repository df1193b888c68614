// Which tokens may move, the walk and its timing, captures, extra rolls and passing the turn.

#include <optional>

#include "ludo/board/move_pace.h"
#include "tests/ludo/ludo_fixture.h"

namespace ludo_test {
namespace {

using MovesTest = LudoFixture;

// Checks the path from a die value to the next turn: which tokens may move, how long the roll, the
// walk and the pause last, and whether the same region rolls again. Most tests put tokens on the
// path, force a value, start the roll and then count frames or run until the state changes. A
// single candidate walks by itself in a bound match, while several wait for a tap. Timings are
// exact frame counts at 60 frames a second, usually checked one frame before the event and again
// on it.
constexpr int kYard = -1;
// The last index of the classic path. It has to be reached by exact count: from 52 a four arrives,
// while a five may not be used.
constexpr int kHome = 56;

TEST_F(MovesTest, MovableTokensForEachValue) {
    struct Case {
        const char* what;
        std::vector<int> at;  // path index per token, kYard for the yard
        int value;
        std::optional<std::vector<int>> expected;  // token indices; nullopt: no list
    };
    // An empty list and no list are different answers. With every token in the yard, a three gives
    // no list at all; with a token at 52, a five gives an empty one, as 57 lies beyond home. In
    // the mixed case a six takes 10 to 16 and 20 to 26 and frees the yard token, while the
    // finished one is left out, hence {0, 1, 3}.
    const std::vector<Case> cases = {
        {"all in the yard, not a six", {kYard, kYard, kYard, kYard}, 3, std::nullopt},
        {"all in the yard, a six", {kYard, kYard, kYard, kYard}, 6, std::vector<int>{0, 1, 2, 3}},
        {"one on the path", {10, kYard, kYard, kYard}, 3, std::vector<int>{0}},
        {"exact count home", {52, kYard, kYard, kYard}, 4, std::vector<int>{0}},
        {"one too many", {52, kYard, kYard, kYard}, 5, std::vector<int>{}},
        {"a six frees the yard", {10, 20, kHome, kYard}, 6, std::vector<int>{0, 1, 3}},
        {"a six nobody can use", {52, 53, 54, kHome}, 6, std::vector<int>{}},
        {"finished tokens never move", {kHome, kHome, 40, kHome}, 1, std::vector<int>{2}},
    };
    for (const Case& c : cases) {
        engine::Harness fresh{{.setup = app::RegisterLudoRulesScene}};
        ASSERT_TRUE(fresh.LoadScene("LudoBoardTest"));
        Board& b = *Board::instance(fresh.engine());
        b.PrepareBoard();
        PopUpLocalMode::instance(fresh.engine())->noOfActivePlayers = 2;
        BoardManager::instance(fresh.engine())
            ->StartGameOfTypeLocal();  // nothing bound: a single candidate does not walk
        Region& r = *b.region1;
        for (size_t i = 0; i < c.at.size(); ++i)
            if (c.at[i] != kYard) Place(*r.tokenList[i], c.at[i]);
        std::optional<TokenList> got = r.ActivateMovableToken(c.value);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (!got) continue;
        std::vector<int> ids;
        // Turns the returned tokens into their indices in the region's list, in the order
        // returned, so the comparison checks the order as well.
        for (auto& t : *got)
            for (size_t i = 0; i < r.tokenList.size(); ++i)
                if (r.tokenList[i] == t) ids.push_back(static_cast<int>(i));
        EXPECT_EQ(ids, *c.expected) << c.what;
        EXPECT_EQ(r.isAnyTokenIsActivated, !c.expected->empty()) << c.what;
    }
}

TEST_F(MovesTest, DriveTimingsUnderTheFixedStep) {
    StartLocal(2);
    Token& t = Tok(R(1), 0);
    Tile& tile = *R(1).tokenPath[0];
    struct Case {
        float k;
        int index;
        int frames;
    };
    // The index is added to pathIndex: the token starts in the yard at -1, the first drive takes
    // it to 0 and the second back to -1. Both drives aim at the same tile, so the second covers no
    // distance and still takes its 3 frames: the duration does not depend on how far the token has
    // to go.
    for (Case c : {Case{1.0f, 1, 45}, Case{0.1f, -1, 3}}) {
        bool arrived = false;
        const int before = t.pathIndex;
        t.StartCoroutine(t.DriveToken(
            &tile.gameObject(), c.index, [&](bool f) { arrived = f; }, c.k));
        h.Frame(c.frames - 1);
        EXPECT_FALSE(arrived) << c.k;
        h.Frame();
        EXPECT_TRUE(arrived) << c.k;
        EXPECT_EQ(t.pathIndex, before + c.index);
        EXPECT_EQ(t.transform().anchoredPosition(), tile.transform().anchoredPosition());
    }
}

TEST_F(MovesTest, FastMovesHalveTheStepsAndThePauseBeforeATurnPasses) {
    StartLocal(2);
    Token& t = Tok(R(1), 0);
    Tile& tile = *R(1).tokenPath[0];
    struct Case {
        bool fast;
        float k;
        int frames;
    };
    // Half of an odd frame count is rounded up to the next whole frame: 45 becomes 23 and 3
    // becomes 2.
    for (Case c : {Case{false, 1.0f, 45}, Case{true, 1.0f, 23}, Case{false, 0.1f, 3}, Case{true, 0.1f, 2}}) {
        h.engine().settings().SetInt(MovePace::kKey, c.fast ? 1 : 0);
        bool arrived = false;
        // With an index of 0 the drives leave pathIndex at -1, so the token does not count as on
        // the path and the three forced below finds nothing to move.
        t.StartCoroutine(t.DriveToken(
            &tile.gameObject(), 0, [&](bool f) { arrived = f; }, c.k));
        h.Frame(c.frames - 1);
        EXPECT_FALSE(arrived) << c.fast << " " << c.k;
        h.Frame();
        EXPECT_TRUE(arrived) << c.fast << " " << c.k;
    }

    // Nothing to move: the turn passes after 0.7 s, or 0.35 s with fast moves.
    h.engine().settings().SetInt(MovePace::kKey, 1);
    ForceDice(R(1), 3);
    bool reported = false;
    R(1).StartCoroutine(R(1).RollDiceCoroutine([&](int) { reported = true; }, {}, {}));
    ASSERT_TRUE(h.RunUntil([&] { return reported; }, 3));
    // The halved pause of 0.35 s is 21 frames: after 20 the turn is still with region1, and the
    // next frame passes it on.
    h.Frame(20);
    EXPECT_EQ(bm().CurrentRegion(), &R(1));
    h.Frame();
    EXPECT_EQ(bm().CurrentRegion(), &R(3));
}

TEST_F(MovesTest, RollLastsOneTenthTimesOnePlusTwiceTheFrames) {
    StartLocal(2);
    ForceDice(R(1), 3);
    int value = 0;
    uint64_t reported = 0;
    const uint64_t start = Frame();
    R(1).StartCoroutine(R(1).RollDiceCoroutine(
        [&](int v) {
            value = v;
            reported = Frame();
        },
        {}, {}));
    const int frames = static_cast<int>(R(1).dice->diceAnimationSprites.size());
    ASSERT_EQ(frames, 6);
    h.Frame(80);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(reported - start, 6u * (1 + 2 * frames));  // 0.1 s = 6 frames per sprite and the first pause
    // The face for value v is at index v - 1, so a three shows sprite 2.
    EXPECT_EQ(R(1).dice->diceImage->sprite(), R(1).dice->diceSprites[2]);
}

TEST_F(MovesTest, NothingToMovePassesTheTurnAfterSevenTenths) {
    StartLocal(2);
    ForceDice(R(1), 3);
    uint64_t reported = 0;
    R(1).StartCoroutine(R(1).RollDiceCoroutine([&](int) { reported = Frame(); }, {}, {}));
    // Stops in the frame of the report, from which the pause is counted: 0.7 s is 42 frames, so
    // the turn stays through 41 and passes on the next.
    ASSERT_TRUE(h.RunUntil([&] { return reported != 0; }, 3));
    EXPECT_EQ(bm().CurrentRegion(), &R(1));
    h.Frame(41);
    EXPECT_EQ(bm().CurrentRegion(), &R(1));
    h.Frame();
    EXPECT_EQ(bm().CurrentRegion(), &R(3));
    EXPECT_TRUE(R(3).dice->isEnabled);
    EXPECT_FALSE(R(1).dice->isEnabled);
}

TEST_F(MovesTest, SixFromTheYardWaitsForAChoiceThenStepsOutAndRollsAgain) {
    StartLocal(2);
    ForceDice(R(1), 6);
    ASSERT_TRUE(h.Tap(R(1).dice->gameObject()));
    // The roll takes 78 frames, so it has ended by now and the candidates are known.
    h.Frame(80);
    for (auto& t : R(1).tokenList) EXPECT_TRUE(t->isActivated);
    EXPECT_EQ(R(1).activatedToken(), nullptr) << "four candidates: nobody moves by itself";
    Token& t = Tok(R(1), 2);
    ASSERT_TRUE(h.Tap(t.gameObject()));
    const uint64_t tapped = Frame();
    // residingTile is null while the token is in the yard and is set only when the step ends, so
    // it marks the arrival.
    ASSERT_TRUE(h.RunUntil([&] { return t.residingTile.Get() != nullptr; }, 3));
    EXPECT_EQ(Frame() - tapped, 45u);
    EXPECT_TRUE(t.residingTile == R(1).tokenPath[0].Get());
    EXPECT_EQ(t.pathIndex, 0);
    h.Frame(2);
    EXPECT_TRUE(R(1).dice->isEnabled) << "a six gives another roll";
    EXPECT_EQ(bm().CurrentRegion(), &R(1));
    for (auto& k : R(1).tokenList) EXPECT_FALSE(k->isActivated);
}

TEST_F(MovesTest, MovableTokensShowARingInTheirColourAndBounceWhileTheOthersRest) {
    StartLocal(2);
    ForceDice(R(1), 6);
    ASSERT_TRUE(h.Tap(R(1).dice->gameObject()));
    h.Frame(80);
    auto bodyY = [](Token& t) { return t.cue->body->transform().anchoredPosition().y; };
    for (auto& t : R(1).tokenList) {
        ASSERT_TRUE(t->cue);
        EXPECT_TRUE(t->cue->IsShown());
        EXPECT_TRUE(t->cue->ring->enabled());
        EXPECT_EQ(t->cue->ring->color(), R(1).currentColor);
    }
    const float before = bodyY(Tok(R(1), 0));
    // Nine frames, or 0.15 s, catch the pawn away from the height it had before; a whole bounce
    // period could bring it back to the same value.
    h.Frame(9);
    EXPECT_NE(bodyY(Tok(R(1), 0)), before) << "the pawn bounces";
    for (auto& t : R(3).tokenList) {
        EXPECT_FALSE(t->cue->IsShown());
        EXPECT_FALSE(t->cue->ring->enabled());
        EXPECT_EQ(bodyY(*t), t->cue->restPosition.y);
    }
    Token& moved = Tok(R(1), 1);
    ASSERT_TRUE(h.Tap(moved.gameObject()));
    h.Frame(1);
    for (auto& t : R(1).tokenList) {
        EXPECT_FALSE(t->cue->ring->enabled()) << "all at rest once one is chosen";
        // The chosen token is included: its body goes back to the rest position within the token
        // even though the token itself sets off.
        EXPECT_EQ(bodyY(*t), t->cue->restPosition.y);
    }
}

TEST_F(MovesTest, ExtraRolls) {
    struct Case {
        const char* what;
        int from;
        int value;
        bool opponentOnTarget;
        bool rollsAgain;
    };
    // A capture, reaching home and a six each give another roll on their own, so no case combines
    // two of them. The first two cases both go from 2 to 5 and differ only in the opponent
    // standing there, which shows that the capture earns the roll.
    const std::vector<Case> cases = {
        {"a capture with a three", 2, 3, true, true},
        {"a plain three", 2, 3, false, false},
        {"reaching home, not the last", 54, 2, false, true},
        {"a six", 10, 6, false, true},
    };
    for (const Case& c : cases) {
        engine::Harness fresh{{.setup = app::RegisterLudoRulesScene}};
        ASSERT_TRUE(fresh.LoadScene("LudoBoardTest"));
        Board& b = *Board::instance(fresh.engine());
        b.gameMode = GameMode::Classic;
        GameManager::instance(fresh.engine())->currentGameType = GameType::LocalMode;
        GameManager::instance(fresh.engine())->LoadGame();
        PopUpLocalMode::instance(fresh.engine())->noOfActivePlayers = 2;
        GameManager::instance(fresh.engine())->StartGame();
        Region &r1 = *b.region1, &r3 = *b.region3;
        Token& mover = *r1.tokenList[0];
        Place(mover, c.from);
        Tile& target = *r1.tokenPath[c.from + c.value];
        Token& victim = *r3.tokenList[0];
        if (c.opponentOnTarget) PlaceOn(victim, target);
        ForceDice(r1, c.value);  // the other three wait in the yard: only a six frees them
        ASSERT_TRUE(fresh.Tap(r1.dice->gameObject())) << c.what;
        fresh.Frame(80);
        // A six also makes the three yard tokens movable, so there are four candidates and the
        // mover has to be chosen by a tap. With the other values it is the single candidate and
        // walks by itself.
        if (c.value == 6) {
            ASSERT_TRUE(fresh.Tap(mover.gameObject())) << c.what;
        }
        // Waits for either outcome, another roll or a passed turn; the check below then tells them
        // apart.
        ASSERT_TRUE(fresh.RunUntil(
            [&] {
                return r1.dice->isEnabled || BoardManager::instance(fresh.engine())->CurrentRegion() != &r1;
            },
            10))
            << c.what;
        EXPECT_EQ(BoardManager::instance(fresh.engine())->CurrentRegion() == &r1, c.rollsAgain) << c.what;
        EXPECT_EQ(mover.pathIndex, c.from + c.value) << c.what;
        if (c.opponentOnTarget) {
            EXPECT_TRUE(victim.inYard && victim.pathIndex == -1 && !victim.residingTile) << c.what;
            // The mover alone is left on the tile: the captured token has to be taken out of the
            // tile's list as well as sent back.
            EXPECT_EQ(target.tokenInTile.size(), 1u);
        }
        if (c.from + c.value == kHome) {
            EXPECT_TRUE(mover.inHome);
            EXPECT_EQ(r1.tokenInHome(), 1);
            EXPECT_EQ(fresh.log().Count("Reached To Destination"), 1);
        }
    }
}

TEST_F(MovesTest, ACapturedTokenRunsBackOneTwentiethOfASecondPerTile) {
    StartLocal(2);
    Token& hunter = Tok(R(1), 0);
    Token& prey = Tok(R(3), 0);
    Place(hunter, 2);
    Tile& target = *R(1).tokenPath[5];
    PlaceOn(prey, target);
    // The index counts along the prey's own path, where PlaceOn looked up the tile, so it need not
    // be the hunter's 5.
    const int preyIndex = prey.pathIndex;
    ForceDice(R(1), 3);
    R(1).RollDice();
    ASSERT_TRUE(h.RunUntil([&] { return prey.pathIndex != preyIndex; }, 10));
    // The first backward drive begins in this frame (its path index drops as it starts).
    const uint64_t start = Frame();
    // The count includes a drive for the tile the prey stands on: index + 1 drives down to the
    // start tile and one more into the yard. A prey at index 10 would need 12 drives of 3 frames,
    // 36 frames or 0.6 s.
    ASSERT_TRUE(h.RunUntil([&] { return prey.inYard; }, 10));
    // From its tile down to its start tile, then into the yard spot: three frames a step.
    EXPECT_EQ(Frame() - start, 3u * static_cast<uint64_t>(preyIndex + 2));
    EXPECT_EQ(prey.transform().anchoredPosition(), prey.basePosition->transform().anchoredPosition());
}

}  // namespace
}  // namespace ludo_test
