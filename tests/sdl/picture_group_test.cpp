// A picture group (a popping dialog's panel) draws as usual at rest and, while faded or scaled, as one
// picture of its subtree made once: the same pixels as its elements wherever they do not overlap.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/ui.h"
#include "tests/sdl/offscreen_scene.h"

namespace {

using engine::Color;
using engine::GameObject;
using tests_sdl::OffscreenScene;
using tests_sdl::Rectangle;
using tests_sdl::Rgb;

// On a 200x200 screen over a grey background: a dialog root with a fade group, and its panel (white,
// 100x100 in the middle) holding a red square in its upper left quarter, partly over a green one, and a
// half see-through blue bar that sticks out of the panel's right edge.
void BuildDialog(engine::Engine& e, bool asPicture) {
    GameObject& cam = e.CreateObject("Camera");
    cam.AddComponent<engine::Camera>().backgroundColor = Color(0.5f, 0.5f, 0.5f);
    GameObject& dialog = e.CreateObject("Dialog");
    dialog.AddComponent<engine::Canvas>().referenceResolution = {200, 200};
    dialog.AddComponent<engine::FadeGroup>();
    GameObject& panel = Rectangle(dialog, "Panel", {0, 0}, {100, 100}, Color(1, 1, 1));
    if (asPicture) panel.AddComponent<engine::PictureGroup>();
    Rectangle(panel, "Green", {-10, 10}, {30, 30}, Color(0, 1, 0));
    Rectangle(panel, "Red", {-25, 25}, {30, 30}, Color(1, 0, 0));
    Rectangle(panel, "Blue", {50, -30}, {40, 10}, Color(0, 0, 1, 0.5f));
}

struct Pose {
    float alpha, scale;
};

void SetPose(OffscreenScene& s, Pose p) {
    s.harness().FindComponent<engine::FadeGroup>("Dialog")->SetAlpha(p.alpha);
    s.harness().Find("Dialog/Panel")->transform().SetLocalScale({p.scale, p.scale, 1});
    s.harness().Frame();
    s.Draw();
}

int Diff(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// Spots (screen pixels, y down) inside one element each, away from edges: panel, green, red, the blue
// bar over the panel and outside it.
constexpr int kSpots[][2] = {{120, 120}, {97, 97}, {72, 72}, {140, 130}, {160, 130}};

TEST(PictureGroup, AtRestShowsTheElementsOrTheirPictureMadeWhenNothingElseIsDrawn) {
    OffscreenScene pictured(200, 200, [](engine::Engine& e) { BuildDialog(e, true); });
    OffscreenScene plain(200, 200, [](engine::Engine& e) { BuildDialog(e, false); });
    auto differing = [&](int tolerance) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) n += Diff(pictured.At(x, y), plain.At(x, y)) > tolerance;
        return n;
    };
    auto frame = [&] {
        for (OffscreenScene* s : {&pictured, &plain}) {
            s->harness().Frame();
            s->Draw();
        }
    };
    frame();
    EXPECT_EQ(differing(0), 0);
    EXPECT_EQ(pictured.renderer().GroupPicturesMade(), 0u) << "not while the frame has other drawing to do";
    // A frame with nothing to draw makes the picture, which then stands for the elements: the same
    // pixels, give or take rounding where they are see-through.
    frame();
    frame();
    EXPECT_EQ(pictured.renderer().GroupPicturesMade(), 1u);
    EXPECT_EQ(differing(1), 0);
    // A change at rest shows the elements themselves.
    for (OffscreenScene* s : {&pictured, &plain})
        s->harness().FindComponent<engine::Image>("Dialog/Panel/Red")->SetColor(Color(0.2f, 0.4f, 1));
    frame();
    EXPECT_EQ(differing(0), 0);
    frame();
    frame();
    EXPECT_EQ(pictured.renderer().GroupPicturesMade(), 2u);
    EXPECT_EQ(differing(1), 0);
}

// A window gives the renderer idle time after each frame: the picture is made there, not in the frame.
TEST(PictureGroup, WithIdleTimeThePictureIsMadeAfterTheFrameThatDrewNothing) {
    OffscreenScene pictured(200, 200, [](engine::Engine& e) { BuildDialog(e, true); });
    OffscreenScene plain(200, 200, [](engine::Engine& e) { BuildDialog(e, false); });
    uint64_t madeByDraws = 0;  // pictures found made right after a Draw
    auto frame = [&] {
        for (OffscreenScene* s : {&pictured, &plain}) {
            s->harness().Frame();
            s->Draw();
        }
        madeByDraws += pictured.renderer().GroupPicturesMade();
        pictured.renderer().UseIdleTime();
    };
    frame();
    frame();
    EXPECT_EQ(pictured.renderer().GroupPicturesMade(), 1u) << "made after the frame that drew nothing";
    frame();
    EXPECT_EQ(madeByDraws, 1u) << "the Draw after it found it made, none made one";
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_LE(Diff(pictured.At(x, y), plain.At(x, y)), 1) << x << "," << y;
}

