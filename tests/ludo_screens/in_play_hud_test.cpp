// Around the board during a match: whose turn it is, the invitation to roll and the empty seats.

#include "engine/tween.h"
#include "ludo/board/dice.h"
#include "ludo/screens/turn_indicator.h"
#include "tests/ludo_screens/ludo_scene_fixture.h"

using namespace ludo_test;
using namespace Games::Ludo;

namespace {

// The indicator is not inside the region but beside it, under the same parent: slot 3 leads to
// "Region3Hud". Slots count from 1, and a missing object would be a null dereference here.
TurnIndicator& Turn(engine::Engine& e, int slot) {
    TurnIndicator* t = SlotOf(e, slot)
                           .gameObject()
                           .parent()
                           ->Find("Region" + std::to_string(slot) + "Hud")
                           ->GetComponent<TurnIndicator>();
    return *t;
}

// Plays with the local popup's untouched set-up, which seats two players in slots 1 and 3. The
// interstitial is closed so that it does not cover the dice.
void StartLocalTwo(LudoScene& t) {
    t.TapAndSettle(kWelcome + "ClassicButton");
    t.TapAndSettle(kModes + "LocalButton");
    t.TapAndSettle(kLocal + "PlayButton");
    CloseInterstitial(t);
}

TEST_F(LudoScene, TheCurrentPlayersDieGrowsAndInvitesATapWhileEmptySeatsShowNoName) {
    StartLocalTwo(*this);
    // The die holder grows over a short time, and the exact scale is compared below, so the
    // animation has to be finished first.
    h.RunSeconds(0.3);
    EXPECT_EQ(Turn(h.engine(), 1).look(), TurnIndicator::Look::Current);
    EXPECT_EQ(Turn(h.engine(), 3).look(), TurnIndicator::Look::Waiting);
    for (int empty : {2, 4}) {
        SCOPED_TRACE(empty);
        EXPECT_EQ(Turn(h.engine(), empty).look(), TurnIndicator::Look::Empty);
        EXPECT_FALSE(Turn(h.engine(), empty).name->enabled()) << "no leftover label on a seat nobody plays";
        EXPECT_FALSE(Turn(h.engine(), empty).holder->GetComponent<engine::Image>()->enabled())
            << "no die holder";
    }
    EXPECT_FLOAT_EQ(Turn(h.engine(), 1).holder->transform().localScale().x, TurnIndicator::kCurrentScale);
    EXPECT_FLOAT_EQ(Turn(h.engine(), 3).holder->transform().localScale().x, 1.f);
    EXPECT_TRUE(Turn(h.engine(), 1).nameBack->enabled());
    EXPECT_FLOAT_EQ(Turn(h.engine(), 1).name->color().a, 1.f);
    EXPECT_FLOAT_EQ(Turn(h.engine(), 3).name->color().a, TurnIndicator::kDimmedAlpha);
    // While the invitation stands, the die shows its ready face in place of a number.
    EXPECT_TRUE(Turn(h.engine(), 1).InvitesRoll());
    EXPECT_EQ(Slot(1).dice->diceImage->sprite(), Turn(h.engine(), 1).readyFace)
        << "not the last roll's value";

    // The roll ends the invitation; its result stays on the die.
    Slot(1).dice->isTesting = true;
    Slot(1).dice->testingNumber = 3;
    ASSERT_TRUE(h.Tap(Slot(1).dice->gameObject()));
    EXPECT_FALSE(Turn(h.engine(), 1).InvitesRoll());
    // Nothing can move with a three: the turn passes to the other player.
    ASSERT_TRUE(h.RunUntil([this] { return Turn(h.engine(), 3).look() == TurnIndicator::Look::Current; }, 5));
    // Both holders need time again: slot 3 grows and slot 1 shrinks back to exactly 1.
    h.RunSeconds(0.3);
    EXPECT_EQ(Turn(h.engine(), 1).look(), TurnIndicator::Look::Waiting);
    EXPECT_TRUE(Turn(h.engine(), 3).InvitesRoll());
    EXPECT_FLOAT_EQ(Turn(h.engine(), 1).holder->transform().localScale().x, 1.f);
}

// Two players leave slots 2 and 4 empty, so the exit tile must be enabled for k = 1 and 3 and
// disabled for 2 and 4.
TEST_F(LudoScene, OnAReverseBoardOnlyThePlayedYardsShowTheirFinishPad) {
    TapAndSettle(kWelcome + "ReverseButton");
    TapAndSettle(kModes + "LocalButton");
    TapAndSettle(kLocal + "PlayButton");
    CloseInterstitial(*this);
    h.Frame();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Slot(k).exitTile->enabled(), k == 1 || k == 3) << k;
}

TEST_F(LudoScene, AComputersTurnIsShownButDoesNotInviteATap) {
    StartVsMatch(*this, 2, 0);
    for (auto& r : {1, 3}) Slot(r).dice->isTesting = true;
    // A two moves nothing out of the yard, so the person's tap hands the turn straight to the
    // computer in slot 3.
    Slot(1).dice->testingNumber = 2;
    ASSERT_TRUE(h.Tap(Slot(1).dice->gameObject()));
    ASSERT_TRUE(h.RunUntil([this] { return Turn(h.engine(), 3).look() == TurnIndicator::Look::Current; }, 5));
    h.Frame();
    EXPECT_FALSE(Turn(h.engine(), 3).InvitesRoll());
    // Checks the visible cue as well as the flag, since either could be wrong alone.
    EXPECT_FALSE(Turn(h.engine(), 3).rollCue->alpha() > 0);
}

TEST(InPlayLayoutTest, ASquareWindowStandsTheDiceBesideTheBoardAndGivesItTheRoom) {
    struct Case {
        int w, h;
        bool columns;
    };
    float portraitShare = 0;
    for (Case c : {Case{540, 960, false}, Case{800, 800, true}}) {
        engine::Harness h{{.width = c.w, .height = c.h, .setup = app::RegisterScenes}};
        ASSERT_TRUE(h.LoadScene("Ludo 1"));
        h.Frame();
        engine::GameObject* area = h.Find(kInPlay + "BoardArea");
        engine::GameObject* holder = h.Find(kInPlay + "BoardArea/Board/Region1Hud/DiceHolder");
        ASSERT_TRUE(area && holder);
        // Beside the board's left edge in columns, below it in rows.
        const engine::Vec2 at = holder->transform().anchoredPosition();
        // The board is 1020 wide around its centre, so its edges lie at -510. A holder at (-600,
        // -300) would stand beside it, one at (-300, -600) below it; the latter must give false,
        // matching the portrait case.
        EXPECT_EQ(at.x < -510 && at.y > -510, c.columns) << c.w << "x" << c.h;
        const auto* canvas = h.Find("ViewInPlay/UICanvas")->GetComponent<engine::Canvas>();
        // The share of the width the scaled board takes, measured in canvas units and not in
        // window pixels. At scale 1 on a canvas 1080 wide it would be about 0.94.
        const float share = 1020 * area->transform().localScale().x / canvas->Size().x;
        if (!c.columns) portraitShare = share;
        if (c.columns) {
            EXPECT_GT(share, 0.6f) << "the board takes most of a square window's width";
        }
    }
    EXPECT_GT(portraitShare, 0.9f);
}

}  // namespace
