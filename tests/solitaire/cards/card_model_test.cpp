// The card model: colour and rank comparisons, turning a card over, re-skinning, the deck data.

#include "solitaire/cards/data_system.h"
#include "solitaire/flow/game_play.h"
#include "tests/solitaire/cards/cards_table.h"

namespace cards_test {
namespace {

// Checks the card model from the bottom up: rank and colour comparisons on bare CardProperties,
// then the two decks served by DataSystem, then changes to the skin, picture and side of cards on
// a CardsTable. Data builds the least a comparison needs, a type and a rank with no sprite. The
// later tests take their data from DataSystem and look cards up in a deck by the index ParseCard
// returns.
CardDataPtr Data(E::CardType t, int rank) {
    auto d = std::make_shared<CardDataProperties>();
    d->cardType = t;
    d->cardValue = static_cast<E::CardVariables>(rank);
    return d;
}

TEST(CardModel, ColourAndRankComparisons) {
    using T = E::CardType;
    struct Case {
        T a;
        int ra;
        T b;
        int rb;
        // Smaller and bigger mean exactly one rank apart, whatever the colour: 5 is smaller than 6
        // but not than 9. Ranks do not wrap, so a King and an Ace are neither. Type None matches
        // no colour, not even another None, though its rank still compares.
        bool sameColour, smaller, bigger;
    } cases[] = {
        {T::Heart, 5, T::Diamond, 9, true, false, false}, {T::Club, 5, T::Spade, 6, true, true, false},
        {T::Heart, 12, T::Spade, 13, false, true, false}, {T::Spade, 13, T::Heart, 12, false, false, true},
        {T::Club, 1, T::Heart, 2, false, true, false},    {T::Heart, 2, T::Heart, 1, true, false, true},
        {T::None, 4, T::None, 5, false, true, false},     {T::Heart, 4, T::None, 3, false, false, true},
        {T::Club, 13, T::Club, 1, true, false, false},    {T::Diamond, 1, T::Diamond, 13, true, false, false},
    };
    for (const Case& c : cases) {
        CardProperties p;
        p.InitCard(Data(c.a, c.ra), E::CardBoard::CardUse);
        const CardDataPtr other = Data(c.b, c.rb);
        EXPECT_EQ(p.IsSameColorCard(other.get()), c.sameColour) << c.ra << " vs " << c.rb;
        EXPECT_EQ(p.IsSmallerThan(other.get()), c.smaller) << c.ra << " vs " << c.rb;
        EXPECT_EQ(p.IsBiggerThan(other.get()), c.bigger) << c.ra << " vs " << c.rb;
    }
    // No card is one below an Ace or one above a King.
    for (int r = 1; r <= 13; ++r) {
        // A fresh card for each rank, tried against both ends of the range.
        CardProperties p;
        p.InitCard(Data(T::Club, r), E::CardBoard::CardUse);
        EXPECT_FALSE(p.IsSmallerThan(Data(T::Heart, 1).get()));
        EXPECT_FALSE(p.IsBiggerThan(Data(T::Heart, 13).get()));
    }
}

TEST(CardModel, DeckDataByThemeId) {
    CardsTable t;
    const DataSystem* data = DataSystem::Instance(t.e());
    // Asserted, not merely expected, because the loop below dereferences both decks.
    ASSERT_NE(data->GetCardsData(0), nullptr);
    ASSERT_NE(data->GetCardsData(1), nullptr);
    EXPECT_EQ(data->GetCardsData(2), nullptr);
    EXPECT_EQ(data->GetDefaultCard(7), nullptr);
    for (int theme = 0; theme < 2; ++theme) {
        const auto& deck = *data->GetCardsData(theme);
        ASSERT_EQ(deck.size(), 52u);
        for (int i = 0; i < 52; ++i) {
            // A card's place in the deck equals its CardIndex, so a deck can be indexed directly
            // instead of searched.
            EXPECT_EQ(CardIndex(deck[i]->GetCardType(), deck[i]->GetEnumCardValue()), i);
            EXPECT_TRUE(deck[i]->GetCardSprite());
        }
        EXPECT_TRUE(data->GetDefaultCard(theme));
    }
    EXPECT_NE(data->GetDefaultCard(0), data->GetDefaultCard(1));
    // One pooled card for each card of a deck, not one per theme: changing the theme re-skins the
    // same 52.
    EXPECT_EQ(PoolSystem::Instance(t.e())->ItemProperties.size(), 52u);
}

TEST(CardModel, ReskinKeepsPlaceAndSide) {
    CardsTable t;
    Piles p;
    p.columns[0] = {"#9C", "5H"};
    p.restColumn = 6;
    t.Lay(p);
    const DataSystem* data = DataSystem::Instance(t.e());
    const auto& candy = *data->GetCardsData(1);
    CardBehaviour* up = t.Card("5H");
    CardBehaviour* down = t.Card("9C");
    const Vec3 upPos = up->transform().position();
    up->UpdateStyle(candy[static_cast<size_t>(ParseCard("5H"))]);
    // The face-down card takes the new data as well, but goes on showing a back, as checked below.
    down->UpdateStyle(candy[static_cast<size_t>(ParseCard("9C"))]);
    EXPECT_TRUE(up->IsUnlocked());
    EXPECT_FALSE(down->IsUnlocked());
    EXPECT_EQ(up->cardUI.UICards->sprite(), candy[static_cast<size_t>(ParseCard("5H"))]->GetCardSprite());
    EXPECT_EQ(up->cardUI.UICardsParrent->sprite(), up->cardUI.UICards->sprite());
    // Without a game controller the back is the Default theme's.
    EXPECT_EQ(down->cardUI.UICards->sprite(), data->GetDefaultCard(0));
    // A new style replaces the card's data only; its board role, position and side stay as they
    // were.
    EXPECT_EQ(up->GetProperties()->cardOnBoard, E::CardBoard::CardUse);
    EXPECT_EQ(up->transform().position(), upPos);
    EXPECT_FALSE(up->IsDrag);
}

TEST(CardModel, MissingSpriteKeepsThePicture) {
    CardsTable t;
    CardBehaviour* c = t.Card("7D");
    // Turned face up first, so the picture compared is the card's own face and not the back.
    c->UnlockCard(true);
    const engine::SpritePtr before = c->cardUI.UICards->sprite();
    // A null sprite is ignored, so the card keeps its last picture instead of going blank.
    c->cardUI.UpdateImageCard(nullptr);
    EXPECT_EQ(c->cardUI.UICards->sprite(), before);
    // Init clears the drag flag and sets the side.
    c->IsDrag = true;
    // The card gets its own data again, so only the role, the side and the drag flag can change.
    c->Init(c->GetDataCard(), E::CardBoard::CardHint, true);
    EXPECT_FALSE(c->IsDrag);
    EXPECT_TRUE(c->IsUnlocked());
    EXPECT_EQ(c->GetProperties()->cardOnBoard, E::CardBoard::CardHint);
}

}  // namespace
}  // namespace cards_test
