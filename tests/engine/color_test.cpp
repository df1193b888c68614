// Colour strings as HTML writes them.

#include <gtest/gtest.h>

#include "engine/math.h"

using engine::Color;

// Checks that FromHtml takes '#' followed by three, six or eight hex digits and gives an empty
// result for malformed strings, while Hex turns such a string into opaque magenta.
TEST(ColorTest, ParsesHtmlColourStrings) {
    EXPECT_EQ(Color::FromHtml("#F41F24FF"), Color::Rgb8(0xF4, 0x1F, 0x24, 0xFF));
    EXPECT_EQ(Color::FromHtml("#04419d"), Color::Rgb8(0x04, 0x41, 0x9D));
    EXPECT_EQ(Color::FromHtml("#fff"), Color::White());
    EXPECT_EQ(Color::FromHtml("#FFE80080"), Color::Rgb8(0xFF, 0xE8, 0x00, 0x80));
    for (const char* bad : {"", "F41F24", "#F41F2", "#GG0000", "#F41F24FF0", "#"})
        EXPECT_FALSE(Color::FromHtml(bad)) << bad;
    EXPECT_EQ(Color::Hex("#nope"), Color(1, 0, 1, 1));
}
