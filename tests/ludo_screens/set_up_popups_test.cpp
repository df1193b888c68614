// The local and vs-computer set-up popups, driven by taps and typing like a player.

#include "ludo/screens/pop_up_local_mode.h"
#include "ludo/screens/pop_up_vs_computer_mode.h"
#include "ludo/screens/popup_game_mode_selection.h"
#include "ludo/screens/view_controller.h"
#include "ludo/screens/view_in_play.h"
#include "tests/ludo_screens/ludo_scene_fixture.h"

using namespace ludo_test;
using namespace Games::Ludo;

namespace {

// Indexed by colour number, which the cases below write as plain integers: 0 is Red, 1 Green, 2
// Blue and 3 Yellow.
const auto& kColourButtons = app::ludo_paths::kColourNames;

// Drives the local popup by taps. LudoScene's SetUp has already loaded the scene and run its first
// frame, so a test starts at the welcome view and must call Open before it taps anything under
// kLocal.
struct LocalSetUp : LudoScene {
    // Looked up on every call rather than stored, so it follows h when a test puts a new harness
    // there.
    PopUpLocalMode& popup() { return *PopUpLocalMode::instance(h.engine()); }
    void Open() {
        TapAndSettle(kWelcome + "ClassicButton");
        TapAndSettle(kModes + "LocalButton");
    }
    void Play() { TapAndSettle(kLocal + "PlayButton"); }
    std::vector<RegionType> Colours() {
        return {popup().r1Color, popup().r2Color, popup().r3Color, popup().r4Color};
    }
    int TokensOf(int k) { return static_cast<int>(Slot(k).tokenList.size()); }
};

// Two players sit in opposite slots, 1 and 3. Slots 2 and 4 still get the two remaining colours,
// but slot 2 must hold no tokens.
TEST_F(LocalSetUp, TwoPlayersTakeTheChosenGroupAndDefaultNames) {
    struct Case {
        bool groupB;
        std::string first, second;  // typed into the group's two inputs
        std::vector<RegionType> colours;
        std::string label1, label3;
    };
    using R = RegionType;
    // Only an empty input gets the default name: three blanks are kept as they are. The last name
    // has fifteen characters and is cut to twelve. Characters are counted and not bytes: "Zoë
    // Ångström" is twelve letters and blanks, but fifteen bytes in UTF-8.
    const Case cases[] = {
        {false, "Ann", "Bob", {R::Blue, R::Red, R::Green, R::Yellow}, "Ann", "Bob"},
        {true, "", "", {R::Yellow, R::Green, R::Red, R::Blue}, "Player 1", "Player 2"},
        {true, "   ", "Zoë Ångström-Ek", {R::Yellow, R::Green, R::Red, R::Blue}, "   ", "Zoë Ångström"},
    };
    for (const Case& c : cases) {
        h = engine::Harness({.setup = app::RegisterScenes});  // a fresh scene per case
        // SetUp worked on the harness just replaced, so its load and first frame are repeated
        // here. Without that frame the popups would not be hidden yet, nor the welcome view
        // current.
        ASSERT_TRUE(h.LoadScene("Ludo 1"));
        h.Frame();
        Open();
        if (c.groupB) TapAndSettle(kLocal + "TwoPlayerWindow/GroupBButton");
        const std::string row = kLocal + "TwoPlayerWindow/" + (c.groupB ? "GroupBRow/" : "GroupARow/");
        if (!c.first.empty()) TypeInto(row + "Name1", c.first);
        if (!c.second.empty()) TypeInto(row + "Name2", c.second);
        Play();
        EXPECT_EQ(Colours(), c.colours);
        EXPECT_EQ(YardLabel(1), c.label1);
        EXPECT_EQ(YardLabel(3), c.label3);
        EXPECT_EQ(Slot(1).regionType, c.colours[0]);
        EXPECT_EQ(Slot(3).regionType, c.colours[2]);
        EXPECT_EQ(TokensOf(1), 4);
        EXPECT_EQ(TokensOf(2), 0);
        EXPECT_EQ(TokensOf(3), 4);
        EXPECT_EQ(ViewController::instance(h.engine())->currentView.Get(), ViewInPlay::instance(h.engine()));
    }
}

// One zone object serves both groups: it moves to the row that is not chosen and blocks the taps
// meant for the inputs beneath it.
TEST_F(LocalSetUp, TheDisabledZoneCoversTheGroupNotChosen) {
    Open();
    engine::GameObject& zone = *h.Find(kLocal + "TwoPlayerWindow/DisabledZone");
    const float yA = h.Find(kLocal + "TwoPlayerWindow/GroupASelected")->transform().position().y;
    const float yB = h.Find(kLocal + "TwoPlayerWindow/GroupBSelected")->transform().position().y;
    EXPECT_FLOAT_EQ(zone.transform().position().y, yB);
    EXPECT_FALSE(Tappable(kLocal + "TwoPlayerWindow/GroupBRow/Name1"));
    TapAndSettle(kLocal + "TwoPlayerWindow/GroupBButton");
    EXPECT_FLOAT_EQ(zone.transform().position().y, yA);
    EXPECT_TRUE(popup().groupBSelectedImage->enabled());
    EXPECT_FALSE(popup().groupASelectedImage->enabled());
    EXPECT_TRUE(Tappable(kLocal + "TwoPlayerWindow/GroupBRow/Name1"));
    EXPECT_FALSE(Tappable(kLocal + "TwoPlayerWindow/GroupARow/Name1"));
}

// The three picks stay distinct because taking a colour another player holds gives that player the
// taker's old one. Region four gets the number missing from the three.
TEST_F(LocalSetUp, ThreePlayersKeepDistinctColoursAndRegionFourGetsTheOneLeft) {
    struct Case {
        std::vector<std::pair<int, int>> taps;  // (player 1-3, colour)
        std::array<int, 3> chosen;
        RegionType fourth;
    };
    // The picks start as 0, 1, 3. In the fourth case player 3 takes the free 2, giving 0, 1, 2,
    // and player 1 then takes the 3 just freed, giving 3, 1, 2 with 0 (Red) left over. In the
    // last, player 1 takes 1 from player 2, who gets 0; the repeated tap and player 3's tap on 3
    // alter nothing.
    const Case cases[] = {
        {{}, {0, 1, 3}, RegionType::Blue},
        {{{2, 0}}, {1, 0, 3}, RegionType::Blue},                  // player 2 takes player 1's Red: a swap
        {{{1, 2}}, {2, 1, 3}, RegionType::Red},                   // a colour nobody held; Red is left over
        {{{3, 2}, {1, 3}}, {3, 1, 2}, RegionType::Red},           // two moves
        {{{1, 1}, {1, 1}, {3, 3}}, {1, 0, 3}, RegionType::Blue},  // tapping one's own colour changes nothing
    };
    for (const Case& c : cases) {
        h = engine::Harness({.setup = app::RegisterScenes});
        ASSERT_TRUE(h.LoadScene("Ludo 1"));
        h.Frame();
        Open();
        TapAndSettle(kLocal + "ThreePlayers");
        for (auto [player, colour] : c.taps)
            TapAndSettle(kLocal + "ThreePlayerWindow/Colours" + std::to_string(player) + "/" +
                         kColourButtons[colour]);
        EXPECT_EQ(popup().selectedColorInGroup, c.chosen);
        // The marks are compared only after at least one tap. Every row is walked, as a swap has
        // to move the mark in two rows.
        if (!c.taps.empty())
            for (int row = 0; row < 3; ++row)
                for (int k = 0; k < 4; ++k) {
                    auto* check = h.Find(kLocal + "ThreePlayerWindow/Colours" + std::to_string(row + 1) +
                                         "/" + kColourButtons[k] + "/Check");
                    EXPECT_EQ(check->GetComponent<engine::Image>()->enabled(),
                              k == c.chosen[static_cast<size_t>(row)]);
                }
        // Only player 2 is named, so the default for player 3 shows that defaults go by slot
        // number and not by how many names are missing.
        TypeInto(kLocal + "ThreePlayerWindow/Name2", "Bo");
        Play();
        EXPECT_EQ(popup().r4Color, c.fourth);
        EXPECT_EQ(Slot(4).regionType, c.fourth);
        EXPECT_EQ(YardLabel(1), "Player 1");
        EXPECT_EQ(YardLabel(2), "Bo");
        EXPECT_EQ(YardLabel(3), "Player 3");
        EXPECT_EQ(TokensOf(4), 0);
        EXPECT_EQ(TokensOf(2), 4);
    }
}

// The test picks no colours: the slots get the same order as group A with two players. Names 2 and
// 4 are left untouched to show the defaults between typed names.
TEST_F(LocalSetUp, FourPlayersHaveFixedColoursAndDefaultsForEmptyNames) {
    Open();
    TapAndSettle(kLocal + "FourPlayers");
    TypeInto(kLocal + "FourPlayerWindow/Name1", "Ann");
    TypeInto(kLocal + "FourPlayerWindow/Name3", "A name far too long");
    Play();
    using R = RegionType;
    EXPECT_EQ(Colours(), (std::vector<R>{R::Blue, R::Red, R::Green, R::Yellow}));
    EXPECT_EQ(YardLabel(1), "Ann");
    EXPECT_EQ(YardLabel(2), "Player 2");
    EXPECT_EQ(YardLabel(3), "A name far t");  // the inputs take twelve characters
    EXPECT_EQ(YardLabel(4), "Player 4");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(TokensOf(k), 4);
}

TEST_F(LocalSetUp, ReopeningReturnsToTwoPlayersButKeepsTypedNames) {
    Open();
    TapAndSettle(kLocal + "FourPlayers");
    EXPECT_EQ(popup().noOfActivePlayers, 4);
    // The button of the current count cannot be pressed. Button 0 stands for two players and
    // button 2 for four.
    EXPECT_FALSE(popup().selectButtons[2]->interactable());
    TapAndSettle(kLocal + "CloseButton");
    EXPECT_FALSE(popup().isVisible);
    TapAndSettle(kModes + "LocalButton");
    EXPECT_EQ(popup().noOfActivePlayers, 2);
    EXPECT_FALSE(popup().selectButtons[0]->interactable());
    EXPECT_TRUE(popup().selectButtons[2]->interactable());
    EXPECT_FALSE(h.Find(kLocal + "FourPlayerWindow")->activeSelf());
    TypeInto(kLocal + "TwoPlayerWindow/GroupARow/Name1", "Kim");
    TapAndSettle(kLocal + "CloseButton");
    TapAndSettle(kModes + "LocalButton");
    EXPECT_EQ(popup().groupAText[0]->text(), "Kim");
    Play();
    EXPECT_EQ(TokensOf(2), 0);
    EXPECT_EQ(TokensOf(1), 4);
    EXPECT_EQ(YardLabel(1), "Kim");
}

TEST_F(LocalSetUp, ATapOnTheGreyedPairChoosesItAndTheTypedNamesComeAlong) {
    Open();
    TypeInto(kLocal + "TwoPlayerWindow/GroupARow/Name1", "Kim");
    TypeInto(kLocal + "TwoPlayerWindow/GroupARow/Name2", "Ola");
    // The greyed pair B: a tap on it (on its name field, under the grey) chooses it.
    TapAndSettle(kLocal + "TwoPlayerWindow/DisabledZone");
    // Group 0 is pair A and group 1 is pair B.
    EXPECT_EQ(popup().selectedGroup, 1);
    EXPECT_EQ(popup().groupBText[0]->text(), "Kim");
    EXPECT_EQ(popup().groupBText[1]->text(), "Ola");
    // Typing adds to the text the field already holds, so "Ola" becomes "Ola!".
    TypeInto(kLocal + "TwoPlayerWindow/GroupBRow/Name2", "!");
    // Back to pair A: each pair keeps what was typed for it.
    TapAndSettle(kLocal + "TwoPlayerWindow/DisabledZone");
    EXPECT_EQ(popup().selectedGroup, 0);
    EXPECT_EQ(popup().groupAText[1]->text(), "Ola");
    // Pair B already has names this time, so they are kept and not copied from A again: the label
    // below is "Ola!", not "Ola".
    TapAndSettle(kLocal + "TwoPlayerWindow/DisabledZone");
    Play();
    EXPECT_EQ(YardLabel(1), "Kim");
    EXPECT_EQ(YardLabel(3), "Ola!");
    EXPECT_EQ(Slot(1).regionType, RegionType::Yellow);
}

struct VsSetUp : LudoScene {
    PopUpVsComputerMode& popup() { return *PopUpVsComputerMode::instance(h.engine()); }
    void Open() {
        TapAndSettle(kWelcome + "ClassicButton");
        TapAndSettle(kModes + "VsComputerButton");
    }
};

TEST_F(VsSetUp, FirstOpeningNextPlayIsRedAgainstBlue) {
    Open();
    EXPECT_FALSE(Tappable(kVs + "ColorPage/yellow"));  // the colour page is hidden until next
    TapAndSettle(kVs + "PlayersPage/NextButton");
    EXPECT_FALSE(Tappable(kVs + "PlayersPage/FourPlayers"));
    TapAndSettle(kVs + "ColorPage/PlayButton");
    EXPECT_EQ(Slot(1).regionType, RegionType::Red);
    EXPECT_EQ(Slot(3).regionType, RegionType::Blue);
    EXPECT_EQ(YardLabel(1), "You");
    EXPECT_EQ(YardLabel(3), "Computer");
    EXPECT_EQ(YardLabel(2), "Player 2");  // not written
    EXPECT_FALSE(Slot(1).isAI);
    EXPECT_TRUE(Slot(3).isAI);
    EXPECT_EQ(Slot(2).tokenList.size(), 0u);
}

// The player sits in slot 1 and the computer's colours follow by number, wrapping after 3: yellow
// is 3, so slots 1 to 4 get 3, 0, 1, 2, which is Yellow, Red, Green, Blue.
TEST_F(VsSetUp, FourPlayersLabelsAndColoursFollowTheChoice) {
    Open();
    TapAndSettle(kVs + "PlayersPage/FourPlayers");
    EXPECT_TRUE(popup().totalPlayer[1]->enabled());
    EXPECT_FALSE(popup().totalPlayer[0]->enabled());
    TapAndSettle(kVs + "PlayersPage/NextButton");
    TapAndSettle(kVs + "ColorPage/yellow");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(popup().buttonColors[static_cast<size_t>(k)]->enabled(), k == 3);
    EXPECT_EQ(YardLabel(2), "Computer1");  // a colour tap rewrites the labels for four
    EXPECT_EQ(YardLabel(3), "Computer2");
    EXPECT_EQ(YardLabel(4), "Computer3");
    TapAndSettle(kVs + "ColorPage/PlayButton");
    using R = RegionType;
    EXPECT_EQ(Slot(1).regionType, R::Yellow);
    EXPECT_EQ(Slot(2).regionType, R::Red);
    EXPECT_EQ(Slot(3).regionType, R::Green);
    EXPECT_EQ(Slot(4).regionType, R::Blue);
    EXPECT_EQ(YardLabel(1), "You");
}

TEST_F(VsSetUp, BackAndAnotherCountRewriteTheLabelsAndTheColourIsKept) {
    Open();
    TapAndSettle(kVs + "PlayersPage/NextButton");
    EXPECT_EQ(YardLabel(3), "Computer");
    TapAndSettle(kVs + "ColorPage/green");
    TapAndSettle(kVs + "ColorPage/BackButton");
    TapAndSettle(kVs + "PlayersPage/FourPlayers");
    TapAndSettle(kVs + "PlayersPage/NextButton");
    EXPECT_EQ(YardLabel(3), "Computer2");
    TapAndSettle(kVs + "CloseButton");
    TapAndSettle(kModes + "VsComputerButton");
    // The colour outlives the back button, the new count and the reopening, while the count falls
    // back to two.
    EXPECT_EQ(popup().selectedColor, 1);
    EXPECT_EQ(popup().noOfActivePlayers, 2);
    EXPECT_TRUE(popup().buttonColors[1]->enabled());
}

// Opening a set-up popup binds its turn handler to NextTurn, and closing it must take that off
// again. A handler left behind would stay beside the next mode's, and the final count would be 2.
TEST_F(LudoScene, ClosingASetUpPopupUnbindsTheModeAndReverseThenClassicLeavesClassic) {
    BoardManager& bm = *BoardManager::instance(h.engine());
    TapAndSettle(kWelcome + "ReverseButton");
    EXPECT_EQ(TheBoard().gameMode, GameMode::Reverse);
    TapAndSettle(kModes + "LocalButton");
    EXPECT_EQ(bm.NextTurn.Count(), 1u);
    TapAndSettle(kLocal + "CloseButton");
    EXPECT_EQ(bm.NextTurn.Count(), 0u);
    EXPECT_TRUE(PopupGameModeSelection::instance(h.engine())->isVisible);
    TapAndSettle(kModes + "BackButton");
    TapAndSettle(kWelcome + "ClassicButton");
    EXPECT_EQ(TheBoard().gameMode, GameMode::Classic);
    TapAndSettle(kModes + "VsComputerButton");
    EXPECT_TRUE(bm.NextTurn.Contains<&BoardManager::NextTurnVsComputerMode>(bm));
    EXPECT_EQ(bm.NextTurn.Count(), 1u);
}

}  // namespace

namespace {

// Two fingers a frame apart: the second tap must not reach the menu under a popup that just opened,
// nor the play button of one that just closed (either would start a match with no mode bound).
TEST_F(LudoScene, ATapInTheNextFrameCannotSlipPastAPopupThatOpensOrCloses) {
    TapAndSettle(kWelcome + "ClassicButton");
    ASSERT_TRUE(h.Tap(kModes + "VsComputerButton"));
    // The plain Tap is used here since TapAndSettle would let the popup finish opening first. A
    // refused tap returns false.
    EXPECT_FALSE(h.Tap(kModes + "LocalButton"));
    EXPECT_EQ(GameManager::instance(h.engine())->currentGameType, GameType::VsComputer);
    h.RunSeconds(0.3);
    TapAndSettle(kVs + "PlayersPage/NextButton");
    ASSERT_TRUE(h.Tap(kVs + "CloseButton"));
    EXPECT_FALSE(h.Tap(kVs + "ColorPage/PlayButton"));
    EXPECT_EQ(GameManager::instance(h.engine())->gameStatus, GameStatus::InMenu);
}

}  // namespace
