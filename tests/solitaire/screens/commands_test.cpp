// The solitaire commands: the settings menu's slide, the mode buttons acting once, the mode panel's
// fade, game commands ignored outside play, the sound switches across a restart, and the lobby.

#include <gtest/gtest.h>

#include "common/removable_contentt.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/pool_system.h"
#include "solitaire/screens/sound_systems.h"
#include "solitaire/screens/touch_event_system.h"
#include "solitaire_screens_fixture.h"

namespace solitaire_screens_test {
namespace {

using namespace Games::solitaire;

TEST_F(SolitaireScreens, SettingsMenuOpensOnceAndClosesOnce) {
    auto* anim = h.FindComponent<engine::Animator>(paths::kMenu);
    ASSERT_NE(anim, nullptr);
    const engine::Vec2 out = h.Find(paths::kMenu)->transform().anchoredPosition();
    auto* touch = TouchEventSystem::Instance(e());
    touch->TouchShowMenuSettings(anim);
    touch->TouchShowMenuSettings(anim);
    h.RunSeconds(0.5);
    EXPECT_TRUE(anim->GetBool(TouchEventSystem::kMenuBool));
    EXPECT_TRUE(Tappable(paths::kMenuOptions)) << "slid in";
    touch->TouchHideMenuSettings(anim);
    touch->TouchHideMenuSettings(anim);
    h.RunSeconds(0.5);
    EXPECT_FALSE(anim->GetBool(TouchEventSystem::kMenuBool));
    EXPECT_EQ(h.Find(paths::kMenu)->transform().anchoredPosition().y, out.y) << "slid out";

    // A tap beside the open menu closes it.
    touch->TouchShowMenuSettings(anim);
    h.RunSeconds(0.5);
    h.TapScreen({e().screenWidth() / 2.f, 40});
    EXPECT_FALSE(anim->GetBool(TouchEventSystem::kMenuBool));
}

TEST_F(SolitaireScreens, ModeButtonsActOnceAndThePanelFadesAway) {
    ASSERT_TRUE(Showing(paths::kModePanel));
    EXPECT_EQ(Manager()->ModeGame, Enums::ModeGame::None);
    ASSERT_TRUE(h.Tap(paths::kHardButton));
    EXPECT_EQ(Manager()->ModeGame, Enums::ModeGame::Hard);
    TouchEventSystem::Instance(e())->TouchGameEasy();
    EXPECT_EQ(Manager()->ModeGame, Enums::ModeGame::Hard) << "the second choice is ignored";
    h.RunSeconds(0.2);
    EXPECT_TRUE(Showing(paths::kModePanel));
    h.RunSeconds(0.3);
    EXPECT_FALSE(Showing(paths::kModePanel));
    EXPECT_FALSE(Play()->IsBlurOn());
}

// After a restart the mode panel can be tapped in the new scene's first frame, before the game
// controller has started: the choice must survive its start and the deal follow.
TEST_F(SolitaireScreens, AModeTappedInTheFirstFramesAfterARestartIsKept) {
    ASSERT_TRUE(ChooseMode());
    for (int framesIn : {0, 1, 2, 30}) {
        SCOPED_TRACE("tapped " + std::to_string(framesIn) + " frames after the new scene came");
        const int loads = e().scenes().LoadCount();
        TouchEventSystem::Instance(e())->DoRestartGame();
        ASSERT_TRUE(h.RunUntil([&] { return e().scenes().LoadCount() > loads; }, 10));
        for (int i = 0; i < framesIn; ++i) h.Frame();
        const bool hard = framesIn % 2 == 1;
        // The restart's interstitial may come up over the panel first: a player closes it and taps.
        int waited = 0;
        while (!h.Tap(hard ? paths::kHardButton : paths::kEasyButton) && waited++ < 600) CloseAds(0.01);
        ASSERT_LT(waited, 600) << "the mode panel never took a tap";
        EXPECT_EQ(Manager()->ModeGame, hard ? Enums::ModeGame::Hard : Enums::ModeGame::Easy);
        ASSERT_TRUE(h.RunUntil([this] { return Manager() && Manager()->IsGameReady(); }, 5))
            << "the deal never came";
        EXPECT_EQ(Manager()->ModeGame, hard ? Enums::ModeGame::Hard : Enums::ModeGame::Easy);
        CloseAds();
    }
}

TEST_F(SolitaireScreens, GameCommandsOutsidePlayDoNothingAndPlayNoSound) {
    ASSERT_FALSE(Manager()->IsGameReady());
    const size_t voices = e().audio().VoiceCount();
    auto* touch = TouchEventSystem::Instance(e());
    touch->TouchHintGame();
    touch->TouchUndo();
    touch->TouchShowHintCards();
    h.Frame();
    EXPECT_EQ(e().audio().VoiceCount(), voices);
}

// A restart builds a new sound system; the switches turned off in the options stay off in it.
TEST_F(SolitaireScreens, SoundSwitchedOffStaysOffAfterARestart) {
    Dialogs()->ShowDialogOptions();
    h.RunSeconds(0.5);
    std::string content = DialogContent(paths::kDialogOptions);
    TapAndSettle(content + "/SoundRow/Switch");
    TapAndSettle(content + "/MusicRow/Switch");
    EXPECT_FALSE(Contains::IsSoundOn(e()));
    EXPECT_FALSE(Contains::IsMusicOn(e()));
    TouchEventSystem::Instance(e())->DoRestartGame();
    h.RunSeconds(1);
    auto* sound = SoundSystems::Instance(e());
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->SoundPlayer->mute());
    EXPECT_TRUE(sound->MusicPlayer->mute());
    Dialogs()->ShowDialogOptions();
    h.RunSeconds(0.5);
    EXPECT_FALSE(
        h.FindComponent<engine::Toggle>(DialogContent(paths::kDialogOptions) + "/SoundRow/Switch")->isOn());
}

TEST_F(SolitaireScreens, LobbyLeavesNothingBehindAndComingBackMakesOneOfEach) {
    ASSERT_TRUE(ChooseMode());
    for (int trip = 0; trip < 2; ++trip) {
        TapAndSettle(Command(paths::kMenuButton));
        TapAndSettle(paths::kMenuLobby, 0.1);
        EXPECT_EQ(e().scenes().ActiveSceneName(), "Ludo 1");
        EXPECT_EQ(Games::RemovableContentt::instance(e()), nullptr);
        EXPECT_EQ(LoadingBehaviour::Instance(e()), nullptr);
        EXPECT_EQ(PoolSystem::Instance(e()), nullptr);
        EXPECT_EQ(GamePlay::Instance(e()), nullptr);
        EXPECT_EQ(HudSystem::Instance(e()), nullptr);
        EXPECT_EQ(DialogSystem::Instance(e()), nullptr);
        EXPECT_EQ(SoundSystems::Instance(e()), nullptr);
        EXPECT_EQ(TouchEventSystem::Instance(e()), nullptr);
        EXPECT_FALSE(e().tasks().IsPaused());
        CloseAds();
        ASSERT_TRUE(h.Tap(kSolitaireButton));
        ASSERT_TRUE(WaitForPlayingScene());
        CloseAds();
        ASSERT_TRUE(ChooseMode());
        int loaders = 0;
        for (engine::GameObject* o : e().RootObjects())
            if (o->name() == paths::kLoading && !o->IsDestroyPending()) ++loaders;
        EXPECT_EQ(loaders, 1);
    }
}

// Leaving for Ludo in the frame of a layout switch must not leave Ludo's tasks paused.
TEST_F(SolitaireScreens, LeavingRightAfterALayoutSwitchLeavesNoTaskPaused) {
    Play()->UpdateLandscape();
    Play()->UpdatePortrait();  // two switches before the re-lay: still one pause
    TouchEventSystem::Instance(e())->Lobby();
    h.Frame();
    EXPECT_EQ(e().scenes().ActiveSceneName(), "Ludo 1");
    EXPECT_FALSE(e().tasks().IsPaused());
}

}  // namespace
}  // namespace solitaire_screens_test
