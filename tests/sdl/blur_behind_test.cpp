// The blur behind a canvas: what is below shows blurred, the canvas itself stays sharp, and the blurred
// picture is made once when the blur comes on or the screen size changes, not on every frame.

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/blur.h"
#include "engine/sdl/window_runner.h"
#include "engine/ui.h"
#include "tests/sdl/offscreen_scene.h"

namespace {

using engine::Color;
using engine::GameObject;
using tests_sdl::OffscreenScene;
using tests_sdl::Rectangle;
using tests_sdl::Rgb;

// Canvas units are screen pixels on a 200x200 screen. Below: black on the left half, white on the right,
// and a band of 2-pixel stripes across the bottom. On top, sorted above: a red square with the blur.
void BuildStripesUnderABlur(engine::Engine& e) {
    GameObject& cam = e.CreateObject("Camera");
    cam.AddComponent<engine::Camera>().backgroundColor = Color(1, 1, 1);
    GameObject& table = e.CreateObject("Table");
    table.AddComponent<engine::Canvas>().referenceResolution = {200, 200};
    Rectangle(table, "Black", {-50, 0}, {100, 200}, Color(0, 0, 0));
    for (int i = 0; i < 50; ++i)
        Rectangle(table, "Stripe", {-99.f + 4.f * i, -80}, {2, 40}, Color(0, 0, 0))
            .GetComponent<engine::Image>()
            ->SetColor(Color(0, 0, 0));
    GameObject& dialog = e.CreateObject("Dialog");
    auto& canvas = dialog.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {200, 200};
    canvas.sortOrder = 1;
    canvas.SetBlurBehind(true);
    Rectangle(dialog, "Panel", {50, 50}, {40, 40}, Color(1, 0, 0));
}

int Grey(Rgb c) { return (c.r + c.g + c.b) / 3; }

TEST(BlurBehind, BlursTheLayersBelowKeepsTheCanvasSharpAndIsMadeOnce) {
    OffscreenScene s(200, 200, BuildStripesUnderABlur);
    s.Draw();
    EXPECT_EQ(s.renderer().BlurPicturesMade(), 1u);
    // The hard edge between black and white turns into a ramp; far from it the halves keep their shade.
    const int nearLeft = Grey(s.At(97, 20)), nearRight = Grey(s.At(102, 20));
    EXPECT_GT(nearLeft, 30) << "black next to the edge picks up white";
    EXPECT_LT(nearRight, 225) << "white next to the edge picks up black";
    EXPECT_LT(nearLeft, nearRight);
    EXPECT_LE(Grey(s.At(10, 20)), 2);
    EXPECT_GE(Grey(s.At(190, 20)), 253);
    // Fine stripes melt into an even grey.
    for (int x : {150, 151, 152, 153}) EXPECT_NEAR(Grey(s.At(x, 180)), 128, 16) << "stripes at x " << x;
    // The blurring canvas itself is drawn sharp, over the blur: pure red right up to its edge.
    const Rgb inside = s.At(131, 31);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(Grey(s.At(129, 31)), 255);

    // Frames while it is shown reuse the picture, even when the dialog itself changes.
    auto* panel = s.harness().FindComponent<engine::Image>("Dialog/Panel");
    for (int i = 0; i < 5; ++i) {
        panel->SetColor(Color(1, 0, i / 5.f));
        s.harness().Frame();
        s.Draw();
    }
    EXPECT_EQ(s.renderer().BlurPicturesMade(), 1u);
    EXPECT_TRUE(s.renderer().HoldsBlurPicture());
}

TEST(BlurBehind, IsMadeAgainWhenSwitchedOnShownAgainOrResizedAndDroppedWhenOff) {
    OffscreenScene s(200, 200, BuildStripesUnderABlur);
    auto* canvas = s.harness().FindComponent<engine::Canvas>("Dialog");
    GameObject* dialog = s.harness().Find("Dialog");
    s.Draw();
    ASSERT_EQ(s.renderer().BlurPicturesMade(), 1u);

    // Off: the table is drawn sharp again and the picture is let go.
    canvas->SetBlurBehind(false);
    s.harness().Frame();
    s.Draw();
    EXPECT_FALSE(s.renderer().HoldsBlurPicture());
    EXPECT_LE(Grey(s.At(97, 20)), 2);
    EXPECT_GE(Grey(s.At(102, 20)), 253);

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"switched on again", [&] { canvas->SetBlurBehind(true); }},
        {"shown again",
         [&] {
             dialog->SetActive(false);
             s.harness().Frame();
             dialog->SetActive(true);
         }},
    };
    uint64_t made = 1;
    for (const Step& step : steps) {
        step.act();
        s.harness().Frame();
        s.Draw();
        EXPECT_EQ(s.renderer().BlurPicturesMade(), ++made) << step.what;
        s.harness().Frame();
        s.Draw();
        EXPECT_EQ(s.renderer().BlurPicturesMade(), made) << step.what << ", next frame";
    }
    // A new size gets a new picture of that size (here the fixture's new target brings a new renderer,
    // as the headless runner's does): the right edge is the table's white, not stale black.
    s.engine().SetScreenSize(300, 200);
    s.harness().Frame();
    s.Draw();
    s.harness().Frame();
    s.Draw();
    EXPECT_EQ(s.renderer().BlurPicturesMade(), 1u);
    EXPECT_GE(Grey(s.At(295, 20)), 250);

    // A canvas faded out draws nothing and blurs nothing.
    dialog->AddComponent<engine::FadeGroup>().SetAlpha(0);
    s.harness().Frame();
    s.Draw();
    EXPECT_FALSE(s.renderer().HoldsBlurPicture());
}

