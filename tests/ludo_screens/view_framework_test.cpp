// The view switcher at start-up and the popup animation.

#include "engine/tween.h"
#include "ludo/screens/pop_up_game_over.h"
#include "ludo/screens/pop_up_local_mode.h"
#include "ludo/screens/pop_up_settings.h"
#include "ludo/screens/pop_up_vs_computer_mode.h"
#include "ludo/screens/popup_exit.h"
#include "ludo/screens/popup_game_mode_selection.h"
#include "ludo/screens/view_controller.h"
#include "ludo/screens/view_exit.h"
#include "ludo/screens/view_in_play.h"
#include "ludo/screens/view_welcome.h"
#include "tests/ludo_screens/ludo_scene_fixture.h"

using namespace ludo_test;
using namespace Games::Ludo;

namespace {

// A hidden popup shows in three ways: the flag, a scale of zero and a tint that is off. The last
// check is that nothing covers the welcome view's button.
TEST_F(LudoScene, StartUpShowsOnlyTheWelcomeViewWithEveryPopupHidden) {
    ViewController& vc = *ViewController::instance(h.engine());
    EXPECT_EQ(vc.currentView.Get(), ViewWelcome::instance(h.engine()));
    EXPECT_TRUE(ViewWelcome::instance(h.engine())->IsShown());
    for (UIView* v :
         {vc.viewInPlay.Get(), vc.viewExit.Get(), vc.viewLoading.Get(), vc.viewAdvertisement.Get()})
        EXPECT_FALSE(v->IsShown()) << v->gameObject().name();
    // The base type is spelled out because the pointers differ in type, and a plain braced list
    // could not be deduced.
    for (UIPopUpMenu* p : std::initializer_list<UIPopUpMenu*>{
             PopupGameModeSelection::instance(h.engine()), PopUpLocalMode::instance(h.engine()),
             PopUpVsComputerMode::instance(h.engine()), PopUpGameOver::instance(h.engine()),
             PopUpSettings::instance(h.engine()), PopupExit::instance(h.engine())}) {
        EXPECT_FALSE(p->isVisible) << p->gameObject().name();
        EXPECT_EQ(p->transform().localScale().x, 0.f);
        EXPECT_FALSE(p->tint->enabled());
    }
    EXPECT_TRUE(Tappable(kWelcome + "ClassicButton"));
}

TEST(ViewSwitcher, ADebugViewReplacesTheWelcomeViewAtStartUp) {
    engine::Harness h({.setup = app::RegisterScenes});
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    // Set after the load and before the first frame, since that frame picks the current view.
    // LudoScene's SetUp would have run it already, so this test builds its own harness.
    ViewController::instance(h.engine())->debugView = ViewController::instance(h.engine())->viewInPlay;
    h.Frame();
    EXPECT_EQ(ViewController::instance(h.engine())->currentView.Get(), ViewInPlay::instance(h.engine()));
    EXPECT_TRUE(ViewInPlay::instance(h.engine())->IsShown());
    EXPECT_FALSE(ViewWelcome::instance(h.engine())->IsShown());
}

// Counts the two hooks, so a test can see both when they run and that they run once.
struct CountingPopup : UIPopUpMenu {
    int appeared = 0, disappeared = 0;
    void PopUpAppeared() override { ++appeared; }
    void PopUpDisappeared() override { ++disappeared; }
};

// A popup alone on a canvas: a tint, the popup object with its fade group.
struct PopupAnimation : ::testing::Test {
    engine::Harness h;
    // Built from h, so h has to stay declared above it.
    engine::GameObject& canvas = h.engine().CreateObject("Canvas");
    CountingPopup* popup = nullptr;
    engine::FadeGroup* fade = nullptr;
    engine::Image* tint = nullptr;

