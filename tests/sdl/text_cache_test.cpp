// Lines of text are rendered once, reused, evicted oldest first; layout fits lines to their box.

#include "engine/sdl/text_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/offscreen.h"
#include "engine/sdl/text_layout.h"
#include "engine/ui.h"
#include "tests/sdl/offscreen_scene.h"

namespace {

using engine::TextOverflow;
using engine::sdl::TextCache;

// Base for the tests that need a real font, TextLayoutTest included: each test gets its own small
// target and an empty cache, so render and entry counts start from zero.
class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the bodies can use the cache
        // without asking for a font again.
        if (!cache.HasFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Must stay above the cache: members are built in this order and destroyed in reverse, so the
    // renderer the cache draws with outlives it.
    engine::sdl::OffscreenTarget target{64, 64};
    TextCache cache{target.renderer()};
};

TEST_F(TextCacheTest, SameLineRendersOnceAndEachKeyPartMakesItsOwnEntry) {
    const engine::sdl::TextTexture* a = cache.Get("Roll the die", 32, false);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 0);
    EXPECT_EQ(cache.Get("Roll the die", 32, false), a);
    EXPECT_EQ(cache.RenderCount(), 1u);
    // Size, boldness and outline are each changed alone against the first call, so each adds one
    // render: 1 + 3 = 4 below.
    cache.Get("Roll the die", 33, false);
    cache.Get("Roll the die", 32, true);
    const engine::sdl::TextTexture* ring = cache.Get("Roll the die", 32, false, 3);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->width, a->width + 6);  // the outline widens every side
    EXPECT_EQ(cache.RenderCount(), 4u);
    // An empty line has no texture, so callers must check for null, as Drawn does below.
    EXPECT_EQ(cache.Get("", 32, false), nullptr);
}

// The pixels of a line as the cache draws it, on a cleared 320x64 target.
std::vector<uint32_t> Drawn(TextCache& cache, engine::sdl::OffscreenTarget& target, const std::string& line,
                            int px, bool bold, int outline) {
    SDL_Renderer* r = target.renderer();
    // Clearing uses the current draw colour, so it is set first; otherwise pixels of the line
    // drawn before could end up in the comparison.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const engine::sdl::TextTexture* t = cache.Get(line, px, bold, outline);
    if (!t) return {};
    // The rectangle has the texture's own size, so the copy is not scaled and the pixels can be
    // compared exactly.
    const SDL_Rect at{0, 0, t->width, t->height};
    SDL_RenderCopy(r, t->texture, nullptr, &at);
    int w = 0, h = 0;
    return engine::sdl::ReadPixels(r, w, h);
}

