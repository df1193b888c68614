// The game-over rows, the exit popup by match status, the settings popup and the way to solitaire.

#include "ads/ad_manager.h"
#include "app/ludo_scene.h"
#include "audio/sound_manager.h"
#include "engine/platform.h"
#include "ludo/board/dice.h"
#include "ludo/screens/pop_up_game_over.h"
#include "ludo/screens/pop_up_settings.h"
#include "ludo/screens/popup_exit.h"
#include "ludo/screens/view_controller.h"
#include "ludo/screens/view_exit.h"
#include "ludo/screens/view_in_play.h"
#include "ludo/screens/view_welcome.h"
#include "tests/ludo_screens/ludo_scene_fixture.h"

using namespace ludo_test;
using namespace Games::Ludo;

namespace {

// Ends the match by hand: these regions finished in this order and `left` is the one left over.
void EndMatch(engine::Harness& h, std::vector<int> finished, int left) {
    BoardManager& bm = *BoardManager::instance(h.engine());
    // Finishers from an earlier call or from play would otherwise stay ahead of the given ones in
    // the list.
    bm.winingPlayerNames.clear();
    for (int k : finished) bm.winingPlayerNames.emplace_back(&SlotOf(h.engine(), k));
    // The region left over is handed the turn, and the popup puts it in the row after the
    // finishers. Both the list and the turn have to be set before Show.
    bm.InitiateTurn({engine::Ref<Region>(&SlotOf(h.engine(), left))});
    PopUpGameOver::instance(h.engine())->Show(true);
    h.RunSeconds(0.3);
}

// Plain copies of what a row displays. winnerMark compares with winnerSprite, so false means some
// other picture and not necessarily the loser's.
struct Row {
    bool shown;
    std::string name;
    bool winnerMark;
};

// Hidden rows are included: a two-player result still gives four entries, the last two with shown
// false. Check shown before relying on a name.
std::vector<Row> Rows(engine::Engine& e) {
    PopUpGameOver& p = *PopUpGameOver::instance(e);
    std::vector<Row> out;
    for (auto& r : p.activePlayers)
        out.push_back({r->IsShown(), r->winnerName->text(), r->sybolIndicator->sprite() == p.winnerSprite});
    return out;
}

TEST_F(LudoScene, GameOverListsFinishersInOrderAndTheLastWithTheLoserMark) {
    StartVsMatch(*this, 4, 0);
    // The person sits in slot 1 and the computers in slots 2, 3 and 4 are named Computer1 to
    // Computer3. The order 2, 4, 1 with 3 left over therefore reads Computer1, Computer3, You,
    // Computer2.
    EndMatch(h, {2, 4, 1}, 3);
    const auto rows = Rows(h.engine());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].shown && rows[0].winnerMark);
    EXPECT_EQ(rows[0].name, "Computer1");
    EXPECT_EQ(rows[1].name, "Computer3");
    EXPECT_EQ(rows[2].name, "You");
    EXPECT_TRUE(rows[3].shown);
    EXPECT_FALSE(rows[3].winnerMark);
    EXPECT_EQ(rows[3].name, "Computer2");
    PopUpGameOver& p = *PopUpGameOver::instance(h.engine());
    // tokenSymbol is indexed by the region's colour, not by its slot or its place, so the first
    // row is looked up through slot 2, the first finisher.
    EXPECT_EQ(p.activePlayers[0]->token->sprite(), p.tokenSymbol[static_cast<size_t>(Slot(2).regionType)]);
    EXPECT_EQ(GameManager::instance(h.engine())->gameStatus, GameStatus::InMenu);
    EXPECT_TRUE(h.Find(kInPlay + "Confetti")->activeSelf());
}

