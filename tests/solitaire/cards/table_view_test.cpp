// The table as seen: the camera fits seven columns across a portrait screen, card pictures are drawn
// at the cards' on-screen size, and a resize in the middle of a drag loses no card.

#include <cmath>

#include "app/solitaire_table.h"
#include "solitaire/cards/data_system.h"
#include "tests/solitaire/cards/cards_table.h"

namespace cards_test {
namespace {

float CardPixels(CardsTable& t) { return std::round(app::kCardWidth / t.Camera().UnitsPerPixel()); }

TEST(TableView, SevenColumnsFillAPortraitScreen) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1080, 2400}}) {
        CardsTable t(w, h);
        const float left =
            t.Screen(t.Columns().TransformCards_1->transform().position() - Vec3{0.75f, 0, 0}).x;
        const float right =
            t.Screen(t.Columns().TransformCards_7->transform().position() + Vec3{0.75f, 0, 0}).x;
        EXPECT_GE(left, 0) << w << "x" << h;
        EXPECT_LE(right, static_cast<float>(w)) << w << "x" << h;
        EXPECT_GT(right - left, 0.97f * static_cast<float>(w)) << w << "x" << h;
        // Every pile of the top row is on screen too.
        for (engine::GameObject* a :
             {t.Stock().TransformCardsHidden.Get(), t.Foundations().TransformCards_1.Get()}) {
            const Vec2 s = t.Screen(a->transform().position());
            EXPECT_GT(s.y, 0);
            EXPECT_LT(s.x + 0.5f * CardPixels(t), static_cast<float>(w) + 1);
        }
    }
}

TEST(TableView, CardPicturesMatchTheirSizeOnScreen) {
    CardsTable t(540, 960);
    Piles p;
    p.columns[0] = {"#3C", "QH"};
    p.restColumn = 6;
    t.Lay(p);
    auto width = [&](const char* card) { return t.Card(card)->cardUI.UICards->sprite()->Pixels().width; };
    EXPECT_NEAR(width("QH"), CardPixels(t), 1.0f);
    EXPECT_NEAR(width("3C"), CardPixels(t), 1.0f);  // the back as well
    const int small = width("QH");
    t.e().SetScreenSize(1080, 1920);
    t.h().Frame();
    EXPECT_NEAR(width("QH"), CardPixels(t), 1.0f);
    EXPECT_NEAR(width("3C"), CardPixels(t), 1.0f);
    EXPECT_GT(width("QH"), small);
    // Both themes' deck data follow.
    const DataSystem* data = DataSystem::Instance(t.e());
    EXPECT_NEAR((*data->GetCardsData(1))[5]->GetCardSprite()->Pixels().width, CardPixels(t), 1.0f);
}

TEST(TableView, ResizeDuringADragLosesNoCard) {
    CardsTable t(540, 960);
    Piles p;
    p.columns[0] = {"#3C", "9H", "8S"};
    p.columns[2] = {"10S"};
    p.restColumn = 6;
    t.Lay(p);
    CardBehaviour* nine = t.Card("9H");
    engine::Input& in = t.e().input();
    const Vec2 from = t.Screen(t.Grip(nine));
    in.PointerDown(from);
    t.h().Frame();
    for (int i = 1; i <= 4; ++i) {
        in.PointerMove(from + Vec2{0, 12.f * static_cast<float>(i)});
        t.h().Frame();
    }
    ASSERT_EQ(t.Helper().draggedCard, nine);
    t.e().SetScreenSize(960, 540);
    t.h().Frame();
    in.PointerMove(Vec2{480, 400});
    t.h().Frame();
    in.PointerUp(Vec2{480, 400});
    t.Settle();
    EXPECT_TRUE(t.Problems().empty()) << testing::PrintToString(t.Problems());
    EXPECT_EQ(CardsTable::Names(t.Columns().ArrayOfCards_A), (std::vector<std::string>{"3C", "9H", "8S"}));
    EXPECT_EQ(nine->transform().position(), nine->targetPositionCards);
}

}  // namespace
}  // namespace cards_test

namespace cards_test {
namespace {

// A table at rest asks for no frames: the window loop may sleep until the next touch.
TEST(TableView, RestingTableNeedsNoFrames) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"9C"};
    p.restColumn = 6;
    t.Lay(p);
    t.Tap(t.Card("9C"));  // a shake
    t.h().RunSeconds(1.0);
    EXPECT_GT(t.e().NextDueTime(), t.e().time() + 1.0);
}

}  // namespace
}  // namespace cards_test

namespace cards_test {
namespace {

// The stock's hint glows around the stock of the layout in use while it is on, and not at all after.
TEST(TableView, StockHintGlowsOnlyWhileOn) {
    CardsTable t;
    Piles p;
    p.stock = {"KD", "QD"};
    p.restColumn = 6;
    t.Lay(p);
    const std::string piles = "SolitaireTable/TableCanvas/Piles/";
    engine::Image* glow = t.h().FindComponent<engine::Image>(piles + "PortraitRight/StockHint");
    engine::GameObject* otherGlow = t.h().Find(piles + "LandscapeLeft/StockHint");
    ASSERT_TRUE(glow && otherGlow);
    EXPECT_FALSE(otherGlow->activeSelf());
    EXPECT_EQ(glow->transform().position().xy(), t.Card("QD")->transform().position().xy());
    float brightest = 0;
    t.Stock().EnableHintAnimation();
    for (int i = 0; i < 60; ++i) {
        t.h().Frame();
        brightest = std::max(brightest, glow->color().a);
    }
    EXPECT_GT(brightest, 0.9f);
    t.Stock().DisableHintAnimation();
    t.h().Frame(3);
    EXPECT_EQ(glow->color().a, 0);
}

}  // namespace
}  // namespace cards_test