TEST(PictureGroup, ScaledOrFadedShowsOnePictureMadeOnce) {
    OffscreenScene pictured(200, 200, [](engine::Engine& e) { BuildDialog(e, true); });
    OffscreenScene plain(200, 200, [](engine::Engine& e) { BuildDialog(e, false); });
    // Scaled (a pop-in's overshoot too): the picture stretched shows what the elements show.
    for (float scale : {0.85f, 0.92f, 1.03f}) {
        SetPose(pictured, {1, scale});
        SetPose(plain, {1, scale});
        for (auto [x, y] : kSpots) {
            const int sx = static_cast<int>(std::lround(100 + (x - 100) * scale));
            const int sy = static_cast<int>(std::lround(100 + (y - 100) * scale));
            EXPECT_LE(Diff(pictured.At(sx, sy), plain.At(sx, sy)), 2)
                << "scale " << scale << " at " << sx << "," << sy;
        }
    }
    // Faded to half: the panel and what is on it fade as one, so nothing shows through from below the
    // top element; the half see-through bar off the panel comes out as light as drawn on its own (a
    // picture blended twice would darken it).
    SetPose(pictured, {0.5f, 1});
    const struct {
        int x, y;
        Rgb want;
    } faded[] = {{120, 120, {191, 191, 191}}, {97, 97, {64, 191, 64}},     {72, 72, {191, 64, 64}},
                 {87, 87, {191, 64, 64}},     {140, 130, {128, 128, 191}}, {160, 130, {96, 96, 159}}};
    for (const auto& f : faded)
        EXPECT_LE(Diff(pictured.At(f.x, f.y), f.want), 3) << "at " << f.x << "," << f.y;
    // A pop-in changes scale and alpha every frame: still the one picture.
    for (const Pose& p : {Pose{0.2f, 0.85f}, Pose{0.6f, 0.95f}, Pose{0.9f, 1.02f}}) SetPose(pictured, p);
    EXPECT_EQ(pictured.renderer().GroupPicturesMade(), 1u);
    EXPECT_EQ(pictured.renderer().GroupPictureCount(), 1u);

    // A change inside makes it again.
    pictured.harness().FindComponent<engine::Image>("Dialog/Panel/Red")->SetColor(Color(0, 0, 1));
    SetPose(pictured, {0.6f, 0.9f});
    EXPECT_EQ(pictured.renderer().GroupPicturesMade(), 2u);
    EXPECT_GT(pictured.At(75, 75).b, 120);
}

// Faded on whole pixels, the software renderer draws the picture's opaque middle apart from its border:
// every pixel still comes out as the picture at rest blended over the background at the fade's alpha.
TEST(PictureGroup, FadedInPartsShowsThePictureAtRestBlendedAtEveryAlpha) {
    OffscreenScene rest(200, 200, [](engine::Engine& e) { BuildDialog(e, true); });
    rest.harness().Frame();
    rest.Draw();
    OffscreenScene faded(200, 200, [](engine::Engine& e) { BuildDialog(e, true); });
    const Rgb grey{128, 128, 128};
    for (float alpha : {0.05f, 0.3f, 0.5f, 0.8f, 0.97f}) {
        SetPose(faded, {alpha, 1});
        EXPECT_GT(faded.renderer().LastDrawCounts().noted, 2u) << "drawn in parts at " << alpha;
        auto blend = [alpha](int top, int under) {
            return static_cast<int>(std::lround(alpha * static_cast<float>(top) + (1 - alpha) * under));
        };
        // The panel (opaque in the picture) with what is on it.
        for (int y = 50; y < 150; ++y)
            for (int x = 50; x < 150; ++x) {
                const Rgb p = rest.At(x, y), want{blend(p.r, grey.r), blend(p.g, grey.g), blend(p.b, grey.b)};
                ASSERT_LE(Diff(faded.At(x, y), want), 2) << "alpha " << alpha << " at " << x << "," << y;
            }
        // The half see-through bar off the panel.
        const float a = alpha * 0.5f;
        const Rgb bar{static_cast<int>(std::lround(128 * (1 - a))),
                      static_cast<int>(std::lround(128 * (1 - a))),
                      static_cast<int>(std::lround(255 * a + 128 * (1 - a)))};
        EXPECT_LE(Diff(faded.At(160, 130), bar), 3) << "alpha " << alpha;
        EXPECT_EQ(faded.At(30, 30).r, 128) << "nothing drawn off the picture";
    }
    EXPECT_EQ(faded.renderer().GroupPicturesMade(), 1u);
}

TEST(PictureGroup, PictureIsDroppedSoonAfterTheElementIsGone) {
    OffscreenScene s(200, 200, [](engine::Engine& e) { BuildDialog(e, true); });
    SetPose(s, {0.5f, 0.9f});
    ASSERT_EQ(s.renderer().GroupPictureCount(), 1u);
    // Open at rest: kept, so that closing needs no new picture.
    for (int i = 0; i < 60; ++i) SetPose(s, {1.f, 1.f});
    SetPose(s, {0.5f, 0.95f});
    EXPECT_EQ(s.renderer().GroupPicturesMade(), 1u);
    // Hidden: dropped after a while.
    s.harness().Find("Dialog/Panel")->SetActive(false);
    for (int i = 0; i < 60; ++i) SetPose(s, {0.5f, 0.95f});
    EXPECT_EQ(s.renderer().GroupPictureCount(), 0u);
}

}  // namespace