TEST_F(LudoScene, TwoPlayerGameOverShowsTwoRowsAndHomeReloadsTheScene) {
    // Two players take slots 1 and 3, and a single computer is called "Computer" without a number.
    StartVsMatch(*this, 2, 2);
    EndMatch(h, {3}, 1);
    const auto rows = Rows(h.engine());
    EXPECT_EQ(rows[0].name, "Computer");
    EXPECT_TRUE(rows[0].winnerMark);
    EXPECT_EQ(rows[1].name, "You");
    EXPECT_FALSE(rows[1].winnerMark);
    EXPECT_FALSE(rows[2].shown);
    EXPECT_FALSE(rows[3].shown);
    // After the game-over popup the back key offers "Quit".
    h.BackKey();
    h.RunSeconds(0.3);
    EXPECT_EQ(PopupExit::instance(h.engine())->titleText->text(), "Quit");
    // The question has to be answered first so that the home button of the game-over popup can be
    // tapped again.
    TapAndSettle(kExit + "NoButton");
    // The count is taken right before the tap, so the check below holds however many loads came
    // earlier.
    const int loads = h.engine().scenes().LoadCount();
    TapAndSettle(kGameOver + "HomeButton");
    EXPECT_EQ(h.engine().scenes().LoadCount(), loads + 1);
    h.Frame();
    EXPECT_EQ(ViewController::instance(h.engine())->currentView.Get(), ViewWelcome::instance(h.engine()));
    EXPECT_FALSE(PopUpGameOver::instance(h.engine())->isVisible);
}

// The person finishes first here, which gives the headline "You won!". Rows 0 to 2 must carry the
// picture of their place and row 3 the loser's.
TEST_F(LudoScene, GameOverGivesMedalsByPlaceAHeadlineAndTheLastPlayersColour) {
    StartVsMatch(*this, 4, 0);
    EndMatch(h, {1, 4, 2}, 3);
    PopUpGameOver& p = *PopUpGameOver::instance(h.engine());
    EXPECT_EQ(p.headline->text(), "You won!");
    EXPECT_EQ(p.activePlayers[0]->sybolIndicator->sprite(), p.placeSprites[0]);
    EXPECT_EQ(p.activePlayers[1]->sybolIndicator->sprite(), p.placeSprites[1]);
    EXPECT_EQ(p.activePlayers[2]->sybolIndicator->sprite(), p.placeSprites[2]);
    // If second and third place had the same picture, the two checks above could not tell a
    // swapped pair.
    EXPECT_NE(p.placeSprites[1], p.placeSprites[2]);
    EXPECT_EQ(p.activePlayers[3]->sybolIndicator->sprite(), p.looserSprite);
    EXPECT_EQ(p.activePlayers[3]->token->sprite(), p.tokenSymbol[static_cast<size_t>(Slot(3).regionType)])
        << "the last player in their colour";
}

TEST_F(LudoScene, ATwoPlayerResultSitsInTheMiddleAndNamesTheWinner) {
    StartVsMatch(*this, 2, 0);
    EndMatch(h, {3}, 1);
    PopUpGameOver& p = *PopUpGameOver::instance(h.engine());
    EXPECT_EQ(p.headline->text(), "Computer won!");
    const float y0 = p.activePlayers[0]->transform().anchoredPosition().y;
    const float y1 = p.activePlayers[1]->transform().anchoredPosition().y;
    // The first row stands higher, one rowStep above the second, and their average is rowsMiddle.
    // With a step of 100 and a middle of 0 they would sit at 50 and -50.
    EXPECT_FLOAT_EQ(y0 - y1, p.rowStep);
    EXPECT_FLOAT_EQ(0.5f * (y0 + y1), p.rowsMiddle);
}

