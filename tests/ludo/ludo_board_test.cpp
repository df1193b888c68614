// Paths for both board modes, colouring, drawing order, stacking and captures.

#include <algorithm>

#include "tests/ludo/ludo_fixture.h"

namespace ludo_test {
namespace {

using BoardTest = LudoFixture;

// Checks the board's rules on the real scene: how each region's path is rebuilt for the two modes,
// which faces a colour change paints, and how tokens are ordered, stacked and captured on tiles.
// The path tests copy tokenPath first, because PrepareBoard rewrites it, and compare the result
// with that copy entry by entry. The token tests start a local game, put tokens on tiles or
// positions by hand, and then call the one method under test.
TEST_F(BoardTest, ClassicPathDropsTheFinishPadAndEndsAtTheCentreHome) {
    for (int slot = 1; slot <= 4; ++slot) {
        Region& r = R(slot);
        const std::vector<engine::Ref<Tile>> before = r.tokenPath;
        ASSERT_EQ(before.size(), 57u);
        board().gameMode = GameMode::Classic;
        r.PrepareBoard();
        ASSERT_EQ(r.tokenPath.size(), before.size()) << slot;
        // Everything moves down by one: new entry 0 is old entry 1 and new entry 55 is old entry
        // 56. Old entry 0, the finish pad, is gone, and the last place, 56, is left out of the
        // loop because the home tile fills it.
        for (size_t i = 0; i + 1 < r.tokenPath.size(); ++i)
            EXPECT_TRUE(r.tokenPath[i] == before[i + 1].Get());
        Tile& last = *r.tokenPath.back();
        EXPECT_EQ(&last.gameObject(), &r.destinationHome->gameObject());
        EXPECT_TRUE(last.isSafePlace && last.tileUI->isDestination);
        EXPECT_EQ(r.tokenPosition.size(), 4u);
        EXPECT_TRUE(r.tokenPosition[0] == r.classicModeTokenPosition[0].Get());
    }
    EXPECT_EQ(h.log().Count("Preparing"), 4);
}

TEST_F(BoardTest, ReversePathIsTheSameListBackwardsEndingAtTheFinishPad) {
    Region& r = R(2);
    const std::vector<engine::Ref<Tile>> before = r.tokenPath;
    board().gameMode = GameMode::Reverse;
    r.PrepareBoard();
    ASSERT_EQ(r.tokenPath.size(), before.size());
    // With 57 entries, new entry 0 is old entry 56 and new entry 56 is old entry 0, the pad that
    // classic mode drops.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(r.tokenPath[i] == before[before.size() - 1 - i].Get());
    Tile& last = *r.tokenPath.back();
    EXPECT_TRUE(last.isSafePlace && last.tileUI->isDestination);
    EXPECT_NE(&last.gameObject(), &r.destinationHome->gameObject());
    for (auto& t : r.tokenPath) EXPECT_NE(&t->gameObject(), &r.destinationHome->gameObject());
    EXPECT_TRUE(r.tokenPosition[0] == r.reverseModeTokenPosition[0].Get());
}

TEST_F(BoardTest, PathsShareTheTrackButNotHomeColumnsOrFinishes) {
    board().PrepareBoard();
    // Slot 1 enters at (6,1) and its eighth step lands on the star of slot 2's arm.
    EXPECT_EQ(R(1).tokenPath[0]->gameObject().name(), "Tile 6 1");
    EXPECT_EQ(R(1).tokenPath[8]->gameObject().name(), "Tile 2 6");
    EXPECT_TRUE(R(1).tokenPath[8]->tileUI->isStar);
    EXPECT_EQ(R(1).tokenPath[50]->gameObject().name(), "Tile 7 0");
    EXPECT_EQ(R(3).tokenPath[0]->gameObject().name(), "Tile 8 13");
    // Every track square is on all four paths; the last six entries of a path are its own.
    for (int slot = 1; slot <= 4; ++slot)
        for (int other = 1; other <= 4; ++other) {
            if (other == slot) continue;
            auto& mine = R(slot).tokenPath;
            auto& theirs = R(other).tokenPath;
            // Entries 51 to 56 must be missing from the other three paths; the shared part is
            // sampled below with entry 10.
            for (size_t i = 51; i < mine.size(); ++i)
                for (auto& t : theirs) EXPECT_FALSE(t == mine[i].Get());
            EXPECT_TRUE(std::find(theirs.begin(), theirs.end(), mine[10]) != theirs.end());
        }
}

TEST_F(BoardTest, ColouringPaintsTheArmsSafeStarAndHomeFaces) {
    Region& r = R(1);
    std::vector<engine::SpritePtr> unsafeFaces;
    // The faces are noted before the colouring, in tileList order, so that the second loop can
    // match them up by counting the unsafe tiles it meets.
    for (auto& t : r.tileList)
        if (!t->isSafePlace) unsafeFaces.push_back(t->tileUI->tileImage->sprite());
    r.SetRegionColor(RegionType::Blue);
    EXPECT_EQ(r.regionType, RegionType::Blue);
    EXPECT_EQ(r.currentColor, engine::Color::Hex("#04419DFF"));
    size_t unsafe = 0;
    for (auto& t : r.tileList) {
        EXPECT_EQ(t->RegionType(), RegionType::Blue);
        // Stars are skipped without advancing the unsafe counter. That keeps the two loops in step
        // only while star tiles are safe places; an unsafe star would have added a face that is
        // never consumed here.
        if (t->tileUI->isStar) continue;
        if (t->isSafePlace)
            EXPECT_EQ(t->tileUI->tileImage->sprite(), r.safeTiles[2]);
        else
            EXPECT_EQ(t->tileUI->tileImage->sprite(), unsafeFaces[unsafe++]);
    }
    // Entry 2 of each sprite list is the blue one, the same index for safe tiles, star, home and
    // yard.
    EXPECT_EQ(r.starTile->sprite(), r.starList[2]);
    EXPECT_EQ(r.destinationHome->sprite(), r.destinationHomeTiles[2]);
    EXPECT_EQ(r.yard->yardBox->sprite(), r.yardSprites[2]);
}

TEST_F(BoardTest, ReorderingDrawsLowerTokensOnTop) {
    StartLocal(2, GameMode::Classic, false);
    engine::GameObject& holder = *board().tokenHolder;
    Token &a = Tok(R(1), 0), &b = Tok(R(1), 1), &c = Tok(R(1), 2);
    a.transform().SetPosition({0, 10, 0});
    b.transform().SetPosition({0, 30, 0});
    c.transform().SetPosition({0, 20, 0});
    // Everything else far above, out of the way.
    for (size_t i = 0; i < holder.ChildCount(); ++i) {
        // Tokens that share the holder would otherwise mix into the order; at y = 900 they sort
        // behind the three, which lets the test expect a to be the very last child.
        engine::GameObject& o = holder.Child(i);
        if (&o != &a.gameObject() && &o != &b.gameObject() && &o != &c.gameObject())
            o.transform().SetPosition({0, 900, 0});
    }
    board().ReadjestToken();
    const int ia = a.gameObject().GetSiblingIndex(), ib = b.gameObject().GetSiblingIndex(),
              ic = c.gameObject().GetSiblingIndex();
    // A higher sibling index is drawn later and so on top: y = 30 comes first, then 20, then 10.
    EXPECT_LT(ib, ic);
    EXPECT_LT(ic, ia);
    EXPECT_EQ(ia, static_cast<int>(holder.ChildCount()) - 1);
}

TEST_F(BoardTest, StackingLayout) {
    StartLocal(4, GameMode::Classic, false);
    struct Case {
        int count;
        int side;
        bool destination;
        float spacing;
        std::vector<float> offsets;  // per token, in order of arrival
    };
    const float w = 66;
    // Spacing is the tile width divided by the number of tokens, or a fixed 25 for the pair on a
    // destination. Even counts are not centred: four tokens are 66 / 4 = 16.5 apart and sit at
    // -16.5, 0, 16.5 and 33, so the second arrival is on the centre.
    const std::vector<Case> cases = {
        {1, 1, false, w, {0}},
        {2, 1, false, w / 2, {0, w / 2}},
        {2, 1, true, 25, {0, 25}},
        {3, 0, false, w / 3, {-w / 3, 0, w / 3}},
        {4, 1, false, w / 4, {-w / 4, 0, w / 4, w / 2}},
    };
    for (const Case& c : cases) {
        Tile& tile = *R(1).tokenPath[3];
        // The rows share one tile, so its flag and its token list are set anew each time; leftover
        // tokens would change the count and with it the spacing.
        tile.tileUI->isDestination = c.destination;
        tile.tokenInTile.clear();
        std::vector<Token*> tokens;
        for (int i = 0; i < c.count; ++i) {
            Token& t = Tok(R(1 + i), 0);
            tokens.push_back(&t);
            // A start far from the tile shows both that the layout moved the token along one axis
            // and that it left the other alone.
            t.transform().SetAnchoredPosition({500, 500});
            tile.SetTokenInTile(t);
        }
        tile.tileUI->ArrangeTileUI(tile.tokenInTile, c.side);
        const engine::Vec2 centre = tile.transform().anchoredPosition();
        // A lone token keeps full size; two shrink to 1 / 1.5, about 0.67, and four to 1 / 2.
        const float scale = c.count >= 2 ? 1.f / (1.f + 0.25f * c.count) : 1.f;
        EXPECT_FLOAT_EQ(tile.tileUI->distanceOffset, c.spacing) << c.count;
        for (int i = 0; i < c.count; ++i) {
            const engine::Vec2 p = tokens[i]->transform().anchoredPosition();
            const float along = c.side == 1 ? p.x - centre.x : p.y - centre.y;
            // Side 1 spreads the tokens along x, side 0 along y.
            const float across = c.side == 1 ? p.y : p.x;
            EXPECT_NEAR(along, c.offsets[i], 1e-3) << c.count << " token " << i;
            EXPECT_FLOAT_EQ(across, 500) << "the other axis is kept";
            EXPECT_FLOAT_EQ(tokens[i]->transform().localScale().x, scale);
        }
        if (c.count == 2) {  // right after the layout the earlier arrival is drawn on top
            EXPECT_GT(tokens[0]->gameObject().GetSiblingIndex(), tokens[1]->gameObject().GetSiblingIndex());
        }
    }
}

TEST_F(BoardTest, Captures) {
    StartLocal(4, GameMode::Classic, false);
    Tile* unsafe = R(1).tokenPath[5].Get();
    Tile* safe = R(1).tokenPath[8].Get();
    ASSERT_FALSE(unsafe->isSafePlace);
    ASSERT_TRUE(safe->isSafePlace);
    Token &red = Tok(R(1), 0), &red2 = Tok(R(1), 1), &green = Tok(R(2), 0), &green2 = Tok(R(2), 1),
          &blue = Tok(R(3), 0);
    struct Case {
        const char* what;
        Tile* tile;
        std::vector<Token*> standing;
        Token* expected;
    };
    const std::vector<Case> cases = {
        {"two of one other colour: the earlier", unsafe, {&green, &green2}, &green},
        {"safe tile", safe, {&green}, nullptr},
        {"only its own colour", unsafe, {&red2}, nullptr},
        {"own colour first, then another", unsafe, {&red2, &blue}, &blue},
    };
    for (const Case& c : cases) {
        c.tile->tokenInTile.clear();
        for (Token* t : c.standing) c.tile->SetTokenInTile(*t);
        // The arriving token joins the tile before the question is asked, so TokenToKill has to
        // pass over red itself as well as others of its colour.
        c.tile->SetTokenInTile(red);
        EXPECT_EQ(c.tile->TokenToKill(red), c.expected) << c.what;
        // Standing tokens of another colour are reported on a safe tile too, although none can be
        // captured there. Looking at the last one is enough for these rows, since red2 is last
        // only where it stands alone.
        EXPECT_EQ(c.tile->ContainAnyOtherRegionToken(R(1)),
                  c.standing.size() > 0 && c.standing.back() != &red2)
            << c.what;
    }
    // The last row left red2, blue and red here, so one removal brings the list to 2 and the
    // repeated one must not take another token.
    unsafe->RemoveTokenInTile(blue);
    unsafe->RemoveTokenInTile(blue);  // not there any more: nothing happens
    EXPECT_EQ(unsafe->tokenInTile.size(), 2u);
}

}  // namespace
}  // namespace ludo_test