    void SetUp() override {
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& t = canvas.CreateChild("Tint");
        t.transform().Stretch();
        tint = &t.AddComponent<engine::Image>();
        // An unusual colour with full alpha, so a test can tell that showing leaves the red as it
        // was and alters the alpha.
        tint->SetColor(engine::Color(0.1f, 0.2f, 0.3f, 1));
        engine::GameObject& p = canvas.CreateChild("Popup");
        p.transform().SetSizeDelta({600, 600});
        fade = &p.AddComponent<engine::FadeGroup>();
        popup = &p.AddComponent<CountingPopup>();
        popup->tint = tint;
        h.Frame();  // its first frame hides it, though it was built visible
    }
    float Scale() const { return popup->transform().localScale().x; }
};

// The scale starts at a half, passes 1 and settles there, while the group is opaque from the first
// frame. On that frame the tint's alpha equals the scale.
TEST_F(PopupAnimation, AnimatedShowGrowsFromHalfSizeWithAnOpaqueGroupAndOvershoots) {
    EXPECT_FALSE(popup->isVisible);
    EXPECT_EQ(fade->alpha(), 0.f);
    popup->Show(true);
    h.Frame();
    EXPECT_GT(Scale(), 0.5f);
    EXPECT_LT(Scale(), 1.f);
    EXPECT_EQ(fade->alpha(), 1.f);
    EXPECT_FLOAT_EQ(tint->color().a, Scale());
    EXPECT_FLOAT_EQ(tint->color().r, 0.1f);
    EXPECT_TRUE(tint->enabled());
    EXPECT_TRUE(popup->isVisible);
    float peak = Scale();
    // Frames 2 to 8. The ninth ends the animation, so the hook must not have run yet.
    for (int f = 2; f < 9; ++f) {
        h.Frame();
        peak = std::max(peak, Scale());
        EXPECT_EQ(fade->alpha(), 1.f);
        EXPECT_EQ(popup->appeared, 0);
    }
    EXPECT_GT(peak, 1.f);  // the ease-out-back overshoot
    h.Frame();             // 0.15 s: nine frames
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_EQ(popup->appeared, 1);
}

TEST_F(PopupAnimation, AnimatedHideVanishesAtOnceAndReportsAfterItsDuration) {
    // Without animation the popup is at full size at once, with no frame needed.
    popup->Show(false);
    EXPECT_EQ(Scale(), 1.f);
    popup->Hide(true);
    h.Frame();
    EXPECT_FALSE(popup->isVisible);
    EXPECT_EQ(Scale(), 0.f);
    EXPECT_EQ(fade->alpha(), 0.f);
    EXPECT_FALSE(tint->enabled());
    // The popup is already gone, but the hook waits for the full 0.15 s: eight frames are too few,
    // the ninth reports.
    for (int f = 2; f <= 8; ++f) h.Frame();
    EXPECT_EQ(popup->disappeared, 0);
    h.Frame();
    EXPECT_EQ(popup->disappeared, 1);
}

TEST_F(PopupAnimation, ShowingAgainRestartsFromHalfSizeAndAShowWinsOverAPendingHide) {
    popup->Show(true);
    h.RunSeconds(0.3);
    popup->Show(true);
    h.Frame();
    EXPECT_LT(Scale(), 1.f);
    // No frame runs between the two calls. The later show has to win, or the popup would end up
    // hidden.
    popup->Hide(true);
    popup->Show(true);
    h.RunSeconds(0.3);
    EXPECT_TRUE(popup->isVisible);
    EXPECT_EQ(Scale(), 1.f);
}

TEST_F(LudoScene, ViewsSlideInAndOutByTheirContent) {
    ViewInPlay& v = *ViewInPlay::instance(h.engine());
    engine::GameObject& content = *h.Find("ViewInPlay/UICanvas/ViewContent");
    const float w = h.Find("ViewInPlay/UICanvas")->transform().RectSize().x;
    // The content starts one canvas width to the right and slides to 0. It is still on its way
    // after 0.2 s and in place by 0.35 s.
    v.ShowAnimated(AnimationDirection::right);
    EXPECT_TRUE(v.IsShown());
    EXPECT_FLOAT_EQ(content.transform().localPosition().x, w);
    h.RunSeconds(0.2);
    EXPECT_GT(content.transform().localPosition().x, 0.f);
    h.RunSeconds(0.15);
    EXPECT_EQ(content.transform().localPosition().x, 0.f);
    // Hiding with the same direction carries on leftwards, to negative x. The view stays shown
    // while it slides and is hidden only at the end.
    v.HideAnimated(AnimationDirection::right);
    h.RunSeconds(0.2);
    EXPECT_TRUE(v.IsShown());
    EXPECT_LT(content.transform().localPosition().x, 0.f);
    h.RunSeconds(0.15);
    EXPECT_FALSE(v.IsShown());
}

}  // namespace
