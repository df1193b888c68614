// Where the screens meet the table: turning the screen while a card is held, a theme without deck
// data, and the lose panel keeping the HUD and the blur out of play.

#include <gtest/gtest.h>

#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/data_system.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/table_invariants.h"
#include "solitaire/screens/mutil_resolution.h"
#include "solitaire_screens_fixture.h"

namespace solitaire_screens_test {
namespace {

using namespace Games::solitaire;

engine::Vec2 Screen(engine::Harness& h, engine::Vec3 world) {
    auto* cam = h.FindComponent<engine::Camera>("SolitaireTable");
    return cam->WorldToScreen({world.x, world.y});
}

// A layout switch in the middle of a drag would re-lay the held card and its run into their column
// while the finger still holds them; the table turns once the finger lets go.
TEST_F(SolitaireScreens, TurningTheScreenWhileACardIsHeldKeepsItInTheHand) {
    ASSERT_TRUE(ChooseMode());
    auto* columns = PlayingCardsManager::Instance(e());
    CardBehaviour* card = nullptr;
    for (int k = 0; k < 7 && !card; ++k) card = columns->GetLastCard(static_cast<Enums::CardPlayingEnums>(k));
    ASSERT_NE(card, nullptr);
    const engine::Vec3 p = card->transform().position();
    const engine::Vec2 from = Screen(h, {p.x, p.y + 0.6f, 0});
    e().input().PointerDown(from);
    h.Frame();
    const engine::Vec2 held{from.x + 40, from.y + 300};
    e().input().PointerMove({from.x + 12, from.y + 12});
    h.Frame();
    e().input().PointerMove(held);
    h.Frame();
    const engine::Vec3 inHand = card->transform().position();

    e().input().Resize(960, 540);
    h.Frame(5);
    EXPECT_TRUE(MutilResolution::Instance(e())->IsPortrait) << "no switch while the card is held";
    const engine::Vec3 still = card->transform().position();
    EXPECT_FLOAT_EQ(still.x, inHand.x);
    EXPECT_FLOAT_EQ(still.y, inHand.y);

    e().input().PointerUp(held);
    h.RunSeconds(0.5);
    EXPECT_FALSE(MutilResolution::Instance(e())->IsPortrait) << "the table turned after the release";
    EXPECT_EQ(ActiveLayout().find("Landscape") != std::string::npos, true);
    EXPECT_EQ(TableInvariants::Check(e()), std::vector<std::string>{});
}

// Turning the screen during the deal and while a card flies re-lays the table with every card in one
// pile; the deal goes on to its 28 cards.
TEST_F(SolitaireScreens, TurningTheScreenMidDealAndMidFlightLosesNoCard) {
    ASSERT_TRUE(h.Tap(paths::kEasyButton));
    h.RunSeconds(1.2);  // the deal has begun
    ASSERT_FALSE(Manager()->IsGameReady());
    e().input().Resize(1280, 720);
    h.Frame(2);
    e().input().Resize(540, 960);
    ASSERT_TRUE(h.RunUntil([this] { return Manager()->IsGameReady(); }, 5));
    h.RunSeconds(0.5);
    EXPECT_EQ(TableInvariants::Check(e()), std::vector<std::string>{});
    int dealt = 0;
    auto* columns = PlayingCardsManager::Instance(e());
    for (int k = 0; k < 7; ++k)
        dealt += static_cast<int>(columns->Column(static_cast<Enums::CardPlayingEnums>(k))->size());
    EXPECT_EQ(dealt, 28);

    // A stock tap starts a flight; the turn comes in the flight's first frame.
    ASSERT_TRUE(h.Tap(paths::kStockButton));
    e().input().Resize(1280, 720);
    h.RunSeconds(0.5);
    EXPECT_EQ(TableInvariants::Check(e()), std::vector<std::string>{});
    EXPECT_NE(ActiveLayout().find("Landscape"), std::string::npos);
}

// A theme with no deck data changes nothing and breaks nothing.
TEST_F(SolitaireScreens, ThemeWithoutDeckDataChangesNothing) {
    ASSERT_TRUE(ChooseMode());
    auto* data = DataSystem::Instance(e());
    ASSERT_NE(data, nullptr);
    std::erase_if(data->cardStyle, [](const CardStyle& s) { return s.Id == 1; });
    std::vector<engine::SpritePtr> before;
    for (auto& c : Play()->cardGet) before.push_back(c->cardUI.UICards->sprite());
    Play()->ChangeStyleCards(Enums::Themes::Candy);
    h.RunSeconds(0.5);
    EXPECT_EQ(Play()->GameThemes, Enums::Themes::Default);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Play()->cardGet[i]->cardUI.UICards->sprite(), before[i]);
    EXPECT_EQ(TableInvariants::Check(e()), std::vector<std::string>{});
}

// On the lose panel the faded HUD takes no touch, and a dialog closed over the panel leaves the blur
// behind it on.
TEST_F(SolitaireScreens, LosePanelKeepsTheHudAndTheBlurOutOfPlay) {
    ASSERT_TRUE(ChooseMode());
    const std::string hint = Command(paths::kHintButton);
    ASSERT_TRUE(Tappable(hint));
    Hud()->EnableLose();
    h.RunSeconds(0.5);
    EXPECT_TRUE(h.Find(ActiveLayout())->activeInHierarchy()) << "the HUD object stays, only faded";
    EXPECT_FALSE(Tappable(hint));
    EXPECT_FALSE(Tappable(Command(paths::kUndoButton)));
    EXPECT_TRUE(Play()->IsBlurOn());

    Dialogs()->ShowDialogOptions();
    h.RunSeconds(0.5);
    TapAndSettle(DialogContent(paths::kDialogOptions) + "/CloseButton");
    EXPECT_FALSE(Dialogs()->IsHaveDialogUsing());
    EXPECT_TRUE(Play()->IsBlurOn()) << "the panel still covers the finished table";
}

// The win panel's restart waits four seconds.
TEST_F(SolitaireScreens, ResultPanelRestartsOnlyAfterFourSeconds) {
    ASSERT_TRUE(ChooseMode());
    const std::string layout = ActiveLayout();
    Hud()->EnableWin();
    h.Frame();
    EXPECT_FALSE(h.Find(layout)->activeInHierarchy()) << "the HUD goes at once after a win";
    const int loads = e().scenes().LoadCount();
    h.RunSeconds(3.9);
    ASSERT_TRUE(h.Tap(paths::kNewGameButton));
    h.Frame();
    EXPECT_EQ(e().scenes().LoadCount(), loads);
    h.RunSeconds(0.2);
    ASSERT_TRUE(h.Tap(paths::kNewGameButton));
    h.Frame();
    EXPECT_EQ(e().scenes().LoadCount(), loads + 1);
}

}  // namespace
}  // namespace solitaire_screens_test
