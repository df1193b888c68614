// Pointer routing on canvases, fade groups, drags and text entry.

#include <gtest/gtest.h>

#include "engine/headless/harness.h"

using namespace engine;

namespace {

// Sends taps, drags, keys and text through a headless engine and checks which component receives
// them. The fixture gives each test its own engine with one canvas, on which the helpers place
// boxes and counting buttons. Screen points are pixels with y down, while elements are placed in
// canvas units with y up, so at scale 0.5 a canvas x of 100 lies 50 pixels right of the centre.
// Dragger keeps the drag and click calls in the order they come, so a test can compare whole
// sequences.
struct Dragger : Component {
    std::vector<std::string> events;
    uint32_t PointerEvents() const override { return kBeginDrag | kDrag | kEndDrag | kPointerClick; }
    void OnBeginDrag(const PointerEvent&) override { events.push_back("begin"); }
    void OnDrag(const PointerEvent&) override { events.push_back("drag"); }
    void OnEndDrag(const PointerEvent&) override { events.push_back("end"); }
    void OnPointerClick(const PointerEvent&) override { events.push_back("click"); }
};

// A 540x960 screen, a canvas of reference 1080x1920 (scale 0.5), and UI elements on it.
struct InputTest : ::testing::Test {
    // Members are initialised in the order written: the canvas object needs the harness, and the
    // Canvas needs its object.
    Harness h;
    GameObject& canvasObj = h.engine().CreateObject("Canvas");
    Canvas& canvas = canvasObj.AddComponent<Canvas>();

