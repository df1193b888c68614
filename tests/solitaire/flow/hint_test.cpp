// Hints: the tableau and waste searches on their positions, the gliding card, and the stock animation.

#include "tests/solitaire/flow/flow_fixture.h"

namespace flow_test {
namespace {

struct HintTest : FlowScene {
    HintCardsManager& Hint() { return *HintCardsManager::Instance(e()); }
    bool StockAnimates() {
        for (auto& a : Stock().AnimationHint)
            if (a && a->GetBool(HidenCardsManager::kActiveAnimationParameter)) return true;
        return false;
    }
};

struct HintCase {
    const char* name;
    bool hard;
    Position position;
    std::vector<std::string> hint;  // the hint's cards; empty: none
    bool glide;                     // the card image glides (else the stock animates, or nothing)
    bool stock;                     // the stock animates
};

TEST_F(HintTest, SearchesFindTheMoveThePositionOffers) {
    const std::vector<HintCase> cases = {
        {"an ace on a column is hinted in place",
         false,
         {.columns = {{{"#3C", "9S"}, {"#4C", "AD"}, {}, {}, {}, {}, {}}},
          .restColumn = 6,
          .restTopFaceUp = false},
         {"AD"},
         true,
         false},
        {"a red queen onto a black king",
         false,
         {.columns = {{{"#3C", "QH"}, {"KS"}, {}, {}, {}, {}, {}}}, .restColumn = 6, .restTopFaceUp = false},
         {"QH", "KS"},
         true,
         false},
        {"but not when the queen already lies on a face-up king",
         false,
         {.columns = {{{"#3C", "KC", "QH"}, {"KS"}, {}, {}, {}, {}, {}}},
          .restColumn = 6,
          .restTopFaceUp = false},
         {},
         false,
         false},
        {"no king is hinted to an empty column",
         false,
         {.columns = {{{"#3C", "KC"}, {}, {}, {}, {}, {}, {}}}, .restColumn = 6, .restTopFaceUp = false},
         {},
         false,
         false},
        {"a waste top onto a foundation",
         false,
         {.foundations = {{{"AS", "2S"}, {}, {}, {}}},
          .waste = {"9H", "3S"},
          .restColumn = 6,
          .restTopFaceUp = false},
         {"3S", "2S"},
         true,
         false},
        {"hard mode, 7 in the waste, only the third from the bottom plays: the stock animates",
         true,
         {.columns = {{{"#2D", "8S"}, {}, {}, {}, {}, {}, {}}},
          .stock = {"5C"},
          .waste = {"QC", "JC", "7H", "10C", "9C", "4C", "3C"},
          .restColumn = 6,
          .restTopFaceUp = false},
         {"7H", "8S"},
         false,
         true},
        {"nothing but a stock: the stock animates",
         false,
         {.columns = {{{"#2D", "8S"}, {}, {}, {}, {}, {}, {}}},
          .stock = {"5C"},
          .restColumn = 6,
          .restTopFaceUp = false},
         {},
         false,
         true},
        {"a face-down top card is no hint",
         false,
         {.columns = {{{"#3C", "#10H"}, {"JS"}, {}, {}, {}, {}, {}}},
          .restColumn = 6,
          .restTopFaceUp = false},
         {},
         false,
         false},
    };
    ASSERT_TRUE(StartPlaying());
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        Manager()->ModeGame = c.hard ? E::ModeGame::Hard : E::ModeGame::Easy;
        Lay(c.position);
        Play()->DisableHintGame();
        Play()->ShowHintGame();
        EXPECT_EQ(Names(Play()->hintCards), c.hint);
        EXPECT_EQ(Hint().IsShowing(), c.glide);
        EXPECT_EQ(StockAnimates(), c.stock);
        EXPECT_EQ(Play()->IsShowHint, c.glide || c.stock) << "a request that shows nothing can be repeated";
        Play()->DisableHintGame();
        EXPECT_FALSE(Hint().IsShowing());
        EXPECT_FALSE(StockAnimates());
    }
}

// The image glides 1.0 s (in-out cubic) from the card to its target fading to half, vanishes 0.4 s and starts
// over; a second request meanwhile changes nothing; a tap on a card ends it.
TEST_F(HintTest, TheGlideRepeatsUntilThePlayerActs) {
    ASSERT_TRUE(StartPlaying());
    Lay({.columns = {{{"#3C", "QH"}, {"KS"}, {}, {}, {}, {}, {}}}, .restColumn = 6, .restTopFaceUp = false});
    const engine::Vec3 from = Card("QH")->transform().position();
    const engine::Vec3 to = Card("KS")->transform().position();
    TouchEventSystem::Instance(e())->TouchHintGame();
    engine::Image& image = *Hint().Cards;
    engine::GameObject& holder = *Hint().HolderHintCards;
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(image.gameObject().transform().position(), from);
    EXPECT_EQ(image.sprite(), Card("QH")->GetDataCard()->GetCardSprite());
    // A glide, not a jump: slow out of the card, half way at half time, slow into the target.
    const auto travelled = [&] {
        return (image.gameObject().transform().position().y - from.y) / (to.y - from.y);
    };
    h.Frame(12);
    EXPECT_LT(travelled(), 0.1f) << "after 0.2 s";
    h.Frame(18);
    EXPECT_NEAR(travelled(), 0.5f, 1e-3) << "after 0.5 s";
    h.Frame(18);
    EXPECT_GT(travelled(), 0.9f) << "after 0.8 s";
    h.Frame(12);
    EXPECT_NEAR(image.gameObject().transform().position().y, to.y, 1e-4);
    EXPECT_NEAR(image.color().a, 0.5f, 1e-4);
    Play()->ShowHintGame();  // ignored while the hint shows
    h.Frame();
    EXPECT_FALSE(holder.activeSelf()) << "the pause between glides";
    h.Frame(23);
    EXPECT_FALSE(holder.activeSelf());
    h.Frame();  // 0.4 s later
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(image.gameObject().transform().position(), from) << "the next glide";
    EXPECT_EQ(image.color().a, 1.0f);
    TapCard("KS");  // any tap on a card ends the hint
    EXPECT_FALSE(Hint().IsShowing());
    EXPECT_FALSE(holder.activeSelf());
    EXPECT_FALSE(Play()->IsShowHint);
}

}  // namespace
}  // namespace flow_test