TEST(BlurBehind, SwitchedOnInAFrameWhereTheTableChangedBlursTheNewTable) {
    OffscreenScene s(200, 200, BuildStripesUnderABlur);
    auto* canvas = s.harness().FindComponent<engine::Canvas>("Dialog");
    canvas->SetBlurBehind(false);
    s.Draw();
    s.harness().Frame();
    s.Draw();
    // The black half moves right in the frame the blur comes on: the picture is of where it is now.
    s.harness().Find("Table/Black")->transform().SetAnchoredPosition({50, 0});
    canvas->SetBlurBehind(true);
    s.harness().Frame();
    s.Draw();
    EXPECT_EQ(s.renderer().BlurPicturesMade(), 1u);
    EXPECT_GE(Grey(s.At(10, 20)), 253);
    EXPECT_LE(Grey(s.At(190, 100)), 2);
}

TEST(BlurBehind, GoingUnderADialogsShadeShowsTheTableKeptFromBeforeWithoutDrawingItAgain) {
    OffscreenScene s(200, 200, [](engine::Engine& e) {
        BuildStripesUnderABlur(e);
        // The dialog's shade over the whole screen, fading out as the dialog closes.
        GameObject* dialog = nullptr;
        for (GameObject* root : e.RootObjects())
            if (root->name() == "Dialog") dialog = root;
        tests_sdl::Rectangle(*dialog, "Shade", {0, 0}, {200, 200}, Color(0, 0, 0, 0.4f)).SetAsFirstSibling();
    });
    s.Draw();
    ASSERT_EQ(s.renderer().BlurPicturesMade(), 1u);
    const uint64_t unders = s.renderer().UnderPicturesMade();
    s.harness().FindComponent<engine::Canvas>("Dialog")->SetBlurBehind(false);
    s.harness().FindComponent<engine::Image>("Dialog/Shade")->SetColor(Color(0, 0, 0, 0.3f));
    s.harness().Frame();
    s.Draw();
    EXPECT_TRUE(s.renderer().HoldsUnderPicture());
    EXPECT_EQ(s.renderer().UnderPicturesMade(), unders + 1);
    EXPECT_LE(s.renderer().LastDrawCounts().run, 3u) << "the kept table, the shade and the panel";
    // Exactly what drawing it all afresh shows.
    engine::sdl::OffscreenTarget target(200, 200);
    engine::sdl::Renderer fresh(target.renderer());
    fresh.Draw(s.engine());
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgb a = s.At(x, y), b = tests_sdl::ToRgb(target.Pixel(x, y));
            differ += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differ, 0);
}

TEST(BlurPicture, KeepsAFlatPictureFlatAtAnySizeAndFailsWhenRowsCannotBeRead) {
    // Sizes whose blocks do not divide them, one pixel, and one so large the blocks are at their widest.
    const struct {
        int width, height;
        uint32_t colour;
    } cases[] = {{1, 1, 0xFF123456u},       {7, 3, 0xFFFFFFFFu},       {1081, 1921, 0xFF80FF01u},
                 {1080, 1920, 0xFF000000u}, {4400, 4400, 0xFFFFFFFFu}, {4400, 4400, 0xFFFF00FFu}};
    for (const auto& c : cases) {
        const size_t n = static_cast<size_t>(c.width) * c.height;
        std::vector<uint32_t> in(n, c.colour), out(n, 0);
        engine::sdl::BlurPicture(in.data(), c.width, c.width, c.height, out.data(), c.width);
        EXPECT_EQ(std::count(out.begin(), out.end(), c.colour), static_cast<std::ptrdiff_t>(n))
            << c.width << "x" << c.height;
    }
    std::vector<uint32_t> out(64 * 64);
    int asked = 0;
    EXPECT_FALSE(
        engine::sdl::BlurPicture([&](int, int, uint32_t*) { return ++asked < 2; }, 64, 64, out.data(), 64));
    EXPECT_EQ(asked, 2) << "stops at the first band it cannot read";
}

// 0xAARRGGBB of one pixel of a PNG file.
uint32_t PngPixel(const std::string& path, int x, int y) {
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    uint32_t p = 0;
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(img);
        const auto* row =
            cairo_image_surface_get_data(img) + static_cast<size_t>(y) * cairo_image_surface_get_stride(img);
        p = reinterpret_cast<const uint32_t*>(row)[x];
    }
    cairo_surface_destroy(img);
    return p;
}

TEST(BlurBehind, HeadlessScreenshotsShowIt) {
    engine::Engine e;
    e.log().SetEcho(false);
    e.SetScreenSize(200, 200);
    e.scenes().Register({"Test", 0, BuildStripesUnderABlur});
    e.scenes().LoadScene("Test");
    e.scenes().EndOfFrame();
    // A name of this process's own: another copy of the suite may run this test at the same time.
    const std::string shot = (std::filesystem::temp_directory_path() /
                              ("tavrelle_blur_shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::filesystem::remove(shot);
    engine::sdl::WindowOptions options;
    options.headless = true;
    options.timeScale = 0;
    options.screenshots = {{shot, 0.05}};
    ASSERT_EQ(engine::sdl::Run(e, options), 0);
    const Rgb edge = tests_sdl::ToRgb(PngPixel(shot, 97, 20));
    EXPECT_GT(Grey(edge), 30) << "the screenshot shows the table blurred";
    const Rgb panel = tests_sdl::ToRgb(PngPixel(shot, 131, 31));
    EXPECT_EQ(panel.r, 255);
    EXPECT_EQ(panel.g, 0);
    std::filesystem::remove(shot);
}

}  // namespace
