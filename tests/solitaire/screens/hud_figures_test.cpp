// The HUD's figures bar on phones narrow and wide, upright and turned: time, score and moves each keep
// a box of their own, apart from their neighbours and within the bar.

#include <string>

#include "tests/solitaire/screens/solitaire_screens_fixture.h"

namespace solitaire_screens_test {
namespace {

struct HudFigures : SolitaireScreens {
    // The box's left and right edge on screen (the canvas is laid out in screen-sized units).
    std::pair<float, float> Span(const std::string& path) {
        engine::GameObject* o = h.Find(path);
        if (!o) return {0, 0};
        const engine::Rect r = o->transform().LocalRect();
        return {o->transform().TransformPoint(r.Min()).x, o->transform().TransformPoint(r.Max()).x};
    }
};

TEST_F(HudFigures, EachFigureHasItsOwnBoxOnEveryScreen) {
    ASSERT_TRUE(ChooseMode());
    for (auto [w, hgt] : {std::pair{360, 800}, {540, 960}, {1080, 1920}, {960, 540}, {2400, 1080}}) {
        e().input().Resize(w, hgt);
        h.RunSeconds(0.3);
        const std::string bar = ActiveLayout() + "/TopBar";
        ASSERT_NE(ActiveLayout(), "") << w << "x" << hgt;
        const auto [barLeft, barRight] = Span(bar);
        const auto time = Span(bar + "/Time"), score = Span(bar + "/Score"), moves = Span(bar + "/Moves");
        const float gap = (barRight - barLeft) * 0.015f;  // a clear space between neighbours
        EXPECT_LE(barLeft, time.first) << w << "x" << hgt;
        EXPECT_LT(time.second + gap, score.first) << w << "x" << hgt;
        EXPECT_LT(score.second + gap, moves.first) << w << "x" << hgt;
        EXPECT_LE(moves.second, barRight) << w << "x" << hgt;
        // The score sits in the middle, the others share the rest evenly.
        EXPECT_NEAR(score.first + score.second, barLeft + barRight, 1.f) << w << "x" << hgt;
        EXPECT_NEAR(time.second - time.first, moves.second - moves.first, 1.f) << w << "x" << hgt;
    }
}

}  // namespace
}  // namespace solitaire_screens_test