TEST(TextCacheFonts, AClosedFontOpensAgainAndDrawsTheSameText) {
    engine::sdl::OffscreenTarget target(320, 64);
    TextCache cache(target.renderer());
    if (!cache.HasFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    struct Line {
        const char* text;
        int px;
        bool bold;
        int outline;
    };
    const Line lines[] = {{"Roll the die", 32, false, 0},
                          {"Player 2 wins!", 28, true, 3},
                          {"Zo\u00eb \u2660 \u2665", 24, false, 0},
                          {"Player 3", 19, true, 3},
                          {"Roll again", 40, false, 0}};
    std::vector<std::vector<uint32_t>> first;
    for (const Line& l : lines) first.push_back(Drawn(cache, target, l.text, l.px, l.bold, l.outline));
    EXPECT_GT(cache.OpenFontCount(), 0u);
    EXPECT_EQ(cache.CloseFontsUnusedFor(60), 0u) << "fonts used just now stay open";

    // Lines already drawn come from the cache without their fonts.
    const size_t open = cache.OpenFontCount();
    // With an age of 0 even fonts used just now are closed, and the return value is the number
    // closed.
    EXPECT_EQ(cache.CloseFontsUnusedFor(0), open);
    EXPECT_EQ(cache.OpenFontCount(), 0u);
    const size_t renders = cache.RenderCount();
    // Equal pixels alone would not show where they came from; the unchanged render count and the
    // zero open fonts show that the kept texture was used.
    EXPECT_EQ(Drawn(cache, target, lines[0].text, lines[0].px, false, 0), first[0]);
    EXPECT_EQ(cache.RenderCount(), renders);
    EXPECT_EQ(cache.OpenFontCount(), 0u);

    // Drawn anew with the fonts opened again, every line looks as it did; in the other order, each
    // font is opened at another size than before and then set to the first one's.
    cache.SetLimits(0, 1);
    // New limits are applied here. A byte limit of 0 empties the cache, without which the loop
    // below would get its lines from the cache and open no font.
    cache.BeginFrame();
    ASSERT_EQ(cache.EntryCount(), 0u);
    // The index is tested before it is lowered, so it runs from 4 to 0 without an unsigned wrap.
    // The regular font thus meets size 40 first, then 24 and 32.
    for (size_t i = std::size(lines); i-- > 0;) {
        const Line& l = lines[i];
        EXPECT_EQ(Drawn(cache, target, l.text, l.px, l.bold, l.outline), first[i]) << l.text;
        // Measuring takes no outline, so the bold lines need the plain bold font here as well:
        // that is the third font counted below. It adds nothing to the render count.
        EXPECT_GT(cache.Width(l.text, l.px, l.bold), 0);
    }
    EXPECT_EQ(cache.RenderCount(), renders + std::size(lines));
    EXPECT_EQ(cache.OpenFontCount(), 3u)
        << "regular, bold and bold outlined: one font each, whatever the sizes";
}

TEST_F(TextCacheTest, EvictsLeastRecentlyUsedButNeverWhatTheFrameDraws) {
    // The byte limit of 1 GiB is far out of reach, so only the limit of three entries acts.
    cache.SetLimits(1u << 30, 3);
    cache.BeginFrame();
    for (const char* s : {"one", "two", "three"}) cache.Get(s, 20, false);
    // Without a new frame the three lines would still count as drawn by the current one and could
    // not be evicted.
    cache.BeginFrame();
    cache.Get("one", 20, false);  // now the most recent
    // From oldest to newest the lines are now two, three, one; a fourth entry pushes out "two".
    cache.Get("four", 20, false);
    EXPECT_EQ(cache.EntryCount(), 3u);
    const size_t renders = cache.RenderCount();
    cache.Get("one", 20, false);
    EXPECT_EQ(cache.RenderCount(), renders) << "a recent line stays";
    cache.Get("two", 20, false);
    EXPECT_EQ(cache.RenderCount(), renders + 1) << "the oldest line was dropped";

    // Inside one frame the cache may run over; the next frame trims it.
    cache.BeginFrame();
    // The pointers are read only after all five fetches, so an eviction in the middle of the frame
    // would show. They must not be used after the next BeginFrame, which drops two of the five
    // entries.
    std::vector<const engine::sdl::TextTexture*> held;
    for (const char* s : {"a", "b", "c", "d", "e"}) held.push_back(cache.Get(s, 20, false));
    EXPECT_EQ(cache.EntryCount(), 5u);
    for (auto* t : held) EXPECT_NE(t->texture, nullptr);
    cache.BeginFrame();
    EXPECT_EQ(cache.EntryCount(), 3u);

    cache.SetLimits(0, 100);  // a byte limit evicts too
    cache.BeginFrame();
    EXPECT_EQ(cache.EntryCount(), 0u);
    EXPECT_EQ(cache.ByteCount(), 0u);
}

TEST_F(TextCacheTest, ALineNotFetchedForLongGoesWhateverTheLimits) {
    cache.Get("shown", 20, false);
    cache.Get("left behind", 20, false);
    // "left behind" was last fetched before the first of these frames, while "shown" is fetched in
    // each; after exactly kIdleFrames frames both are still held.
    for (uint64_t f = 0; f < TextCache::kIdleFrames; ++f) {
        cache.BeginFrame();
        cache.Get("shown", 20, false);
    }
    EXPECT_EQ(cache.EntryCount(), 2u) << "not idle long enough yet";
    cache.BeginFrame();
    cache.Get("shown", 20, false);
    cache.BeginFrame();
    EXPECT_EQ(cache.EntryCount(), 1u);
    const size_t renders = cache.RenderCount();
    cache.Get("shown", 20, false);
    EXPECT_EQ(cache.RenderCount(), renders) << "the line in use stays";
    ASSERT_NE(cache.Get("left behind", 20, false), nullptr);
    EXPECT_EQ(cache.RenderCount(), renders + 1) << "drawn anew when shown again";
}

TEST(TextRendering, ADrawnTextIsRenderedOnceAcrossFrames) {
    tests_sdl::OffscreenScene s(270, 480, [](engine::Engine& e) {
        engine::GameObject& root = e.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        engine::GameObject& o = root.CreateChild("Label");
        o.transform().SetSizeDelta({800, 200});
        auto& t = o.AddComponent<engine::Text>();
        t.SetText("Player 1");
        t.outlineWidth = 4;
        t.shadow = true;
    });
    s.Draw();
    if (!s.renderer().texts().HasFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    const size_t first = s.renderer().texts().RenderCount();
    // The shadow is on too, yet adds no render of its own.
    EXPECT_EQ(first, 2u) << "the fill and the outline";
    s.harness().Frame();
    s.Draw();
    EXPECT_EQ(s.renderer().texts().RenderCount(), first);
    // Some white glyph pixels in the middle of the screen.
    int lit = 0;
    // Each comparison adds 0 or 1, so this counts the bright pixels in the 80 rows around the
    // middle of the 480 high screen.
    for (int x = 0; x < 270; ++x)
        for (int y = 200; y < 280; ++y) lit += s.At(x, y).r > 200;
    EXPECT_GT(lit, 50);
}

struct LayoutCase {
    const char* name;
    const char* text;
    TextOverflow overflow;
    // The size asked for, and the floor that shrinking may not go below.
    int size, minSize;
    // A height of 0 does not cut lines: the wrapping cases with it still expect all four.
    float width, height;
    size_t lines;   // expected number of lines
    bool ellipsis;  // the last line ends with "…"
    bool shrunk;    // the size went down
};
// Test listings show the case's name, not its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only GetParam; TestWithParam would bring in a second Test base beside
// the fixture's.
class TextLayoutTest : public TextCacheTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TextLayoutTest, FitsItsBox) {
    const LayoutCase c = GetParam();
    const auto lay =
        engine::sdl::LayoutText(cache, c.text, c.size, false, c.overflow, c.minSize, c.width, c.height);
    // Stops the test on a wrong count, so back() is never called on an empty list; even empty text
    // must give one line.
    ASSERT_EQ(lay.lines.size(), c.lines);
    const std::string& last = lay.lines.back();
    // The ellipsis is three bytes in UTF-8. The size is checked first because size() - 3 would
    // wrap around for a shorter line and compare would throw.
    const bool cut = last.size() >= 3 && last.compare(last.size() - 3, 3, "\xE2\x80\xA6") == 0;
    EXPECT_EQ(cut, c.ellipsis) << last;
    EXPECT_EQ(lay.pixelSize < c.size, c.shrunk) << lay.pixelSize;
    EXPECT_GE(lay.pixelSize, c.minSize);
    // Overflow lines may pass the box: "Game" and "Over" are laid out in a width of 10.
    if (c.overflow == TextOverflow::Overflow) return;
    for (auto& l : lay.lines) {
        if (l == "\xE2\x80\xA6") continue;  // nothing fits: the ellipsis alone says so
        EXPECT_LE(cache.Width(l, lay.pixelSize, false), c.width + 0.5f) << l;
    }
}

// Shrinking comes before cutting: "shrinks_then_cuts" goes down from 40, is still too wide for 120
// at its floor of 20, and so expects both flags. "shrinks_for_height" has width to spare, but size
// 60 does not fit a height of 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTest,
    ::testing::Values(
        LayoutCase{"fits", "Ludo", TextOverflow::Shrink, 40, 14, 400, 100, 1, false, false},
        LayoutCase{"wraps_at_spaces", "the quick brown fox jumps over the lazy dog", TextOverflow::Wrap, 30,
                   14, 200, 0, 4, false, false},
        LayoutCase{"breaks_a_long_word", "Supercalifragilistic", TextOverflow::Wrap, 30, 14, 90, 0, 4, false,
                   false},
        LayoutCase{"keeps_line_breaks", "Game\nOver", TextOverflow::Overflow, 30, 14, 10, 0, 2, false, false},
        LayoutCase{"ellipsis", "A very long player name", TextOverflow::Ellipsis, 30, 14, 150, 100, 1, true,
                   false},
        LayoutCase{"ellipsis_no_room", "Name", TextOverflow::Ellipsis, 30, 14, 1, 100, 1, true, false},
        LayoutCase{"shrinks_to_fit", "Waiting for players", TextOverflow::Shrink, 40, 10, 200, 100, 1, false,
                   true},
        LayoutCase{"shrinks_for_height", "Tall", TextOverflow::Shrink, 60, 10, 400, 30, 1, false, true},
        LayoutCase{"shrinks_then_cuts", "Waiting for all the players to join", TextOverflow::Shrink, 40, 20,
                   120, 100, 1, true, true},
        LayoutCase{"empty", "", TextOverflow::Wrap, 30, 14, 100, 100, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
