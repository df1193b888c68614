#pragma once
// The solitaire playing scene entered through its loading scene, headless at the fixed step, with
// helpers to pick a mode like a player, to lay out a position card by card, and to read the piles.
// Cards are named like "QH" or "10S"; a leading '#' lays the card face down.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/solitaire_flow.h"
#include "app/solitaire_scenes.h"
#include "app/solitaire_table.h"
#include "engine/headless/harness.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/cards/table_invariants.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/hint_cards_manager.h"
#include "solitaire/flow/time_system.h"
#include "solitaire/flow/undo_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/loading_behaviour.h"
#include "solitaire/screens/pool_system.h"
#include "solitaire/screens/touch_event_system.h"

namespace flow_test {

using namespace Games::solitaire;
using E = Enums;

inline int ParseCard(std::string s) {
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    const char suit = s.back();
    const std::string rank = s.substr(0, s.size() - 1);
    const int r = rank == "A" ? 1 : rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : std::stoi(rank);
    const E::CardType t = suit == 'C'   ? E::CardType::Club
                          : suit == 'H' ? E::CardType::Heart
                          : suit == 'D' ? E::CardType::Diamond
                                        : E::CardType::Spade;
    return CardIndex(t, static_cast<E::CardVariables>(r));
}

inline std::string NameOf(const CardBehaviour* c) {
    static const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char kSuits[] = {'?', 'C', 'H', 'D', 'S'};
    if (!c || !c->GetDataCard()) return "-";
    return std::string(c->IsUnlocked() ? "" : "#") + kRanks[c->GetDataCard()->GetCardValue()] +
           kSuits[static_cast<int>(c->GetDataCard()->GetCardType())];
}

inline std::vector<std::string> Names(const CardList& l) {
    std::vector<std::string> out;
    for (const auto& r : l) out.push_back(NameOf(r.Get()));
    return out;
}

// A position: columns and foundations bottom to top, stock and waste bottom to top. The cards not
// named lie face down at the bottom of column `restColumn` (0-based), or in the stock (-1).
struct Position {
    std::array<std::vector<std::string>, 7> columns;
    std::array<std::vector<std::string>, 4> foundations;
    std::vector<std::string> stock;
    std::vector<std::string> waste;
    int restColumn = -1;
    // The rest column ends face up (as a settled column does), or all face down.
    bool restTopFaceUp = true;
};

struct FlowScene : ::testing::Test {
    explicit FlowScene(uint64_t seed = 7)
        : h(engine::HarnessConfig{540, 960, seed, "", [](engine::Engine& en) {
                                      app::RegisterScenes(en);
                                      app::RegisterSolitaireRulesScene(en);
                                  }}) {}

    engine::Harness h;

    void SetUp() override { Enter(); }

    // The loading scene opens the playing scene behind the loading screen.
    void Enter() {
        ASSERT_TRUE(h.LoadScene(app::kSolitaireLoadingScene));
        ASSERT_TRUE(WaitForPlayingScene());
    }
    // Until the playing scene has started (its first frame has run) and the loading screen is idle.
    bool WaitForPlayingScene(double seconds = 10) {
        const bool loaded = h.RunUntil(
            [this] {
                auto* l = LoadingBehaviour::Instance(e());
                return e().scenes().ActiveSceneName() == app::kSolitairePlayingScene && Play() &&
                       (!l || !l->gameObject().activeSelf());
            },
            seconds);
        if (loaded && !Play()->cardGet.size()) h.Frame();
        return loaded;
    }
    // Taps easy or hard as a player does (the mode panel's button); false when it cannot be tapped.
    bool TapMode(bool hard = false) {
        return h.Tap(hard ? app::solitaire_paths::kHardButton : app::solitaire_paths::kEasyButton);
    }
    // Picks the mode and runs until the deal is over and play begins.
    bool StartPlaying(bool hard = false) {
        if (!TapMode(hard)) return false;
        return h.RunUntil([this] { return Manager()->IsGameReady(); }, 5);
    }

    engine::Engine& e() { return h.engine(); }
    GameManager* Manager() { return GameManager::Instance(e()); }
    GamePlay* Play() { return GamePlay::Instance(e()); }
    UndoSystem& Undo() { return *UndoSystem::Instance(e()); }
    TimeSystem& Clock() { return *TimeSystem::Instance(e()); }
    PlayingCardsManager& Columns() { return *PlayingCardsManager::Instance(e()); }
    ResultCardsManager& Foundations() { return *ResultCardsManager::Instance(e()); }
    HidenCardsManager& Stock() { return *HidenCardsManager::Instance(e()); }
    HelperCardsManager& DragLayer() { return *HelperCardsManager::Instance(e()); }
    PoolSystem& Pool() { return *PoolSystem::Instance(e()); }
    CardList& Column(int k) { return *Columns().Column(static_cast<E::CardPlayingEnums>(k - 1)); }
    CardList& Foundation(int f) { return *Foundations().Foundation(static_cast<E::ResultManager>(f - 1)); }
    int& Score() { return Contains::Score(e()); }
    int Moves() { return Contains::Moves(e()); }
    int TableauCount() {
        int n = 0;
        for (int k = 1; k <= 7; ++k) n += static_cast<int>(Column(k).size());
        return n;
    }

