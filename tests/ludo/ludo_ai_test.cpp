// The computer's choice among the movable tokens, and its turn timing.

#include "ludo/board/move_pace.h"
#include "tests/ludo/ludo_fixture.h"

namespace ludo_test {
namespace {

using AITest = LudoFixture;

// Checks which token the computer hands over for a given position and dice number, and how many
// frames its whole turn takes. The choice is observed from outside: a subscriber to the token-move
// event stores the token it receives, and the tests compare that with the expected one. The first
// test sets up positions by hand and calls the choosing methods directly, while the last plays a
// real turn in a fresh scene.
constexpr int kYard = -1;

TEST_F(AITest, HighLevelChoices) {
    StartLocal(4, GameMode::Classic, false);
    Region& me = R(1);
    AI& ai = Ai(me);
    ai.currentRegion = &me;
    Token* chosen = nullptr;
    const auto sub = Token::MoveToken(h.engine()).Subscribe([&](Token& t) { chosen = &t; });
    // Unsafe path indices: 2..7; safe: 0, 8, 13.
    struct Case {
        const char* what;
        std::vector<int> at;  // tokens of the list, in order
        int number;
        // Counted along region 1's path even though the token put there belongs to region 3, so
        // that it compares directly with the entries of at plus number.
        int opponentAt;            // path index of an opponent's token, -1 for none
        std::vector<int> allowed;  // indices into the list
    };
    // List order matters: in the first row the token at 3 could capture at 3 + 2 = 5, yet the
    // unsafe token at 2 is expected because it comes first. In the second row the first token is
    // safe at 0, so the one at 3 is expected.
    const std::vector<Case> cases = {
        {"unsafe first, then a capture chance", {2, 3}, 2, 5, {0}},
        {"safe first, then a capture chance", {0, 3}, 2, 5, {1}},
        {"six: a yard token leaves", {kYard, 3}, 6, -1, {0}},
        {"six: an unsafe token before the yard", {3, kYard}, 6, -1, {0}},
        {"all safe, no chance: the first", {0, 8}, 1, -1, {0}},
        {"three safe, no chance: the first", {0, 8, 13}, 1, -1, {0}},
        {"four on safe tiles: any", {0, 8, 13, 21}, 1, -1, {0, 1, 2, 3}},
        {"a chance on a safe tile still stops the walk", {0, 5}, 3, 8, {1}},
    };
    for (const Case& c : cases) {
        for (int s = 1; s <= 4; ++s)
            for (auto& t : R(s).tokenList) {
                // Tokens leave their tiles before returning to the yard, so that no row starts
                // with tokens standing where the previous one put them.
                if (t->residingTile) t->residingTile->RemoveTokenInTile(*t);
                t->ResetToYard();
            }
        TokenList list;
        for (size_t i = 0; i < c.at.size(); ++i) {
            Token& t = *me.tokenList[i];
            if (c.at[i] != kYard) Place(t, c.at[i]);
            list.emplace_back(&t);
        }
        if (c.opponentAt >= 0) PlaceOn(Tok(R(3), 0), *me.tokenPath[c.opponentAt]);
        // One row accepts several tokens, so a single run could pass by luck. Clearing chosen each
        // time keeps an earlier pick from counting for a run that hands over nothing.
        for (int run = 0; run < 12; ++run) {
            chosen = nullptr;
            ai.HighLevelAI(list, c.number);
            ASSERT_NE(chosen, nullptr) << c.what;
            bool ok = false;
            for (int a : c.allowed) ok = ok || chosen == list[a].Get();
            EXPECT_TRUE(ok) << c.what;
        }
    }
    chosen = nullptr;
    ai.HighLevelAI({}, 3);
    EXPECT_EQ(chosen, nullptr) << "an empty list hands over nothing";
    ai.MediumLevelAI({}, 3);
    ai.LowLevelAI({}, 3);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_GE(h.log().Count("Inside High"), 1);
    // The only calls at these two levels are the ones above with an empty list, so the log line is
    // written even when there is nothing to choose.
    EXPECT_EQ(h.log().Count("Inside Medium"), 1);
    EXPECT_EQ(h.log().Count("Inside Low"), 1);
}

TEST_F(AITest, AlwaysDecidesAtTheHighestLevel) {
    AI& ai = Ai(R(2));
    EXPECT_EQ(ai.currentAILevel, AILevel::high);
    EXPECT_TRUE(ai.MakeAIMove.Contains<&AI::HighLevelAI>(ai));
    EXPECT_EQ(ai.MakeAIMove.Count(), 1u);
    ai.SetEnabled(false);
    EXPECT_TRUE(ai.MakeAIMove.Empty());
}

TEST_F(AITest, AComputerTurnIsAPauseTheRollAndAnotherPause) {
    // 0.5 s (0.25 s with fast moves), the roll (0.1 x 13), one end-of-frame look, the pause again.
    for (auto [fast, frames] : {std::pair{false, 30u + 78u + 30u}, std::pair{true, 15u + 78u + 15u}}) {
        engine::Harness fresh{{.seed = 7, .setup = app::RegisterLudoRulesScene}};
        ASSERT_TRUE(fresh.LoadScene("LudoBoardTest"));
        fresh.engine().settings().SetInt(MovePace::kKey, fast ? 1 : 0);
        Board& b = *Board::instance(fresh.engine());
        b.gameMode = GameMode::Classic;
        GameManager::instance(fresh.engine())->currentGameType = GameType::VsComputer;
        GameManager::instance(fresh.engine())->LoadGame();
        PopUpVsComputerMode::instance(fresh.engine())->noOfActivePlayers = 4;
        PopUpVsComputerMode::instance(fresh.engine())->selectedColor = 0;
        GameManager::instance(fresh.engine())->StartGame();
        BoardManager& manager = *BoardManager::instance(fresh.engine());
        manager.NextTurn.Invoke();  // the person passes: region2's computer takes its turn
        ASSERT_EQ(manager.CurrentRegion(), b.region2.Get());
        ForceDice(*b.region2, 6);
        Token* chosen = nullptr;
        const auto sub = Token::MoveToken(fresh.engine()).Subscribe([&](Token& t) { chosen = &t; });
        // No frame has run since NextTurn, so the count covers the turn from its very beginning.
        const uint64_t start = fresh.engine().frameCount();
        ASSERT_TRUE(fresh.RunUntil([&] { return chosen != nullptr; }, 5));
        EXPECT_EQ(fresh.engine().frameCount() - start, frames) << fast;
        EXPECT_EQ(chosen, b.region2->tokenList[0].Get()) << "a six: the first yard token leaves";
    }
}

}  // namespace
}  // namespace ludo_test
