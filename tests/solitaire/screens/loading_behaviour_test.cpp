// The loading screen: the fade in of about a second, the progress bar following an asynchronous
// load, the half-second fade out over the new scene, the restart's silent synchronous load, and the
// start action that runs once.

#include "solitaire/screens/loading_behaviour.h"

#include <gtest/gtest.h>

#include "engine/headless/harness.h"

using namespace engine;
using Games::solitaire::LoadingBehaviour;

namespace {

// The progress function keeps this pointer and reads through it whenever it is asked, so the float
// must outlive the harness. Both tests declare it before the harness, which is then destroyed
// first.
Harness MakeHarness(float* prepared) {
    return Harness({.setup = [prepared](Engine& e) {
        e.scenes().Register({"Loader", 1, [](Engine& en) {
                                 GameObject& o = en.CreateObject("Loading");
                                 o.AddComponent<Canvas>();
                                 auto& g = o.AddComponent<FadeGroup>();
                                 auto& l = o.AddComponent<LoadingBehaviour>();
                                 l.canvasGroup = Ref<FadeGroup>(g);
                                 auto& bar = o.CreateChild("Bar").AddComponent<Image>();
                                 l.UILoadingProcess = Ref<Image>(bar);
                                 l.UILoadingInformation =
                                     Ref<Text>(o.CreateChild("Info").AddComponent<Text>());
                             }});
        SceneDefinition play{"Play", 2, [](Engine& en) { en.CreateObject("Table"); }, {}};
        // A load that takes a while: progress advances as the test moves it.
        play.prepare = [prepared](Engine&) { return [prepared] { return *prepared; }; };
        e.scenes().Register(play);
    }});
}

TEST(LoadingBehaviourTest, FadesInFollowsTheLoadAndFadesOutOverTheNewScene) {
    float prepared = 0;
    Harness h = MakeHarness(&prepared);
    ASSERT_TRUE(h.LoadScene("Loader"));
    LoadingBehaviour* l = LoadingBehaviour::Instance(h.engine());
    ASSERT_NE(l, nullptr);
    l->ShowLoading("Play", true, true, "");
    // This reference is used to the end of the test, past the scene change. That works because the
    // loading screen's object survives the load.
    FadeGroup& g = *l->canvasGroup;
    EXPECT_FLOAT_EQ(g.alpha(), 0);
    h.RunSeconds(0.5);
    // Half of the one-second fade has passed, so the opacity is near 0.5; the tolerance leaves
    // room for about one frame's step.
    EXPECT_NEAR(g.alpha(), 0.5f, 0.02f);
    EXPECT_FALSE(h.engine().scenes().IsLoading()) << "the load waits for the panel";
    // This brings the total to 1.05 seconds, just past the fade, so the panel is opaque and the
    // load has begun.
    h.RunSeconds(0.55);
    EXPECT_FLOAT_EQ(g.alpha(), 1);
    EXPECT_TRUE(h.engine().scenes().IsLoading());
    // Half prepared shows as 0.45 on the bar, nine tenths of the progress. The full bar is checked
    // once the new scene is there.
    prepared = 0.5f;
    h.Frame(2);
    EXPECT_NEAR(l->UILoadingProcess->fillAmount(), 0.45f, 0.01f);
    prepared = 1;
    h.Frame(2);
    ASSERT_NE(h.Find("Table"), nullptr);
    EXPECT_FLOAT_EQ(l->UILoadingProcess->fillAmount(), 1);
    EXPECT_EQ(LoadingBehaviour::Instance(h.engine()), l) << "the screen outlives the scene it came from";
    // Now 0.3 of the half-second fade out has run, leaving roughly 0.4 of the opacity. The next
    // 0.3 seconds pass its end, and the screen must then be switched off as well as transparent.
    h.RunSeconds(0.3);
    EXPECT_GT(g.alpha(), 0);
    EXPECT_LT(g.alpha(), 0.6f);
    h.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(g.alpha(), 0);
    EXPECT_FALSE(l->gameObject().activeSelf());
}

TEST(LoadingBehaviourTest, RestartLoadsAtOnceSilentlyAndRunsItsStartActionOnce) {
    // The preparation reports itself complete from the start, so nothing in it holds the load
    // back.
    float prepared = 1;
    Harness h = MakeHarness(&prepared);
    ASSERT_TRUE(h.LoadScene("Loader"));
    LoadingBehaviour* l = LoadingBehaviour::Instance(h.engine());
    int runs = 0;
    // Starts as true so that the check below fails if the action does not run at all.
    bool tableExistedAtStart = true;
    l->OnStartLoading = [&] {
        ++runs;
        tableExistedAtStart = h.Find("Table") != nullptr;
    };
    l->ShowLoading("Play", false, false, "");
    // No frame has run since the call, so the action must have run inside ShowLoading itself.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(tableExistedAtStart) << "the start action runs before the scene is replaced";
    h.Frame();
    EXPECT_NE(h.Find("Table"), nullptr);
    EXPECT_TRUE(h.log().ContainsFragment("Play"));
    EXPECT_FLOAT_EQ(l->canvasGroup->alpha(), 0) << "nothing shows";
    EXPECT_FALSE(l->gameObject().activeSelf());
    // The action is not set again before this second load, so a count still at 1 shows that the
    // first run used it up. The message must reach the text even though the screen stays hidden.
    l->ShowLoading("Play", false, false, "hello");
    h.Frame();
    EXPECT_EQ(runs, 1) << "cleared after it ran";
    EXPECT_EQ(l->UILoadingInformation->text(), "hello");
}

}  // namespace