    CardBehaviour* Card(const std::string& name) {
        const int index = ParseCard(name);
        for (auto& c : Pool().ItemProperties)
            if (c && c->GetDataCard() &&
                CardIndex(c->GetDataCard()->GetCardType(), c->GetDataCard()->GetEnumCardValue()) == index)
                return c.Get();
        return nullptr;
    }

    // Lays a position out (every card somewhere), with no undo history, and lets it settle.
    void Lay(const Position& p) {
        DragLayer().CompleteAllMoves();
        std::vector<bool> used(52, false);
        auto mark = [&used](const std::string& n) { used[static_cast<size_t>(ParseCard(n))] = true; };
        for (const auto& c : p.columns)
            for (const auto& n : c) mark(n);
        for (const auto& f : p.foundations)
            for (const auto& n : f) mark(n);
        for (const auto& n : p.stock) mark(n);
        for (const auto& n : p.waste) mark(n);
        for (int k = 1; k <= 7; ++k) Column(k).clear();
        for (int f = 1; f <= 4; ++f) Foundation(f).clear();
        Stock().cardsUsingLock.clear();
        Stock().cardUsingUnlock.clear();
        auto put = [this](const std::string& n, CardList& pile, bool onBoard, bool faceUp) {
            CardBehaviour* c = Card(n);
            c->gameObject().SetActive(true);
            c->UpdateStateCard(onBoard ? E::CardBoard::CardUse : E::CardBoard::CardHint);
            c->UnlockCard(faceUp);
            pile.emplace_back(c);
        };
        static const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        static const char kSuits[] = {'C', 'H', 'D', 'S'};
        CardList& rest = p.restColumn < 0 ? Stock().cardsUsingLock : Column(p.restColumn + 1);
        std::vector<std::string> restNames;
        for (int i = 0; i < 52; ++i)
            if (!used[static_cast<size_t>(i)])
                restNames.push_back(std::string(kRanks[i % 13 + 1]) + kSuits[i / 13]);
        // A column of the rest ends face up, as every settled column does.
        for (size_t i = 0; i < restNames.size(); ++i)
            put(restNames[i], rest, p.restColumn >= 0,
                p.restColumn >= 0 && p.restTopFaceUp && i + 1 == restNames.size());
        for (int k = 0; k < 7; ++k)
            for (const auto& n : p.columns[static_cast<size_t>(k)]) put(n, Column(k + 1), true, n[0] != '#');
        for (int f = 0; f < 4; ++f)
            for (const auto& n : p.foundations[static_cast<size_t>(f)]) put(n, Foundation(f + 1), true, true);
        for (const auto& n : p.stock) put(n, Stock().cardsUsingLock, false, false);
        for (const auto& n : p.waste) put(n, Stock().cardUsingUnlock, false, true);
        Columns().SortCards();
        Foundations().SortCards();
        Stock().RefreshCards();
        DragLayer().CompleteAllMoves();
        Undo().states.clear();
        Undo().history = nullptr;
        h.Frame();
    }

    engine::Camera& Camera() { return *h.FindComponent<engine::Camera>("SolitaireTable"); }
    engine::Vec2 Screen(engine::Vec3 world) { return Camera().WorldToScreen(world.xy()); }
    // A point on the visible strip at the top of a card.
    engine::Vec3 Grip(const CardBehaviour* c) {
        return c->transform().position() + engine::Vec3{0, 0.85f, 0};
    }
    // A player's tap on the card, and a drag that puts the card's centre on `to`; both let it land.
    void TapCard(const std::string& name) {
        h.TapScreen(Screen(Grip(Card(name))));
        h.Frame(8);
    }
    void DragCard(const std::string& name, engine::Vec3 to) {
        const CardBehaviour* c = Card(name);
        const engine::Vec3 grip = Grip(c);
        h.Drag(Screen(grip), Screen(to + (grip - c->transform().position())), 8);
        h.Frame(8);
    }
    void DragOntoColumn(const std::string& name, int k) {
        DragCard(name, Columns().GetLastPositionInHolder(static_cast<E::CardPlayingEnums>(k - 1)));
    }
    // The stock button's command, then the flights land.
    void TapStock() {
        TouchEventSystem::Instance(e())->TouchShowHintCards();
        h.Frame(8);
    }
    void PressUndo() { TouchEventSystem::Instance(e())->TouchUndo(); }

    std::vector<std::string> Problems(bool settled = true) {
        TableCheck check;
        check.settled = settled;
        return TableInvariants::Check(e(), check);
    }
};

}  // namespace flow_test
