// The figures of the solitaire HUD stay readable on every screen shape: each in its own part of the bar,
// none over another.

#include <gtest/gtest.h>

#include <string>

#include "tests/solitaire/screens/solitaire_screens_fixture.h"

namespace {

using solitaire_screens_test::EnterSolitaire;
namespace paths = app::solitaire_paths;

struct ScreenRect {
    float left, right, bottom, top;
};

// An object's rectangle in its canvas's world units.
ScreenRect WorldRect(const engine::GameObject& o) {
    const engine::Rect r = o.transform().LocalRect();
    const engine::Vec2 a = o.transform().TransformPoint(r.Min());
    const engine::Vec2 b = o.transform().TransformPoint(r.Max());
    // The corners are sorted after the transform, so left <= right and bottom <= top hold even if
    // the transform flips an axis.
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

struct Shape {
    int width, height;
};

class HudFit : public ::testing::TestWithParam<Shape> {};

TEST_P(HudFit, FiguresKeepApartInsideTheBar) {
    // Each shape gets a harness of its own, so the scene is built at that size rather than resized
    // to it.
    engine::Harness h{{.width = GetParam().width, .height = GetParam().height, .setup = app::RegisterScenes}};
    ASSERT_TRUE(EnterSolitaire(h));
    std::string layout;
    // Picks the HUD layout that is active for this shape. With none active the name stays empty,
    // and the assertion below stops the test before a path is built from it.
    for (const char* n : paths::kLayoutNames)
        if (engine::GameObject* o = h.Find(std::string(paths::kHud) + "/" + n); o && o->activeInHierarchy())
            layout = std::string(paths::kHud) + "/" + n;
    ASSERT_FALSE(layout.empty());
    engine::GameObject* bar = h.Find(layout + "/TopBar");
    ASSERT_TRUE(bar);
    const ScreenRect b = WorldRect(*bar);
    ScreenRect prev{};
    bool first = true;
    // The names must stand in left-to-right order, because each figure is compared with the one
    // before it. The half-unit slack absorbs rounding: with the bar's left edge at 0, a figure
    // starting at -0.4 passes and one at -0.6 fails.
    for (const char* name : {"Time", "Score", "Moves"}) {
        engine::GameObject* o = h.Find(layout + "/TopBar/" + name);
        ASSERT_TRUE(o) << name;
        const ScreenRect r = WorldRect(*o);
        EXPECT_GE(r.left, b.left - 0.5f) << name;
        EXPECT_LE(r.right, b.right + 0.5f) << name;
        if (!first) {
            EXPECT_LE(prev.right, r.left + 0.5f) << name << " runs into the figure before it";
        }
        prev = r;
        first = false;
    }
}

// The generator names each case by its size, such as 360x800. GoogleTest requires these names to
// be unique and free of punctuation, so a new shape must differ from the others.
INSTANTIATE_TEST_SUITE_P(Screens, HudFit,
                         ::testing::Values(Shape{360, 800}, Shape{540, 960}, Shape{1080, 1920},
                                           Shape{1280, 720}, Shape{800, 800}, Shape{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
