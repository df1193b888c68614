// The shared layout routines, the next-card position, the shuffle and the deal order.

#include "solitaire/cards/deal_order.h"
#include "solitaire/cards/helper.h"
#include "tests/solitaire/cards/cards_table.h"

namespace cards_test {
namespace {

// Prepares loose cards without entering them in a pile. They are the table's own pooled cards, so
// taking a name again returns the same object, turned to the newly named face.
CardList Take(CardsTable& t, const std::vector<std::string>& names) {
    CardList out;
    for (const auto& n : names) {
        CardBehaviour* c = t.Card(n);
        c->gameObject().SetActive(true);
        c->UnlockCard(n[0] != '#');
        out.emplace_back(c);
    }
    return out;
}

// A card stands max(0, i - (count - fanned)) steps out. With 10 cards and 3 fanned, cards 0 to 7
// share the anchor, card 8 is one step out and card 9 two, which is 1.0 to the right.
TEST(PileLayout, SortCardsFansOnlyTheLastCards) {
    CardsTable t;
    engine::GameObject* anchor = t.Stock().TransformCardsShower.Get();
    const Vec3 a = anchor->transform().position();
    struct Case {
        int count, fanned;
        std::vector<float> steps;  // per card: steps out from the anchor
    } cases[] = {
        {2, 3, {0, 1}},
        {10, 3, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        {4, 0, {0, 0, 0, 0}},
        {1, 3, {0}},
    };
    const std::vector<std::string> names = {"AH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "10H"};
    for (const Case& c : cases) {
        CardList cards = Take(t, std::vector<std::string>(names.begin(), names.begin() + c.count));
        Helper::SortCards(cards, anchor, c.fanned, E::Direction::Right, -0.5f, false);  // |distance| counts
        for (int i = 0; i < c.count; ++i) {
            const Vec3 want = a + Vec3{0.5f * c.steps[static_cast<size_t>(i)], 0, 0};
            EXPECT_EQ(cards[static_cast<size_t>(i)]->targetPositionCards, want) << c.count << " card " << i;
            // Read with no frame in between, so this call has to move the cards at once and not
            // only set their targets.
            EXPECT_EQ(cards[static_cast<size_t>(i)]->transform().position(), want);
            EXPECT_EQ(cards[static_cast<size_t>(i)]->gameObject().parent(), anchor);
            EXPECT_EQ(cards[static_cast<size_t>(i)]->transform().localScale(), (Vec3{1, 1, 1}));
        }
    }
}

// A face-down card leaves 0.3 below it and a face-up one 0.7. 4H lies under three face-down cards
// at -0.9, and 5S follows the face-up 4H at -0.9 - 0.7 = -1.6.
TEST(PileLayout, ColumnGapDependsOnTheCardAbove) {
    CardsTable t;
    engine::GameObject* anchor = t.Columns().TransformCards_2.Get();
    const Vec3 a = anchor->transform().position();
    CardList cards = Take(t, {"#AC", "#2C", "#3C", "4H", "5S"});
    Helper::SortUnlockedCards(cards, anchor, E::Direction::Down, -0.7f, 0.3f, false);
    const float want[] = {0, -0.3f, -0.6f, -0.9f, -1.6f};
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_NEAR(cards[i]->targetPositionCards.y - a.y, want[i], 1e-5f) << i;
}

TEST(PileLayout, NextCardPosition) {
    CardsTable t;
    // An empty pile has no last card to measure from, so the caller gets no value and must supply
    // a place itself.
    EXPECT_FALSE(Helper::GetPositionInTheHolderCards({}, E::Direction::Down).has_value());
    CardList down = Take(t, {"#9D"});
    down[0]->targetPositionCards = {1, 2, 0};
    EXPECT_EQ(*Helper::GetPositionInTheHolderCards(down, E::Direction::Down), (Vec3{1, 1.7f, 0}));
    // The sign of the gap counts here, unlike in SortCards: going up by -0.3 from y = 2 ends at
    // 1.7.
    EXPECT_EQ(*Helper::GetPositionInTheHolderCards(down, E::Direction::Up, 0.7f, -0.3f), (Vec3{1, 1.7f, 0}));
    // This is the same card object as in `down`, now face up, so the face-down checks have to come
    // before this line.
    CardList up = Take(t, {"9D"});
    up[0]->targetPositionCards = {1, 2, 0};
    EXPECT_EQ(*Helper::GetPositionInTheHolderCards(up, E::Direction::Down), (Vec3{1, 1.3f, 0}));
    EXPECT_EQ(*Helper::GetPositionInTheHolderCards(up, E::Direction::None), (Vec3{1, 2, 0}));
    EXPECT_EQ(*Helper::GetPositionInTheHolderCards(up, E::Direction::Left, 0.5f), (Vec3{0.5f, 2, 0}));
}

TEST(PileLayout, ShuffleIsTheDealOrder) {
    CardsTable t;
    EXPECT_TRUE(Helper::SortRandom(t.e(), {}).empty());
    CardList one = Take(t, {"QS"});
    EXPECT_EQ(Helper::SortRandom(t.e(), one), one);
    // The game's shuffle of the pool (canonical order) and the solver's pure shuffle agree.
    CardList deck = PoolSystem::Instance(t.e())->ItemProperties;
    const CardList before = deck;
    // Seeded right before the shuffle, since a draw in between would shift the sequence away from
    // the fresh generator below.
    t.e().random().Seed(42);
    const CardList shuffled = Helper::SortRandom(t.e(), deck);
    EXPECT_EQ(deck, before);
    engine::Random rng(42);
    const std::array<int, 52> order = ShuffledDeckOrder(rng);
    for (size_t k = 0; k < 52; ++k)
        EXPECT_EQ(CardIndex(shuffled[k]->GetDataCard()->GetCardType(),
                            shuffled[k]->GetDataCard()->GetEnumCardValue()),
                  order[k]);
    // Sorted, the order must read 0 to 51, which shows that no card is lost or repeated.
    std::array<int, 52> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 52; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
}

// The score stays within 0 and 99999: 5 - 10 stops at 0, and 99998 + 10 stops at 99999.
TEST(PileLayout, ScoreIsClamped) {
    CardsTable t;
    struct Case {
        int before, delta, after;
    } cases[] = {{5, -10, 0}, {0, 5, 5}, {99998, 10, 99999}, {40, -10, 30}, {0, -5, 0}};
    for (const Case& c : cases) {
        t.Score() = c.before;
        Helper::UpdateScore(t.e(), c.delta);
        EXPECT_EQ(t.Score(), c.after);
    }
}

}  // namespace
}  // namespace cards_test
