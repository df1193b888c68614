/*
 * Boots a headless engine with the real solitaire scene and lets a test put chosen cards into
 * chosen piles, then act on them through screen points as a player would. Card names tie it
 * together: ParseCard turns a name into a deck index, Card finds the pooled card with that index,
 * and Names turns a pile back into text for comparison. Lay fills the managers' own lists directly
 * and then has them arrange the cards, so a test calls it before it taps, drags or draws. Settle
 * runs the frames that moving cards need before their final places are checked.
 */
#pragma once
// A playing table laid out card by card for the card and pile tests: the real table (anchors, drag
// layer, camera, card template) with the game manager and the undo history, no deal. Cards are named
// like "QH" or "10S"; a leading '#' lays the card face down.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/solitaire_flow.h"
#include "app/solitaire_table.h"
#include "engine/headless/harness.h"
#include "engine/ui.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/cards/table_invariants.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/undo_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/pool_system.h"

namespace cards_test {

using namespace Games::solitaire;
using engine::Vec2;
using engine::Vec3;
using E = Enums;

inline constexpr const char* kScene = "CardsTable";

// The last name in a list is the card on top. Name a card at most once: Lay does not look for
// repeats and would put the same card object into both piles. A default Piles names nothing, which
// sends all 52 cards to the stock.
struct Piles {
    std::array<std::vector<std::string>, 7> columns;
    std::array<std::vector<std::string>, 4> foundations;
    std::vector<std::string> stock;  // bottom to top
    std::vector<std::string> waste;  // bottom to top
    // Cards not named above go face down under column `restColumn` (0-based), or under the stock (-1).
    int restColumn = -1;
};

// Gives an index from 0 to 51, counted suit by suit: clubs, hearts, diamonds, spades. "QH" is rank
// 12 in the second suit, so it becomes 13 + 11 = 24, and "#QH" gives the same. The name must not
// be empty, and std::stoi throws on a rank that is neither a known letter nor a number.
inline int ParseCard(std::string s) {
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    const char suit = s.back();
    const std::string rank = s.substr(0, s.size() - 1);
    int r = 0;
    if (rank == "A")
        r = 1;
    else if (rank == "J")
        r = 11;
    else if (rank == "Q")
        r = 12;
    else if (rank == "K")
        r = 13;
    else
        r = std::stoi(rank);
    // Spades have no test of their own: whatever is not C, H or D becomes a spade.
    const E::CardType t = suit == 'C'   ? E::CardType::Club
                          : suit == 'H' ? E::CardType::Heart
                          : suit == 'D' ? E::CardType::Diamond
                                        : E::CardType::Spade;
    return CardIndex(t, static_cast<E::CardVariables>(r));
}

class CardsTable {
public:
    explicit CardsTable(int width = 540, int height = 960)
        : h_(engine::HarnessConfig{
              width, height, 7, "", [](engine::Engine& e) {
                  if (!e.scenes().Exists(kScene))
                      e.scenes().Register({kScene, -1, [](engine::Engine& en) {
                                               app::BuildSolitaireTable(en);
                                               en.CreateObject("GameManager").AddComponent<GameManager>();
                                               en.CreateObject("UndoSystem").AddComponent<UndoSystem>();
                                           }});
              }}) {
        // The load and the two frames come first because Manager() is dereferenced right after
        // them and needs its object in the scene. Tests start in easy mode; one that wants
        // three-card draws sets ModeGame itself after construction.
        h_.LoadScene(kScene);
        h_.Frame(2);
        Manager()->stateGame = E::StateGame::Playing;
        Manager()->ModeGame = E::ModeGame::Easy;
    }

    engine::Harness& h() { return h_; }
    engine::Engine& e() { return h_.engine(); }
    GameManager* Manager() { return GameManager::Instance(e()); }
    PlayingCardsManager& Columns() { return *PlayingCardsManager::Instance(e()); }
    ResultCardsManager& Foundations() { return *ResultCardsManager::Instance(e()); }
    HidenCardsManager& Stock() { return *HidenCardsManager::Instance(e()); }
    HelperCardsManager& Helper() { return *HelperCardsManager::Instance(e()); }
    UndoSystem& Undo() { return *UndoSystem::Instance(e()); }
    // A reference, so that a test can set the score before the step it measures.
    int& Score() { return Contains::Score(e()); }
    int Moves() { return Contains::Moves(e()); }

    // Searches the pool rather than the piles, so a card is found wherever it lies. The result is
    // null when no pooled card matches; Lay uses it unchecked.
    CardBehaviour* Card(const std::string& name) {
        const int index = ParseCard(name);
        for (auto& c : PoolSystem::Instance(e())->ItemProperties)
            if (c && c->GetDataCard() &&
                CardIndex(c->GetDataCard()->GetCardType(), c->GetDataCard()->GetEnumCardValue()) == index)
                return c.Get();
        return nullptr;
    }