TEST_F(LudoScene, PlayAgainStartsTheSameMatchInAFreshScene) {
    // Mode, colour group and one name are all chosen by hand, so that a rematch which loses one of
    // these choices is noticed below.
    TapAndSettle(kWelcome + "ReverseButton");
    TapAndSettle(kModes + "LocalButton");
    TapAndSettle(kLocal + "TwoPlayerWindow/GroupBButton");
    TypeInto(kLocal + "TwoPlayerWindow/GroupBRow/Name1", "Kim");
    TapAndSettle(kLocal + "PlayButton");
    // The match start shows an interstitial that would cover the board. The rematch shows one as
    // well, so it is closed again further down.
    CloseInterstitial(*this);
    EndMatch(h, {3}, 1);
    const int loads = h.engine().scenes().LoadCount();
    // A second press before the reload plays the match once only.
    PopUpGameOver::instance(h.engine())->PlayAgainButtonClicked();
    TapAndSettle(kGameOver + "PlayAgainButton");
    EXPECT_EQ(h.engine().scenes().LoadCount(), loads + 1);
    CloseInterstitial(*this);
    h.RunSeconds(0.5);
    EXPECT_EQ(ViewController::instance(h.engine())->currentView.Get(), ViewInPlay::instance(h.engine()));
    EXPECT_EQ(GameManager::instance(h.engine())->gameStatus, GameStatus::InGameplay);
    EXPECT_EQ(GameManager::instance(h.engine())->currentGameType, GameType::LocalMode);
    EXPECT_EQ(TheBoard().gameMode, GameMode::Reverse);
    // Group B puts Yellow in slot 1 and Red in slot 3. Slot 2 has no tokens, as two play.
    EXPECT_EQ(Slot(1).regionType, RegionType::Yellow);
    EXPECT_EQ(Slot(3).regionType, RegionType::Red);
    EXPECT_EQ(Slot(1).tokenList.size(), 4u);
    EXPECT_TRUE(Slot(2).tokenList.empty());
    EXPECT_EQ(YardLabel(1), "Kim");
    // The second name was never typed, so its default must come back beside the typed "Kim".
    EXPECT_EQ(YardLabel(3), "Player 2");
    EXPECT_EQ(BoardManager::instance(h.engine())->CurrentRegion(), &Slot(1));
    EXPECT_FALSE(PopUpGameOver::instance(h.engine())->isVisible);
    EXPECT_EQ(h.Find("Rematch"), nullptr) << "the carrier goes once the match is set";
}

// The exit popup lies over the welcome view without replacing it as the current view, so "No" has
// only the popup and its view to hide. A second back key must then raise them again.
TEST_F(LudoScene, BackKeyOffersQuitInTheMenusAndYesQuits) {
    h.BackKey();
    h.RunSeconds(0.3);
    EXPECT_TRUE(ViewExit::instance(h.engine())->IsShown());
    EXPECT_TRUE(PopupExit::instance(h.engine())->isVisible);
    EXPECT_EQ(PopupExit::instance(h.engine())->titleText->text(), "Quit");
    EXPECT_EQ(ViewController::instance(h.engine())->currentView.Get(), ViewWelcome::instance(h.engine()));
    TapAndSettle(kExit + "NoButton");
    EXPECT_FALSE(ViewExit::instance(h.engine())->IsShown());
    EXPECT_FALSE(PopupExit::instance(h.engine())->isVisible);
    h.BackKey();
    h.RunSeconds(0.3);
    TapAndSettle(kExit + "YesButton");
    // The engine only records the wish to quit, so the test goes on and can read the flag and the
    // exit code.
    EXPECT_TRUE(h.engine().QuitRequested());
    EXPECT_EQ(h.engine().ExitCode(), 0);
}

// The same popup serves menus and matches. During a match its title is "Exit", and "Yes" reloads
// the scene and lands on the welcome view instead of quitting.
TEST_F(LudoScene, BackKeyDuringAMatchOffersExitAndYesAbandonsIt) {
    StartVsMatch(*this, 2, 0);
    EXPECT_EQ(GameManager::instance(h.engine())->gameStatus, GameStatus::InGameplay);
    h.BackKey();
    h.RunSeconds(0.3);
    EXPECT_EQ(PopupExit::instance(h.engine())->titleText->text(), "Exit");
    TapAndSettle(kExit + "NoButton");
    EXPECT_EQ(GameManager::instance(h.engine())->gameStatus, GameStatus::InGameplay);
    EXPECT_FALSE(ViewExit::instance(h.engine())->IsShown());
    h.BackKey();
    h.RunSeconds(0.3);
    h.BackKey();  // a second press shows it again from half size
    h.Frame();
    // After 0.3 s the popup had reached full size. A scale below 1 one frame after the second
    // press shows that its opening animation began anew.
    EXPECT_LT(PopupExit::instance(h.engine())->transform().localScale().x, 1.f);
    const int loads = h.engine().scenes().LoadCount();
    TapAndSettle(kExit + "YesButton");
    EXPECT_FALSE(h.engine().QuitRequested());
    EXPECT_EQ(h.engine().scenes().LoadCount(), loads + 1);
    h.Frame();
    EXPECT_EQ(ViewController::instance(h.engine())->currentView.Get(), ViewWelcome::instance(h.engine()));
    EXPECT_EQ(GameManager::instance(h.engine())->gameStatus, GameStatus::InMenu);
}

