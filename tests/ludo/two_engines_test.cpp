// Two engines in one process share nothing: single instances and shared event lists are per engine.

#include "ads/ad_manager.h"
#include "tests/ludo/ludo_fixture.h"

namespace ludo_test {
namespace {

// Both engines load the same scene with the same seed, so a board manager or event list kept per
// process would be shared here. The tap is raised on a token of a and counted on that token's
// region: if b's manager also listened to it, MakeMove would come twice.
TEST(TwoEngines, ATokenTapReachesOnlyItsOwnEnginesBoardManager) {
    engine::Harness a{{.seed = 7, .setup = app::RegisterLudoRulesScene}};
    engine::Harness b{{.seed = 7, .setup = app::RegisterLudoRulesScene}};
    ASSERT_TRUE(a.LoadScene("LudoBoardTest"));
    ASSERT_TRUE(b.LoadScene("LudoBoardTest"));
    ASSERT_NE(BoardManager::instance(a.engine()), BoardManager::instance(b.engine()));
    Board::instance(a.engine())->PrepareBoard();
    PopUpLocalMode::instance(a.engine())->noOfActivePlayers = 2;
    BoardManager::instance(a.engine())->StartGameOfTypeLocal();
    Region& r = *Board::instance(a.engine())->region1;
    Token& t = *r.tokenList.at(0);
    // No die is rolled in this test, so the flag is set by hand before the tap.
    t.isActivated = true;
    int moves = 0;
    // The count is subscribed before the tap. The lambda refers to moves, which is declared first
    // and so outlives the connection.
    const engine::Connection counting = r.MakeMove.Subscribe([&](Token&) { ++moves; });
    t.TokenCliked();
    EXPECT_EQ(moves, 1) << "only engine a's board manager passes the tap on";
}

// Both set-ups are written before either match starts. If they shared one object, the later
// values, four players and Green, would reach a as well, and its region1 would be Green with
// tokens in region2.
TEST(TwoEngines, EachMatchReadsItsOwnEnginesSetUpAndHold) {
    engine::Harness a{{.seed = 7, .setup = app::RegisterLudoRulesScene}};
    engine::Harness b{{.seed = 7, .setup = app::RegisterLudoRulesScene}};
    ASSERT_TRUE(a.LoadScene("LudoBoardTest"));
    ASSERT_TRUE(b.LoadScene("LudoBoardTest"));
    PopUpLocalMode& setUpA = *PopUpLocalMode::instance(a.engine());
    setUpA.noOfActivePlayers = 2;
    setUpA.r1Color = RegionType::Yellow;
    PopUpLocalMode& setUpB = *PopUpLocalMode::instance(b.engine());
    setUpB.noOfActivePlayers = 4;
    setUpB.r1Color = RegionType::Green;
    for (engine::Harness* h : {&a, &b}) {
        Board::instance(h->engine())->PrepareBoard();
        BoardManager::instance(h->engine())->StartGameOfTypeLocal();
    }
    const Board& boardA = *Board::instance(a.engine());
    const Board& boardB = *Board::instance(b.engine());
    EXPECT_EQ(boardA.region1->regionType, RegionType::Yellow);
    EXPECT_TRUE(boardA.region2->tokenList.empty()) << "engine a plays two";
    EXPECT_EQ(boardB.region1->regionType, RegionType::Green);
    EXPECT_EQ(boardB.region2->tokenList.size(), 4u) << "engine b plays four";

    EXPECT_EQ(TurnController::Of(a.engine()), BoardManager::instance(a.engine()));
    // Only a is paused, and Held is then asked of each engine in turn, so one shared status would
    // make the last check fail.
    GameManager::instance(a.engine())->gameStatus = GameStatus::Paused;
    EXPECT_TRUE(TurnController::Held(a.engine()));
    EXPECT_FALSE(TurnController::Held(b.engine())) << "a held match in a holds nothing in b";
}

TEST(TwoEngines, OneAdManagerLeavesTheOtherEnginesAlone) {
    engine::Harness a, b;
    auto& first = a.engine().CreateObject("Ads").AddComponent<Games::AdManager>();
    auto& second = b.engine().CreateObject("Ads").AddComponent<Games::AdManager>();
    a.Frame();
    b.Frame();
    EXPECT_EQ(Games::AdManager::Instance(a.engine()), &first);
    EXPECT_EQ(Games::AdManager::Instance(b.engine()), &second);
    EXPECT_TRUE(second.gameObject().IsPersistent());
    // Within one engine the first stays and a later one removes itself.
    auto& dup = a.engine().CreateObject("Ads2").AddComponent<Games::AdManager>();
    // The reference is made before the frame in which the duplicate removes itself. Afterwards dup
    // must not be used, while the Ref can still be tested and turns false once its object is gone.
    engine::Ref<Games::AdManager> dupRef(&dup);
    a.Frame();
    EXPECT_FALSE(dupRef);
    EXPECT_EQ(Games::AdManager::Instance(a.engine()), &first);
}

}  // namespace
}  // namespace ludo_test