    // Lays the table out as given (every card of the pool somewhere) and lets it settle.
    void Lay(const Piles& p) {
        std::vector<bool> used(52, false);
        // Appends one card to a list, so calls must run from the bottom of a pile upward. The card
        // faces up unless its name starts with '#'.
        auto take = [&](const std::string& name, CardList& list, bool onBoard) {
            CardBehaviour* c = Card(name);
            used[static_cast<size_t>(ParseCard(name))] = true;
            c->gameObject().SetActive(true);
            c->UpdateStateCard(onBoard ? E::CardBoard::CardUse : E::CardBoard::CardHint);
            c->UnlockCard(name[0] != '#');
            list.emplace_back(c);
        };
        for (int k = 0; k < 7; ++k) Columns().Column(static_cast<E::CardPlayingEnums>(k))->clear();
        for (int f = 0; f < 4; ++f) Foundations().Foundation(static_cast<E::ResultManager>(f))->clear();
        Stock().cardsUsingLock.clear();
        Stock().cardUsingUnlock.clear();
        // All named cards are marked before any is placed, because the unnamed ones are worked out
        // from these marks and go down first.
        for (const auto& n : p.stock) used[static_cast<size_t>(ParseCard(n))] = true;
        for (const auto& n : p.waste) used[static_cast<size_t>(ParseCard(n))] = true;
        for (const auto& col : p.columns)
            for (const auto& n : col) used[static_cast<size_t>(ParseCard(n))] = true;
        for (const auto& f : p.foundations)
            for (const auto& n : f) used[static_cast<size_t>(ParseCard(n))] = true;
        // The rest first, so it lies beneath.
        std::vector<std::string> rest;
        static const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        static const char kSuits[] = {'C', 'H', 'D', 'S'};
        // The reverse of ParseCard: index 24 gives kRanks[24 % 13 + 1] = "Q" and kSuits[24 / 13] =
        // 'H'. The leftovers come out in index order, so KS ends on top of them unless a test
        // names it.
        for (int i = 0; i < 52; ++i)
            if (!used[static_cast<size_t>(i)])
                rest.push_back(std::string("#") + kRanks[i % 13 + 1] + kSuits[i / 13]);
        CardList& restList = p.restColumn < 0
                                 ? Stock().cardsUsingLock
                                 : *Columns().Column(static_cast<E::CardPlayingEnums>(p.restColumn));
        // A column of the rest ends face up, as every settled column does.
        if (p.restColumn >= 0 && !rest.empty()) rest.back() = rest.back().substr(1);
        for (const auto& n : rest) take(n, restList, p.restColumn >= 0);
        for (int k = 0; k < 7; ++k)
            for (const auto& n : p.columns[static_cast<size_t>(k)])
                take(n, *Columns().Column(static_cast<E::CardPlayingEnums>(k)), true);
        for (int f = 0; f < 4; ++f)
            for (const auto& n : p.foundations[static_cast<size_t>(f)])
                take(n, *Foundations().Foundation(static_cast<E::ResultManager>(f)), true);
        // Stock cards go face down whatever their name says, while waste cards keep the face their
        // name gives.
        for (const auto& n : p.stock)
            take("#" + std::string(n[0] == '#' ? n.substr(1) : n), Stock().cardsUsingLock, false);
        for (const auto& n : p.waste) take(n, Stock().cardUsingUnlock, false);
        // The lists were filled by hand, so the managers have to place the card objects from them
        // before a test reads a position or a screen point.
        Columns().SortCards();
        Foundations().SortCards();
        Stock().RefreshCards();
        Helper().CompleteAllMoves();
        h_.Frame();
    }

    engine::Camera& Camera() { return *h_.FindComponent<engine::Camera>("SolitaireTable"); }
    Vec2 Screen(Vec3 world) { return Camera().WorldToScreen(world.xy()); }
    // A point on the visible strip at the top of a card.
    Vec3 Grip(const CardBehaviour* c) { return c->transform().position() + Vec3{0, 0.85f, 0}; }
    void Tap(const CardBehaviour* c) { h_.TapScreen(Screen(Grip(c))); }
    // Drags the card so that its own position ends at `to`.
    void DragTo(const CardBehaviour* c, Vec3 to) {
        // The finger must let go as far above `to` as it took hold above the card's position. A
        // card at (1, 2) dragged to (3, 0) is pressed at (1, 2.85) and released at (3, 0.85).
        const Vec3 grip = Grip(c);
        const Vec3 offset = grip - c->transform().position();
        h_.Drag(Screen(grip), Screen(to + offset), 8);
    }
    void Settle() { h_.Frame(10); }

    std::vector<std::string> Problems(bool settled = true) {
        TableCheck check;
        check.settled = settled;
        return TableInvariants::Check(e(), check);
    }

    // Lists the cards bottom to top without '#', so comparing names says nothing about which way
    // they face. A null entry shows as "-". Suit values count from 1 here, hence the '?' in front.
    static std::vector<std::string> Names(const CardList& l) {
        std::vector<std::string> out;
        static const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        static const char kSuits[] = {'?', 'C', 'H', 'D', 'S'};
        for (const auto& r : l)
            out.push_back(r ? std::string(kRanks[r->GetDataCard()->GetCardValue()]) +
                                  kSuits[static_cast<int>(r->GetDataCard()->GetCardType())]
                            : "-");
        return out;
    }

private:
    engine::Harness h_;
};

}  // namespace cards_test