// Opening the settings also raises the exit popup underneath. One back key must take both away, or
// the player would be left facing a question nobody asked.
TEST_F(LudoScene, BackInTheSettingsClosesThemAndTheExitPopupUnderneath) {
    TapAndSettle(kWelcome + "SettingsButton");
    ASSERT_TRUE(PopUpSettings::instance(h.engine())->isVisible);
    h.BackKey();
    h.RunSeconds(0.3);
    EXPECT_FALSE(PopUpSettings::instance(h.engine())->isVisible);
    EXPECT_FALSE(PopupExit::instance(h.engine())->isVisible);
    EXPECT_FALSE(ViewExit::instance(h.engine())->IsShown());
    // Back on the welcome view again offers to quit.
    h.BackKey();
    h.RunSeconds(0.3);
    EXPECT_TRUE(PopupExit::instance(h.engine())->isVisible);
    EXPECT_EQ(PopupExit::instance(h.engine())->titleText->text(), "Quit");
}

TEST_F(LudoScene, TheMatchStandsStillBehindTheExitQuestion) {
    EXPECT_EQ(h.Find(kExit + "Question")->GetComponent<engine::Text>()->text(), "Quit Tavrelle?");
    StartVsMatch(*this, 4, 0);
    // The person rolls and passes; the computers would go on playing.
    Slot(1).dice->isTesting = true;
    // With all tokens still in the yard a two moves nothing, so the turn passes on without a
    // choice to make.
    Slot(1).dice->testingNumber = 2;
    ASSERT_TRUE(h.Tap(Slot(1).dice->gameObject()));
    // Waits until a computer has the turn. Held on the person's own turn, the match would stand
    // still anyway and the test would prove nothing.
    ASSERT_TRUE(
        h.RunUntil([this] { return BoardManager::instance(h.engine())->CurrentRegion() != &Slot(1); }, 5));
    h.BackKey();
    h.Frame();
    EXPECT_EQ(h.Find(kExit + "Question")->GetComponent<engine::Text>()->text(),
              "Leave the match? It will be lost.");
    // Turn and token positions are noted once the question is up. The positions go slot by slot
    // into one list of 16, so a single comparison covers all tokens.
    Region* during = BoardManager::instance(h.engine())->CurrentRegion();
    std::vector<int> where;
    for (int k = 1; k <= 4; ++k)
        for (auto& t : Slot(k).tokenList) where.push_back(t->pathIndex);
    // Ten seconds is also the limit in which the turn has to change once the question is answered,
    // so an unchanged turn here comes from the hold and not from a slow computer.
    h.RunSeconds(10);
    EXPECT_EQ(BoardManager::instance(h.engine())->CurrentRegion(), during) << "no computer moved";
    std::vector<int> after;
    for (int k = 1; k <= 4; ++k)
        for (auto& t : Slot(k).tokenList) after.push_back(t->pathIndex);
    EXPECT_EQ(after, where);
    EXPECT_EQ(PopupExit::instance(h.engine())->titleText->text(), "Exit");
    TapAndSettle(kExit + "NoButton");
    EXPECT_EQ(GameManager::instance(h.engine())->gameStatus, GameStatus::InGameplay);
    EXPECT_TRUE(h.RunUntil([&] { return BoardManager::instance(h.engine())->CurrentRegion() != during; }, 10))
        << "the match goes on";
    // Leaving from the question leaves nothing held behind.
    h.BackKey();
    h.RunSeconds(0.3);
    TapAndSettle(kExit + "YesButton");
    h.Frame();
    EXPECT_EQ(GameManager::instance(h.engine())->gameStatus, GameStatus::InMenu);
    // A hold that outlived the abandoned match would freeze the next one.
    EXPECT_FALSE(GameManager::MatchHeld(h.engine()));
}

// Reading with -1 as the fallback tells a key that was never stored from a stored 0. Switching off
// again must store 0, not remove the key.
TEST_F(LudoScene, FastMovesIsAStoredSwitchOffByDefault) {
    PopUpSettings& s = *PopUpSettings::instance(h.engine());
    TapAndSettle(kWelcome + "SettingsButton");
    EXPECT_EQ(s.fastMovesFace->sprite(), s.fastFaceOff);
    EXPECT_EQ(s.fastMovesLabel->text(), "Fast moves\noff");
    TapAndSettle(kSettings + "FastMovesButton");
    EXPECT_EQ(h.engine().settings().GetInt("ludo.fastMoves", -1), 1);
    EXPECT_EQ(s.fastMovesFace->sprite(), s.fastFaceOn);
    EXPECT_EQ(s.fastMovesLabel->text(), "Fast moves\non");
    TapAndSettle(kSettings + "FastMovesButton");
    EXPECT_EQ(h.engine().settings().GetInt("ludo.fastMoves", -1), 0);
}

