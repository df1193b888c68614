// The solitaire dialogs through the buttons a player taps: the restart question, options and themes,
// one dialog at a time over the blur, the theme's layout, and the close callback on every way out.

#include <gtest/gtest.h>

#include "solitaire/screens/contains.h"
#include "solitaire_screens_fixture.h"

namespace solitaire_screens_test {
namespace {

using namespace Games::solitaire;

TEST_F(SolitaireScreens, RestartQuestionAnsweredNoClosesAndRestartsNothing) {
    ASSERT_TRUE(ChooseMode());
    // The baseline is taken once play has begun, so the loads of entering the scene and choosing
    // the mode do not count. After No the count must still equal it, and after Yes it must be
    // exactly one higher.
    const int loads = e().scenes().LoadCount();
    TapAndSettle(Command(paths::kRestartButton));
    ASSERT_TRUE(Showing(paths::kDialogYesNo));
    auto* yesNo = h.FindComponent<DialogYesNo>(paths::kDialogYesNo);
    EXPECT_EQ(yesNo->UITitle[0]->text(), "Tavrelle");
    EXPECT_EQ(yesNo->UIMessage[0]->text(), "Do you want to restart the game.");
    EXPECT_TRUE(Play()->IsBlurOn());
    TapAndSettle(DialogContent(paths::kDialogYesNo) + "/NoButton");
    EXPECT_FALSE(Showing(paths::kDialogYesNo)) << "the close animation has ended";
    EXPECT_FALSE(Play()->IsBlurOn());
    EXPECT_EQ(e().scenes().LoadCount(), loads);

    // The question is asked again in the same scene, so this half also needs the No answer to have
    // left the dialog ready to open.
    TapAndSettle(Command(paths::kRestartButton));
    TapAndSettle(DialogContent(paths::kDialogYesNo) + "/YesButton", 0.1);
    EXPECT_EQ(e().scenes().LoadCount(), loads + 1) << "yes reloads the playing scene";
    EXPECT_EQ(e().scenes().ActiveSceneName(), app::kSolitairePlayingScene);
}

TEST_F(SolitaireScreens, OptionsToThemesSwitchesInOneFrameAndTheBlurStaysOn) {
    ASSERT_TRUE(ChooseMode());
    TapAndSettle(Command(paths::kMenuButton));
    TapAndSettle(paths::kMenuOptions);
    ASSERT_TRUE(Showing(paths::kDialogOptions));
    // A plain tap without settling, because the checks below look at the moment of the switch: the
    // themes dialog is already the current one while the options dialog is still visible.
    ASSERT_TRUE(h.Tap(DialogContent(paths::kDialogOptions) + "/ThemesButton"));
    EXPECT_EQ(Dialogs()->CurrentDialog.Get(), h.FindComponent<DialogInterface>(paths::kDialogThemes));
    EXPECT_TRUE(Showing(paths::kDialogOptions)) << "the options dialog plays its close animation";
    EXPECT_TRUE(Play()->IsBlurOn());
    h.RunSeconds(0.5);
    EXPECT_FALSE(Showing(paths::kDialogOptions));

    // Choosing Candy closes the dialog and takes the blur away; the next dialog wears the candy layout.
    TapAndSettle(DialogContent(paths::kDialogThemes) + "/CandyButton");
    EXPECT_FALSE(Showing(paths::kDialogThemes));
    EXPECT_FALSE(Play()->IsBlurOn());
    EXPECT_EQ(Contains::CurrentStyle(e()), Enums::Themes::Candy);
    TapAndSettle(Command(paths::kRestartButton));
    EXPECT_EQ(DialogContent(paths::kDialogYesNo), std::string(paths::kDialogYesNo) + "/Panel/Content_Candy");
    // The line above compares a path given by the fixture's helper; this one reads the panel's own
    // first child, so the layout is confirmed in the object tree too.
    EXPECT_EQ(h.Find(std::string(paths::kDialogYesNo) + "/Panel")->Child(0).name(), "Content_Candy");
}

TEST_F(SolitaireScreens, ThemeIdsOtherThanOneChooseDefault) {
    Dialogs()->ShowDialogThemes();
    h.RunSeconds(0.5);
    auto* themes = h.FindComponent<DialogThemes>(paths::kDialogThemes);
    // The order matters. Id 1 comes first and sets Candy, so 7 has to switch the theme back to
    // Default actively; -1 and 0 then arrive with Default in place and must leave it there.
    for (int id : {1, 7, -1, 0}) {
        themes->ChangeTheme(id);
        EXPECT_EQ(Play()->GameThemes, id == 1 ? Enums::Themes::Candy : Enums::Themes::Default) << id;
    }
}

TEST_F(SolitaireScreens, BackKeyLeavesAnOpenDialogOpen) {
    ASSERT_TRUE(ChooseMode());
    TapAndSettle(Command(paths::kRestartButton));
    h.BackKey();
    // Half a second is enough for a close animation to end, so a dialog that the key had begun to
    // close would be hidden by the check.
    h.RunSeconds(0.5);
    EXPECT_TRUE(Showing(paths::kDialogYesNo));
    EXPECT_EQ(e().scenes().ActiveSceneName(), app::kSolitairePlayingScene);
}

// The close callback runs on every way out of the question: yes, no and the close button.
TEST_F(SolitaireScreens, QuestionCloseCallbackRunsAfterYesNoAndClose) {
    // Holds how often the yes and no callbacks must run for each button. The close callback has no
    // field because one run is expected in every case.
    struct Case {
        const char* button;
        int yes, no;
    };
    for (Case c : {Case{"/YesButton", 1, 0}, Case{"/NoButton", 0, 1}, Case{"/CloseButton", 0, 0}}) {
        int yes = 0, no = 0, closed = 0;
        std::vector<std::string> order;
        // The callbacks capture this pass's locals by reference, so they have to run before the
        // pass ends. Each one counts itself and logs its place: Yes should give "choice" then
        // "close", while the close button gives just "close".
        Dialogs()->ShowYesNo(
            "T", "M", [&] { ++yes, order.push_back("choice"); }, [&] { ++no, order.push_back("choice"); },
            [&] { ++closed, order.push_back("close"); });
        h.RunSeconds(0.4);
        TapAndSettle(DialogContent(paths::kDialogYesNo) + c.button);
        EXPECT_EQ(yes, c.yes) << c.button;
        EXPECT_EQ(no, c.no) << c.button;
        EXPECT_EQ(closed, 1) << c.button;
        EXPECT_EQ(order.back(), "close") << c.button;
        // The dialog must be free again here, since the next pass opens the same question.
        EXPECT_FALSE(Dialogs()->IsHaveDialogUsing());
    }
}

}  // namespace
}  // namespace solitaire_screens_test
