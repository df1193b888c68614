// Names in any script: lines split into runs per face and direction, Arabic joined, letters our face
// lacks drawn with an installed font that has them.

#include <gtest/gtest.h>

#include "engine/sdl/offscreen.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/text_runs.h"

namespace {

using engine::sdl::TextRun;

struct RunCase {
    const char* name;
    const char* line;
    std::vector<std::pair<std::string, bool>> runs;  // text, right to left; in visual order
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class SplitIntoRunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(SplitIntoRunsTest, VisualOrderAndDirection) {
    // Face 1 stands for a fallback font that alone has the CJK letters.
    auto faceFor = [](char32_t cp) { return cp >= 0x4E00 && cp <= 0x9FFF ? 1 : 0; };
    auto hasGlyph = [](int face, char32_t cp) { return face == 0 || cp >= 0x4E00; };
    const auto runs = engine::sdl::SplitIntoRuns(GetParam().line, faceFor, hasGlyph);
    std::vector<std::pair<std::string, bool>> got;
    for (const TextRun& r : runs) got.emplace_back(r.text, r.rightToLeft);
    EXPECT_EQ(got, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitIntoRunsTest,
    ::testing::Values(
        RunCase{"Latin", "Anna 2", {{"Anna 2", false}}},
        RunCase{"Arabic", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", {{"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", true}}},
        // In a right-to-left line the number keeps its own order, on the left.
        RunCase{"ArabicWithNumber",
                "\xD8\xB9\xD9\x84\xD9\x8A 22",
                {{"22", false}, {"\xD8\xB9\xD9\x84\xD9\x8A ", true}}},
        RunCase{"HebrewAfterLatin",
                "Bo \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
                {{"Bo ", false}, {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true}}},
        RunCase{"CjkFallback", "Li \xE6\x9D\x8E", {{"Li ", false}, {"\xE6\x9D\x8E", false}}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(DecodeUtf8Test, BrokenSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(engine::sdl::DecodeUtf8("a\xC3\xA9"), (std::u32string{U'a', 0xE9}));
    EXPECT_EQ(engine::sdl::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "overlong";
    EXPECT_EQ(engine::sdl::DecodeUtf8("\xED\xA0\x80").front(), 0xFFFDu) << "surrogate";
    EXPECT_EQ(engine::sdl::DecodeUtf8("\xF0\x9F\x98"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}))
        << "cut short";
}

class TextShapingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!cache.HasFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    engine::sdl::OffscreenTarget target{64, 64};
    engine::sdl::TextCache cache{target.renderer()};
};

TEST_F(TextShapingTest, ArabicLettersAreJoined) {
    // Joined forms are narrower than the same letters standing alone.
    const std::string word = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
    int alone = 0;
    for (const char* letter : {"\xD8\xB3", "\xD9\x84", "\xD8\xA7", "\xD9\x85"})
        alone += cache.Width(letter, 40, false);
    EXPECT_LT(cache.Width(word, 40, false), alone);
    ASSERT_NE(cache.Get(word, 40, false), nullptr);
}

TEST_F(TextShapingTest, MissingLettersComeFromAnInstalledFont) {
    const std::string name = "Mei \xE6\x9D\x8E";
    const auto runs = cache.Runs(name, true);
    if (runs.size() < 2) GTEST_SKIP() << "no installed font has CJK letters";
    EXPECT_EQ(runs[0].face, 0);
    EXPECT_GT(runs[1].face, 0);
    const auto* tex = cache.Get(name, 32, true, 2);
    ASSERT_NE(tex, nullptr);
    EXPECT_GT(tex->width, cache.Width("Mei ", 32, true));
}

}  // namespace
