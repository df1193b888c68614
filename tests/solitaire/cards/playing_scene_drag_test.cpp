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

// The card is held where the finger went down: it neither lags by the drag threshold nor jumps when
// the press turns into a drag, whatever the direction of the first move.
TEST_F(PlayingSceneDrag, TheCardStaysUnderThePressPointThroughoutTheDrag) {
    ASSERT_TRUE(ChooseMode());
    h.RunSeconds(0.5);
    auto* columns = PlayingCardsManager::Instance(e());
    auto* cam = h.FindComponent<engine::Camera>("SolitaireTable");
    engine::Input& in = e().input();
    const engine::Vec2 steps[] = {{0, 12}, {-11, 0}, {7, -9}};
    for (const engine::Vec2 step : steps) {
        CardBehaviour* card = columns->ArrayOfCards_G.back().Get();
        ASSERT_TRUE(card && card->IsUnlocked());
        const engine::Vec3 start = card->transform().position();
        const engine::Vec2 from = cam->WorldToScreen((start + engine::Vec3{0.3f, 0.6f, 0}).xy());
        const engine::Vec2 grip = start.xy() - cam->ScreenToWorld(from);
        in.PointerDown(from);
        h.Frame();
        for (int i = 1; i <= 5; ++i) {
            const engine::Vec2 finger = from + step * static_cast<float>(i);
            in.PointerMove(finger);
            h.Frame();
            const engine::Vec2 held = card->transform().position().xy() - cam->ScreenToWorld(finger);
            EXPECT_NEAR(held.x, grip.x, 1e-4f) << "move " << i;
            EXPECT_NEAR(held.y, grip.y, 1e-4f) << "move " << i;
        }
        in.PointerUp(from + step * 5.f);
        h.RunSeconds(0.5);  // not a legal drop: the card flies back
        EXPECT_NEAR(card->transform().position().x, start.x, 1e-4f);
        EXPECT_NEAR(card->transform().position().y, start.y, 1e-4f);
    }
}

}  // namespace
}  // namespace cards_test
