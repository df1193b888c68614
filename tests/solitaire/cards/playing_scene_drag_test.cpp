// Card drags in the real playing scene, where a turn of the screen switches the layout (and re-lays
// every pile) while the card is still in the player's hand.

#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/table_invariants.h"
#include "solitaire/screens/mutil_resolution.h"
#include "tests/solitaire/screens/solitaire_screens_fixture.h"

namespace cards_test {
namespace {

using namespace Games::solitaire;

struct PlayingSceneDrag : solitaire_screens_test::SolitaireScreens {};

TEST_F(PlayingSceneDrag, LayoutSwitchDuringADragKeepsTheCardInHandAndThenInItsColumn) {
    ASSERT_TRUE(ChooseMode());
    h.RunSeconds(0.5);
    auto* columns = PlayingCardsManager::Instance(e());
    CardBehaviour* card = columns->ArrayOfCards_D.back().Get();  // a face-up top card
    ASSERT_TRUE(card && card->IsUnlocked());
    auto* cam = h.FindComponent<engine::Camera>("SolitaireTable");
    engine::Input& in = e().input();
    const engine::Vec2 from =
        cam->WorldToScreen((card->transform().position() + engine::Vec3{0, 0.85f, 0}).xy());
    in.PointerDown(from);
    h.Frame();
    for (int i = 1; i <= 4; ++i) {
        in.PointerMove(from + engine::Vec2{0, 15.f * static_cast<float>(i)});
        h.Frame();
    }
    ASSERT_EQ(HelperCardsManager::Instance(e())->draggedCard, card);
    e().SetScreenSize(960, 540);
    h.RunSeconds(0.2);  // the watcher switches the layout; the re-lay follows a frame later
    EXPECT_EQ(HelperCardsManager::Instance(e())->draggedCard, card);
    EXPECT_EQ(card->gameObject().parent(), HelperCardsManager::Instance(e())->GetTheTransformOfHolder())
        << "the re-lay leaves the card in the hand";
    in.PointerMove(engine::Vec2{480, 500});
    h.Frame();
    in.PointerUp(engine::Vec2{480, 500});
    h.RunSeconds(0.5);
    EXPECT_EQ(columns->ReturnEnumHolder(card), Enums::CardPlayingEnums::holderFour);
    EXPECT_EQ(card->gameObject().parent(), columns->TransformCards_4.Get());
    EXPECT_EQ(card->transform().position(), card->targetPositionCards);
    const auto problems = TableInvariants::Check(e());
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

}  // namespace
}  // namespace cards_test