TEST_F(LudoScene, MusicButtonTogglesTheStoredFlagTheVolumeAndItsPicture) {
    PopUpSettings& s = *PopUpSettings::instance(h.engine());
    TapAndSettle(kWelcome + "SettingsButton");
    EXPECT_TRUE(s.isVisible);
    EXPECT_TRUE(PopupExit::instance(h.engine())->isVisible);  // the exit popup comes up underneath
    EXPECT_EQ(s.musicButton->sprite(), s.musicOn);
    // Nothing is stored until the first press. From then on 1 means muted and 0 means audible, and
    // the listener volume follows at once.
    EXPECT_FALSE(h.engine().settings().HasKey("ismuted"));
    TapAndSettle(kSettings + "MusicButton");
    EXPECT_EQ(h.engine().settings().GetInt("ismuted", -1), 1);
    EXPECT_EQ(h.engine().audio().listenerVolume(), 0.f);
    EXPECT_EQ(s.musicButton->sprite(), s.musicOff);
    EXPECT_EQ(s.musicButtonFace->sprite(), s.musicFaceOff) << "muted looks muted";
    TapAndSettle(kSettings + "MusicButton");
    EXPECT_EQ(h.engine().settings().GetInt("ismuted", -1), 0);
    EXPECT_EQ(h.engine().audio().listenerVolume(), 1.f);
    EXPECT_EQ(s.musicButton->sprite(), s.musicOn);
    // Leaving by the button has to clear the exit popup and its view too, just as the back key
    // does.
    TapAndSettle(kSettings + "BackButton");
    EXPECT_FALSE(s.isVisible);
    EXPECT_FALSE(PopupExit::instance(h.engine())->isVisible);
    EXPECT_FALSE(ViewExit::instance(h.engine())->IsShown());
}

TEST(LudoStartUp, AStoredMuteSilencesTheGameFromTheStart) {
    engine::Harness h({.setup = [](engine::Engine& e) {
        // The flag is stored before the scene exists and no button is pressed, so the silence can
        // only come from reading it at start-up.
        e.settings().SetInt("ismuted", 1);
        app::RegisterScenes(e);
    }});
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    h.Frame();
    EXPECT_EQ(h.engine().audio().listenerVolume(), 0.f);
}

TEST_F(LudoScene, ShareRateAndPolicyHandOverTheirAddresses) {
    // The headless platform keeps lists of what was shared and opened, which the test reads. The
    // cast to a reference throws if another platform is in use.
    auto& platform = dynamic_cast<engine::HeadlessPlatform&>(h.engine().platform());
    PopUpSettings& s = *PopUpSettings::instance(h.engine());
    TapAndSettle(kWelcome + "SettingsButton");
    TapAndSettle(kSettings + "ShareButton");
    ASSERT_EQ(platform.shared.size(), 1u);
    EXPECT_EQ(platform.shared[0], s.shareLink);
    // The confirmation is fully visible right after the tap and has faded out within two seconds.
    EXPECT_EQ(s.shareConfirmation->alpha(), 1.f);
    h.RunSeconds(2);
    EXPECT_EQ(s.shareConfirmation->alpha(), 0.f);
    TapAndSettle(kSettings + "RateButton");
    TapAndSettle(kSettings + "PolicyButton");
    TapAndSettle(kSettings + "EmailButton");  // no support address set: nothing
    // Rating opens the same link that sharing hands over. The email button added nothing, so there
    // are two entries in the order of the taps.
    EXPECT_EQ(platform.opened, (std::vector<std::string>{s.shareLink, s.policyAndTermsUrl}));
    // Without a link, sharing and rating must do nothing. Of the three taps below only the email
    // one counts: shared stays at 1 and opened goes from 2 to 3.
    s.shareLink.clear();
    s.supportEmail = "help@tavrelle.example.org";
    TapAndSettle(kSettings + "ShareButton");
    TapAndSettle(kSettings + "RateButton");
    TapAndSettle(kSettings + "EmailButton");
    EXPECT_EQ(platform.shared.size(), 1u);
    EXPECT_EQ(platform.opened.back(), "mailto:help@tavrelle.example.org");
    EXPECT_EQ(platform.opened.size(), 3u);
}