    // The Image is what the pointer hits: a box with no button on it still stops a tap.
    GameObject& AddBox(GameObject& parent, const char* name, Vec2 pos, Vec2 size) {
        GameObject& o = parent.CreateChild(name);
        o.transform().SetAnchoredPosition(pos);
        o.transform().SetSizeDelta(size);
        o.AddComponent<Image>();
        return o;
    }
    // The counter is held by reference, so it must live for as long as taps can reach the button.
    Button& AddButton(GameObject& parent, const char* name, Vec2 pos, Vec2 size, int& counter) {
        GameObject& o = AddBox(parent, name, pos, size);
        auto& b = o.AddComponent<Button>();
        b.onClick.Add([&counter] { ++counter; });
        return b;
    }
};

TEST_F(InputTest, TopMostElementWinsAndDrawnPositionIsTheHitPosition) {
    int below = 0, above = 0;
    AddButton(canvasObj, "below", {0, 0}, {400, 400}, below);
    GameObject& top = AddButton(canvasObj, "above", {100, 0}, {200, 200}, above).gameObject();
    // Canvas units are twice the screen pixels here; y is up in the canvas and down on screen.
    EXPECT_EQ(h.ScreenPositionOf(top), (Vec2{270 + 50, 480}));
    // On screen "below" spans x 170 to 370 and "above", added later and so on top, 270 to 370: 320
    // lies in both, 200 only in the lower one.
    h.TapScreen({320, 480});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    h.TapScreen({200, 480});  // outside "above", inside "below"
    EXPECT_EQ(below, 1);
    h.TapScreen({10, 10});
    EXPECT_EQ(above + below, 2);
}

TEST_F(InputTest, FadeGroupsBlockOrPassThePointer) {
    int base = 0, onPanel = 0;
    AddButton(canvasObj, "base", {0, 0}, {400, 400}, base);
    GameObject& panel = AddBox(canvasObj, "panel", {0, 0}, {600, 600});  // a tint over everything
    auto& group = panel.AddComponent<FadeGroup>();
    // At y 250 the button lies inside the panel, which reaches 300, but clear of the base button,
    // which ends at 200.
    AddButton(panel, "panelButton", {0, 250}, {100, 50}, onPanel);

    h.TapScreen({270, 480});
    EXPECT_EQ(base, 0) << "the tint traps the tap";
    group.SetShown(false);
    h.TapScreen({270, 480});
    EXPECT_EQ(base, 1) << "a hidden group lets the tap through";

    // The two flags are set by hand, without showing the group again, to test blocking and firing
    // apart.
    group.blocksRaycasts = true;
    group.interactable = false;
    h.Tap(*h.Find("Canvas/panel/panelButton"));
    EXPECT_EQ(onPanel, 0) << "not interactable: the button blocks but does not fire";
    group.interactable = true;
    EXPECT_TRUE(h.Tap("Canvas/panel/panelButton"));
    EXPECT_EQ(onPanel, 1);
}

TEST_F(InputTest, DragThresholdAndTheReleaseThatEndsADrag) {
    GameObject& card = AddBox(canvasObj, "card", {0, 0}, {300, 300});
    auto& d = card.AddComponent<Dragger>();
    const Vec2 c = h.ScreenPositionOf(card);
    h.Drag(c, c + Vec2{5, 0}, 2);  // below the 10 pixel threshold: a tap
    EXPECT_EQ(d.events, (std::vector<std::string>{"click"}));
    d.events.clear();
    h.Drag(c, c + Vec2{40, 0}, 4);
    // Stops the test here if events are missing, since front and back must not be called on an
    // empty vector.
    ASSERT_GE(d.events.size(), 3u);
    EXPECT_EQ(d.events.front(), "begin");
    EXPECT_EQ(d.events.back(), "end") << "no tap after a drag";
    EXPECT_EQ(std::count(d.events.begin(), d.events.end(), "click"), 0);
}

TEST_F(InputTest, TapNeedsPressAndReleaseOnTheSameReceiver) {
    int a = 0, b = 0;
    AddButton(canvasObj, "a", {-200, 0}, {100, 100}, a);
    AddButton(canvasObj, "b", {200, 0}, {100, 100}, b);
    // Press and release are sent one by one because they must land on different buttons; neither
    // then gets both halves of a tap.
    h.engine().input().PointerDown(h.ScreenPositionOf(*h.Find("Canvas/a")));
    h.engine().input().PointerUp(h.ScreenPositionOf(*h.Find("Canvas/b")));
    h.Frame();
    EXPECT_EQ(a + b, 0);
}

TEST_F(InputTest, CanvasOnACameraIsHiddenWithItsCamera) {
    GameObject& camObj = h.engine().CreateObject("Camera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.SetOrthographicSize(960);
    // The camera stands far from the origin, yet a tap at the screen's centre must still find the
    // button at the canvas's centre.
    camObj.transform().SetLocalPosition({5000, 0});
    canvas.worldCamera = Ref<Camera>(cam);
    // The camera was assigned to a plain field, so the canvas is told to take it up.
    canvas.Refresh();
    int n = 0;
    AddButton(canvasObj, "b", {0, 0}, {200, 200}, n);
    h.TapScreen({270, 480});
    EXPECT_EQ(n, 1);
    // Canvas and button stay enabled; the camera alone decides that the second tap misses.
    cam.SetEnabled(false);
    h.TapScreen({270, 480});
    EXPECT_EQ(n, 1);
}

TEST_F(InputTest, TextEntryWithACharacterLimitAndTheBackKey) {
    GameObject& field = AddBox(canvasObj, "field", {0, 0}, {400, 80});
    auto& input = field.AddComponent<InputField>();
    input.characterLimit = 5;
    h.Type("ignored");
    EXPECT_EQ(input.text(), "") << "nothing is typed without focus";
    ASSERT_TRUE(h.Tap(field));
    EXPECT_TRUE(h.engine().input().WantsTextInput());
    h.Type("Zoë");
    h.Type("\x01\xff");  // control and malformed bytes are dropped
    // The limit counts characters, not bytes: "Zoë" is three characters in four bytes, which
    // leaves room for "Ma".
    h.Type("Marie");
    EXPECT_EQ(input.text(), "ZoëMa");
    h.Key(KeyCode::Backspace);
    EXPECT_EQ(input.text(), "ZoëM");
    h.BackKey();
    EXPECT_FALSE(h.engine().input().WantsTextInput());
    EXPECT_FALSE(h.engine().input().GetBackKeyDown()) << "the first back closes the keyboard";
    h.engine().input().BackKey();
    // The frame is stepped by hand to look at the key between Tick and EndFrame, while the press
    // still counts.
    h.engine().Tick(Harness::kStep);
    EXPECT_TRUE(h.engine().input().GetBackKeyDown());
    h.engine().EndFrame();
    h.Frame();
    EXPECT_FALSE(h.engine().input().GetBackKeyDown()) << "down only in the frame of the press";
}

TEST_F(InputTest, IllFormedUtf8NeverReachesAField) {
    GameObject& field = AddBox(canvasObj, "field", {0, 0}, {400, 80});
    auto& input = field.AddComponent<InputField>();
    ASSERT_TRUE(h.Tap(field));
    // Overlong '/', a lone surrogate, past U+10FFFF, a cut-off sequence, a stray continuation byte.
    for (const char* bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80"}) h.Type(bad);
    // The text must hold these two alone, so the bad bytes left no trace. The cut-off E2 82 and
    // the stray 80 would together form U+2080, so separate calls are not joined either.
    h.Type("\xe2\x82\xac\xf0\x9f\x8e\xb2");  // the euro sign and a die: well formed
    EXPECT_EQ(input.text(), "\xe2\x82\xac\xf0\x9f\x8e\xb2");
    // A surrogate and an overlong zero. The literal is split because B and C are hex digits and
    // would otherwise be read as part of the escapes before them.
    input.SetText(
        "A\xed\xbf\xbf"
        "B\xe0\x80\x80"
        "C");  // set by code: cleaned the same way
    EXPECT_EQ(input.text(), "ABC");
}

TEST_F(InputTest, ResizingReLaysTheCanvas) {
    EXPECT_NEAR(canvas.ScaleFactor(), 0.5f, 1e-6);
    h.engine().input().Resize(1280, 720);
    h.Frame();
    EXPECT_FALSE(h.engine().IsPortrait());
    // The smaller ratio wins: 1280 / 1080 is about 1.19 and 720 / 1920 is 0.375, so the height
    // stays 1920 units and the width grows.
    EXPECT_NEAR(canvas.ScaleFactor(), 720.f / 1920, 1e-6) << "expand keeps the reference area whole";
    EXPECT_NEAR(canvas.Size().y, 1920, 1e-3);
    int n = 0;
    GameObject& b = AddButton(canvasObj, "b", {0, 0}, {200, 200}, n).gameObject();
    EXPECT_EQ(h.ScreenPositionOf(b), (Vec2{640, 360}));
    EXPECT_TRUE(h.Tap(b));
    EXPECT_EQ(n, 1);
    h.engine().input().Resize(540, 960);
    h.Frame();
    EXPECT_TRUE(h.engine().IsPortrait());
    EXPECT_EQ(h.ScreenPositionOf(b), (Vec2{270, 480}));
}

}  // namespace

// A popup scaled to nothing (its hidden state) must not keep catching taps over the elements below.
TEST_F(InputTest, AnElementScaledToNothingTakesNoTap) {
    int base = 0, hidden = 0;
    AddButton(canvasObj, "base", {0, 0}, {400, 400}, base);
    GameObject& popup = AddButton(canvasObj, "popup", {0, 0}, {400, 400}, hidden).gameObject();
    // The popup stays active, on top and at full size delta; with a zero scale it covers no area
    // on screen, so the tap belongs to the base button.
    popup.transform().SetLocalScale({0, 0, 0});
    h.TapScreen({270, 480});
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(base, 1);
}
