// The turn ring, finishing regions and crowns, colour assignment and token creation, the back key.

#include "tests/ludo/ludo_fixture.h"

namespace ludo_test {
namespace {

using MatchTest = LudoFixture;

// Plays whole matches or single turns to check who is on turn, who has won and what each slot is
// given at the start. Most tests bind the game with LoadGame, start it with StartGame, and then
// either drive the ring directly through NextTurn and RemoveRegion or let forced rolls and the
// computer do so. The ring's current region is the state these steps share: a finisher is listed,
// removed, and the next rotation goes on from its place. Other tests take parts away, bind twice
// or tap a token out of turn, to show that the game then stays as it was.
TEST_F(MatchTest, RingRotationAndFinishing) {
    struct Case {
        const char* what;
        int players;
        int turnsBefore;  // rotations before the finishing region's turn
        int finisher;     // slot
        bool ends;
        int nextAfter;  // slot given the turn after the removal (0: none)
    };
    // Two players sit in slots 1 and 3, so when slot 1 finishes, only slot 3 is left and there is
    // no next turn. With four players, three rotations lead from slot 1 to slot 4, and once that
    // is removed the ring wraps round to slot 1.
    const std::vector<Case> cases = {
        {"two players: the first to finish ends it", 2, 0, 1, true, 0},
        {"four players, region2 first", 4, 1, 2, false, 3},
        {"three players, region1 first", 3, 0, 1, false, 2},
        {"four players, region4 first wraps round", 4, 3, 4, false, 1},
    };
    for (const Case& c : cases) {
        engine::Harness fresh{{.setup = app::RegisterLudoRulesScene}};
        ASSERT_TRUE(fresh.LoadScene("LudoBoardTest"));
        GameManager::instance(fresh.engine())->currentGameType = GameType::LocalMode;
        // LoadGame binds the handlers of NextTurn and StartGame, so it has to run before the match
        // is started and the ring is turned.
        GameManager::instance(fresh.engine())->LoadGame();
        PopUpLocalMode::instance(fresh.engine())->noOfActivePlayers = c.players;
        GameManager::instance(fresh.engine())->StartGame();
        BoardManager& b = *BoardManager::instance(fresh.engine());
        Board& board = *Board::instance(fresh.engine());
        Region* slots[] = {board.region1.Get(), board.region2.Get(), board.region3.Get(),
                           board.region4.Get()};
        EXPECT_EQ(b.CurrentRegion(), slots[0]) << c.what;
        EXPECT_TRUE(slots[0]->dice->isEnabled);
        EXPECT_EQ(b.ActiveRegions().size(), static_cast<size_t>(c.players));
        for (int i = 0; i < c.turnsBefore; ++i) b.NextTurn.Invoke();
        Region& finisher = *slots[c.finisher - 1];
        ASSERT_EQ(b.CurrentRegion(), &finisher) << c.what;
        // The finisher has to be the region on turn, is listed first and then taken out of the
        // ring. RemoveRegion returns true once a single region is left, which is when the match is
        // over.
        b.AddNameToWinningList(finisher);
        EXPECT_EQ(b.RemoveRegion(), c.ends) << c.what;
        EXPECT_TRUE(finisher.winnerCrown->IsShown());
        EXPECT_EQ(finisher.winnerCrown->number->text(), "1");
        EXPECT_FALSE(finisher.dice->isEnabled);
        EXPECT_EQ(b.ActiveRegions().size(), static_cast<size_t>(c.players - 1));
        EXPECT_EQ(fresh.log().Count("gameover"), c.ends ? 1 : 0) << c.what;
        EXPECT_EQ(fresh.log().Count("game is on "), c.ends ? 0 : 1) << c.what;
        if (c.ends) {
            // The removal alone makes the last region current; no further rotation is asked for.
            EXPECT_EQ(b.CurrentRegion(), slots[2]) << "the one left over";
            continue;
        }
        b.NextTurn.Invoke();
        EXPECT_EQ(b.CurrentRegion(), slots[c.nextAfter - 1]) << c.what;
        EXPECT_TRUE(slots[c.nextAfter - 1]->dice->isEnabled);
    }
}

TEST_F(MatchTest, TwoPlayerTurnsAlternateBetweenOppositeSlots) {
    StartLocal(2);
    std::vector<Region*> seen;
    for (int i = 0; i < 4; ++i) {
        // Recorded before the rotation, so the first entry is the region that opens the match.
        seen.push_back(bm().CurrentRegion());
        bm().NextTurn.Invoke();
    }
    EXPECT_EQ(seen, (std::vector<Region*>{&R(1), &R(3), &R(1), &R(3)}));
    // Four rotations later the turn is back with region1, and only its die, arrow and glow are on.
    EXPECT_TRUE(R(1).dice->isEnabled);
    EXPECT_FALSE(R(3).dice->isEnabled);
    EXPECT_EQ(R(1).arrowIndicator->alpha(), 1.f);
    EXPECT_EQ(R(3).arrowIndicator->alpha(), 0.f);
    EXPECT_EQ(R(1).hilight->alpha(), 1.f);
    EXPECT_EQ(R(3).hilight->alpha(), 0.f);
}

TEST_F(MatchTest, CrownsNumberTheFinishersInOrder) {
    StartLocal(4);
    for (int place = 1; place <= 3; ++place) {
        Region& r = *bm().CurrentRegion();
        bm().AddNameToWinningList(r);
        const bool ended = bm().RemoveRegion();
        EXPECT_EQ(ended, place == 3);
        EXPECT_EQ(r.winnerCrown->number->text(), std::to_string(place));
        // The third removal ends the match, so no rotation follows it and region4 stays current
        // without a crown.
        if (!ended) bm().NextTurn.Invoke();
    }
    ASSERT_EQ(bm().winingPlayerNames.size(), 3u);
    EXPECT_TRUE(bm().winingPlayerNames[0] == &R(1));
    EXPECT_TRUE(bm().winingPlayerNames[1] == &R(2));
    EXPECT_TRUE(bm().winingPlayerNames[2] == &R(3));
    EXPECT_EQ(bm().CurrentRegion(), &R(4));
    EXPECT_FALSE(R(4).winnerCrown->IsShown());
}

TEST_F(MatchTest, ColoursAndTokensForEachMatchType) {
    using RT = RegionType;
    struct Case {
        const char* what;
        GameType type;
        int players;
        int colour;  // vs computer: the selected colour index
        std::array<RT, 4> colours;
        std::array<int, 4> tokens;
        // In a computer match the flag is set for slots 2 to 4 even where a slot gets no tokens,
        // as in the first case.
        std::array<bool, 4> ai;
    };
    // Against the computer, the selected index gives slot 1 its colour and the other slots follow
    // in the cycle red, green, blue, yellow: index 3 gives yellow, red, green, blue. A local match
    // has a fixed order that starts with blue. With two players, slots 1 and 3 get the tokens.
    const std::vector<Case> cases = {
        {"vs 2, colour 2",
         GameType::VsComputer,
         2,
         2,
         {RT::Blue, RT::Yellow, RT::Red, RT::Green},
         {4, 0, 4, 0},
         {false, true, true, true}},
        {"vs 4, colour 3",
         GameType::VsComputer,
         4,
         3,
         {RT::Yellow, RT::Red, RT::Green, RT::Blue},
         {4, 4, 4, 4},
         {false, true, true, true}},
        {"vs 4, colour 0",
         GameType::VsComputer,
         4,
         0,
         {RT::Red, RT::Green, RT::Blue, RT::Yellow},
         {4, 4, 4, 4},
         {false, true, true, true}},
        {"local 3",
         GameType::LocalMode,
         3,
         0,
         {RT::Blue, RT::Red, RT::Green, RT::Yellow},
         {4, 4, 4, 0},
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        engine::Harness fresh{{.setup = app::RegisterLudoRulesScene}};
        ASSERT_TRUE(fresh.LoadScene("LudoBoardTest"));
        GameManager::instance(fresh.engine())->currentGameType = c.type;
        GameManager::instance(fresh.engine())->LoadGame();
        PopUpVsComputerMode::instance(fresh.engine())->selectedColor = c.colour;
        PopUpVsComputerMode::instance(fresh.engine())->noOfActivePlayers = c.players;
        // Both popups are filled in for every case, so the match type alone decides which set-up
        // counts.
        PopUpLocalMode::instance(fresh.engine())->noOfActivePlayers = c.players;
        GameManager::instance(fresh.engine())->StartGame();
        EXPECT_EQ(GameManager::instance(fresh.engine())->gameStatus, GameStatus::InGameplay);
        Board& b = *Board::instance(fresh.engine());
        Region* slots[] = {b.region1.Get(), b.region2.Get(), b.region3.Get(), b.region4.Get()};
        for (int s = 0; s < 4; ++s) {
            Region& r = *slots[s];
            EXPECT_EQ(r.regionType, c.colours[s]) << c.what << " slot " << s + 1;
            EXPECT_EQ(static_cast<int>(r.tokenList.size()), c.tokens[s]) << c.what << " slot " << s + 1;
            EXPECT_EQ(r.isAI, c.ai[s]) << c.what << " slot " << s + 1;
            // The frame is the icon's parent object; it is hidden for a slot without tokens.
            auto* frame = r.diceHolderIcon->gameObject().parent()->GetComponent<engine::Image>();
            EXPECT_EQ(frame->enabled(), c.tokens[s] > 0) << c.what << " dice holder of slot " << s + 1;
            for (size_t i = 0; i < r.tokenList.size(); ++i) {
                Token& t = *r.tokenList[i];
                EXPECT_TRUE(t.inYard && t.pathIndex == -1 && t.region == &r);
                EXPECT_EQ(t.gameObject().name(),
                          std::string("Token ") + ToString(r.regionType) + " " + std::to_string(i));
                EXPECT_TRUE(t.basePosition == r.classicModeTokenPosition[i].Get());
            }
            if (!r.tokenList.empty()) {
                EXPECT_EQ(r.diceHolderIcon->sprite(), r.tokenList[0]->image->sprite());
            }
        }
    }
}

TEST_F(MatchTest, ReverseModeCreatesTokensOnTheCentreSpotsAndFinishesIntoTheYard) {
    StartLocal(2, GameMode::Reverse);
    Region& r = R(1);
    for (size_t i = 0; i < r.tokenList.size(); ++i) {
        Token& t = *r.tokenList[i];
        EXPECT_TRUE(t.basePosition == r.reverseModeTokenPosition[i].Get());
        EXPECT_EQ(t.transform().position(), r.reverseModeTokenPosition[i]->transform().position());
    }
    // The first token home goes onto home slot 0, one step beyond the end of the path.
    Token& t = Tok(r, 0);
    // A two from 54 gives 56, which must equal the path's size: the last tile is 55 and the home
    // slot comes after it. The other tokens still wait for a six, so this one is the single
    // candidate and walks without a tap.
    Place(t, 54);
    ForceDice(r, 2);
    r.RollDice();
    ASSERT_TRUE(h.RunUntil([&] { return t.inHome; }, 10));
    EXPECT_EQ(t.pathIndex, static_cast<int>(r.tokenPath.size()));
    EXPECT_EQ(t.transform().anchoredPosition(), r.tokenHomePositions[0]->transform().anchoredPosition());
    // pathIndex is now past the end and no longer a valid index into tokenPath, while residingTile
    // keeps naming the last tile.
    EXPECT_TRUE(t.residingTile == r.tokenPath.back().Get());
    h.Frame(2);
    EXPECT_TRUE(r.dice->isEnabled) << "not the last token: another roll";
}

TEST_F(MatchTest, BindingTwiceRunsOneRotation) {
    gm().currentGameType = GameType::LocalMode;
    gm().LoadGame();
    gm().currentGameType = GameType::VsComputer;
    gm().LoadGame();
    // The second LoadGame comes without an UnloadGame in between. If both bindings stayed, one
    // Invoke would rotate twice, and with two players the turn would come straight back to the
    // same region.
    EXPECT_EQ(bm().NextTurn.Count(), 1u);
    EXPECT_EQ(bm().StartGame.Count(), 1u);
    EXPECT_EQ(R(2).MakeMove.Count(), 1u);
    gm().UnloadGame();
    EXPECT_TRUE(bm().NextTurn.Empty() && bm().StartGame.Empty() && R(1).MakeMove.Empty());
}

TEST_F(MatchTest, TapsOnTokensThatMayNotMoveAreIgnored) {
    StartLocal(2);
    Token& t = Tok(R(1), 0);
    ASSERT_TRUE(h.Tap(t.gameObject()));
    // Stepping out of the yard takes 45 frames, so a token that had accepted the tap would have
    // left by now.
    h.Frame(60);
    EXPECT_TRUE(t.inYard);
    EXPECT_EQ(R(1).activatedToken(), nullptr);
}

TEST_F(MatchTest, APartThatIsGoneIsNoLongerAsked) {
    // The lower parts reach the set-up popup and the turn controller only while those exist.
    {
        engine::Harness fresh{{.seed = 7, .setup = app::RegisterLudoRulesScene}};
        ASSERT_TRUE(fresh.LoadScene("LudoBoardTest"));
        PopUpLocalMode::instance(fresh.engine())->Destroy();
        fresh.Frame();
        ASSERT_EQ(MatchSetUp::Of(fresh.engine(), GameType::LocalMode), nullptr);
        ASSERT_NE(MatchSetUp::Of(fresh.engine(), GameType::VsComputer), nullptr);
        Board& b = *Board::instance(fresh.engine());
        b.PrepareBoard();
        // Called directly, since the lookup of the local set-up now gives null; the start must
        // then create no tokens and leave the game in the menu.
        BoardManager::instance(fresh.engine())->StartGameOfTypeLocal();
        EXPECT_TRUE(b.region1->tokenList.empty()) << "no set-up, no match";
        EXPECT_EQ(GameManager::instance(fresh.engine())->gameStatus, GameStatus::InMenu);
    }
    StartLocal(2);
    ForceDice(R(1), 3);  // nothing can leave the yard: the turn ends after 0.7 s
    BoardManager::instance(h.engine())->gameObject().Destroy();
    h.Frame();
    ASSERT_EQ(TurnController::Of(h.engine()), nullptr);
    R(1).dice->EnableDice();
    R(1).RollDice();
    // The roll takes 78 frames and the pause 42, together the 120 run here, so the moment at which
    // the turn would pass is included.
    h.Frame(120);
    EXPECT_EQ(R(1).dice->DiceNumber, 3);
    EXPECT_FALSE(R(3).dice->isEnabled) << "without a turn controller the turn goes nowhere";
}

TEST_F(MatchTest, AComputerMatchPlaysToTheEnd) {
    StartVs(2, 1);
    // Let the computer play the person's slot as well.
    R(1).ai->currentRegion = &R(1);
    R(1).isAI = true;
    R(1).ai->StartCoroutine(R(1).ai->RollDice());
    ASSERT_TRUE(h.RunUntil([&] { return h.log().Contains("gameover"); }, 3600));
    ASSERT_EQ(bm().winingPlayerNames.size(), 1u);
    Region& winner = *bm().winingPlayerNames[0];
    EXPECT_EQ(winner.tokenInHome(), 4);
    for (auto& t : winner.tokenList) EXPECT_TRUE(t->inHome);
    EXPECT_EQ(winner.winnerCrown->number->text(), "1");
    // Each token that gets home is logged once: four for the winner, plus those the loser had
    // brought in. The loser is the current region, as it is the one left in the ring.
    EXPECT_EQ(h.log().Count("Reached To Destination"), 4 + bm().CurrentRegion()->tokenInHome());
}

}  // namespace
}  // namespace ludo_test