TEST_F(LudoScene, ALinkThatCannotOpenSaysSoOnScreenAndInTheLog) {
    auto& platform = dynamic_cast<engine::HeadlessPlatform&>(h.engine().platform());
    platform.noOpener = true;
    PopUpSettings& s = *PopUpSettings::instance(h.engine());
    TapAndSettle(kWelcome + "SettingsButton");
    TapAndSettle(kSettings + "RateButton");
    EXPECT_EQ(s.shareConfirmation->alpha(), 1.f);
    EXPECT_EQ(s.shareConfirmationText->text(), "Could not open the link");
    EXPECT_TRUE(h.log().ContainsFragment("could not open " + s.shareLink + ": no program to open links"));
    platform.noOpener = false;
    // Lets the failure message fade before the next one is raised in the same text.
    h.RunSeconds(2);
    TapAndSettle(kSettings + "ShareButton");
    EXPECT_EQ(s.shareConfirmationText->text(), "Link copied");
}

// A build without the solitaire scenes (Ludo alone) keeps the player on the welcome view.
TEST(LudoAlone, SolitaireButtonKeepsTheWelcomeViewWhileTheSceneIsMissing) {
    // Only the Ludo scene is registered, so the scene behind the solitaire button is unknown to
    // this engine.
    engine::Harness h({.setup = [](engine::Engine& e) { app::RegisterLudoScene(e); }});
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    h.RunSeconds(1);
    ASSERT_TRUE(h.Tap(kWelcome + "SolitaireButton"));
    h.RunSeconds(1);
    // The failed load must leave the scene's name in the log, while the player stays where they
    // were.
    EXPECT_TRUE(h.log().ContainsFragment("LoadingScreenSolitaire"));
    EXPECT_EQ(h.engine().scenes().ActiveSceneName(), "Ludo 1");
    EXPECT_TRUE(ViewWelcome::instance(h.engine())->IsShown());
    // The view must still take taps, not merely be visible.
    EXPECT_TRUE(h.IsTappable(*h.Find(kWelcome + "ClassicButton")));
}

}  // namespace

namespace {

TEST_F(LudoScene, StartSignBlinksThreeTimesAndItsSoundComesAfterAFewFrames) {
    StartVsMatch(*this, 2, 0);  // the sign starts with the match; run it again to time it exactly
    // Long enough for the sign's first run to end, as the zero alpha below confirms.
    h.RunSeconds(3.5);
    auto& sign = *h.Find(kInPlay + "StartSign");
    auto* fade = sign.GetComponent<engine::FadeGroup>();
    auto* img = sign.GetComponent<engine::Image>();
    EXPECT_EQ(fade->alpha(), 0.f);
    Games::Ludo::ViewInPlay::instance(h.engine())->AnimateGameStartSymbol();
    EXPECT_EQ(fade->alpha(), 1.f);
    // Two switches work together: the image is turned on and off for the blinking, while the
    // group's alpha covers the whole run. The sign therefore begins with alpha 1 and the image
    // off.
    EXPECT_FALSE(img->enabled());
    std::vector<bool> shown;
    for (int f = 1; f <= 180; ++f) {
        h.Frame();
        // One sample each half second gives six over the 180 frames. On, off, on, off, on, on is
        // three blinks, with the last one held.
        if (f % 30 == 0) shown.push_back(img->enabled());
        // 0.45 s after the blinking began, at 1/60 s a step: the 27th frame.
        const bool playing = Games::Ludo::SoundManager::instance(h.engine())
                                 ->isInstancePlaying(Games::Ludo::SoundType::GameStart);
        if (f == 26) {
            EXPECT_FALSE(playing);
        }
        if (f == 27) {
            EXPECT_TRUE(playing);
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, true}));
    // The image is still enabled at the end; it is the group's alpha that hides the sign.
    EXPECT_EQ(fade->alpha(), 0.f);
}

}  // namespace
