/*
 * Walks the columns, foundations, stock and waste and turns the contradictions it finds into lines
 * of text. Checks that depend on a pile's order or kind run during the walk, while each live card
 * is noted in a map together with the piles that list it. That map then feeds the checks per card,
 * such as duplicates, board mark, picture and parent, and also the total. Flights and the hand
 * come last, and what holds only at rest is tied to check.settled.
 */
#include "solitaire/cards/table_invariants.h"

#include <map>

#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/data_system.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/cards/playing_cards_manager.h"
#include "solitaire/cards/result_cards_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/screens/pool_system.h"

namespace Games::solitaire {

namespace {

// Position 0 of both tables is a filler because ranks and suits count from 1: rank 12 with suit 3
// gives "QD". The values index the tables unchecked, so ranks must stay within 0 to 13 and suits
// within 0 to 4.
std::string Name(const CardBehaviour* c) {
    if (!c || !c->GetDataCard()) return "a card";
    static const char* kSuits = "?CHDS";
    static const char* kRanks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return std::string(kRanks[c->GetDataCard()->GetCardValue()]) +
           kSuits[static_cast<int>(c->GetDataCard()->GetCardType())];
}

// One listing of a card in a pile. onBoard separates columns and foundations from stock and waste;
// a null anchor skips the parent check.
struct Place {
    std::string pile;
    bool onBoard;
    const engine::GameObject* anchor;
};

}  // namespace

std::vector<std::string> TableInvariants::Check(engine::Engine& e, const TableCheck& check) {
    std::vector<std::string> out;
    const PlayingCardsManager* pcm = PlayingCardsManager::Instance(e);
    const ResultCardsManager* rm = ResultCardsManager::Instance(e);
    const HidenCardsManager* hid = HidenCardsManager::Instance(e);
    const HelperCardsManager* helper = HelperCardsManager::Instance(e);
    if (!pcm || !rm || !hid || !helper) return {"the table's managers are missing"};
    // Every card back in the pool: the table is being cleared for the next game (a restart, leaving).
    if (const PoolSystem* pool = PoolSystem::Instance(e); pool && !pool->ItemProperties.empty()) {
        // One active card, or one not directly under the pool, is enough to keep the checks
        // running; empty references don't count.
        bool allPooled = true;
        for (const auto& c : pool->ItemProperties)
            if (c && (c->gameObject().activeSelf() || c->gameObject().parent() != &pool->gameObject()))
                allPooled = false;
        if (allPooled) return {};
    }

    // Keyed by the card's address, so a second listing joins the first. The lines per card
    // therefore come out in address order, which can differ between runs.
    std::map<const CardBehaviour*, std::vector<Place>> seen;
    auto collect = [&](const CardList& l, const std::string& pile, bool onBoard,
                       const engine::GameObject* anchor) {
        for (const auto& r : l) {
            // A destroyed card gets its line here but never enters the map, so it is also missing
            // from the total.
            if (!r) {
                out.push_back(pile + " lists a destroyed card");
                continue;
            }
            seen[r.Get()].push_back({pile, onBoard, anchor});
        }
    };
    for (int k = 0; k < 7; ++k) {
        const auto h = static_cast<Enums::CardPlayingEnums>(k);
        collect(*pcm->Column(h), "column " + std::to_string(k + 1), true, pcm->GetParrentOfCards(h));
        // Lists run from the bottom card to the top one. With down, up, down, the third card is
        // reported.
        bool faceUpSeen = false;
        for (const auto& r : *pcm->Column(h)) {
            if (!r) continue;
            if (r->IsUnlocked())
                faceUpSeen = true;
            else if (faceUpSeen)
                out.push_back("column " + std::to_string(k + 1) + " has " + Name(r.Get()) +
                              " face down above a face-up card");
        }
        if (check.settled && !pcm->Column(h)->empty() && pcm->Column(h)->back() &&
            !pcm->Column(h)->back()->IsUnlocked())
            out.push_back("column " + std::to_string(k + 1) + " ends on a face-down card");
    }
    for (int f = 0; f < 4; ++f) {
        const auto h = static_cast<Enums::ResultManager>(f);
        collect(*rm->Foundation(h), "foundation " + std::to_string(f + 1), true, rm->GetHolderCards(h));
        for (const auto& r : *rm->Foundation(h))
            if (r && !r->IsUnlocked()) out.push_back(Name(r.Get()) + " lies face down on a foundation");
    }
    collect(hid->cardsUsingLock, "stock", false, hid->TransformCardsHidden.Get());
    collect(hid->cardUsingUnlock, "waste", false, hid->TransformCardsShower.Get());
    for (const auto& r : hid->cardsUsingLock)
        if (r && r->IsUnlocked()) out.push_back(Name(r.Get()) + " lies face up in the stock");
    for (const auto& r : hid->cardUsingUnlock)
        if (r && !r->IsUnlocked()) out.push_back(Name(r.Get()) + " lies face down in the waste");

    int total = 0;
    const DataSystem* data = DataSystem::Instance(e);
    const GamePlay* gp = GamePlay::Instance(e);
    const int theme = static_cast<int>(gp ? gp->GameThemes : Enums::Themes::Default);
    for (const auto& [card, places] : seen) {
        // Adds listings, not cards: one card listed twice and another missing still make 52, and
        // then the duplicate line below is what shows the error.
        total += static_cast<int>(places.size());
        if (places.size() > 1) {
            std::string where;
            for (const Place& p : places) where += (where.empty() ? "" : ", ") + p.pile;
            out.push_back(Name(card) + " is in " + std::to_string(places.size()) + " piles: " + where);
        }
        // Entries are made only by adding a place, so front() exists. A card in several piles is
        // judged by the first one walked: columns, foundations, stock, then waste.
        const Place& p = places.front();
        const bool onBoard = card->IsCardUseForPlaying();
        if (p.onBoard && !onBoard)
            out.push_back(Name(card) + " in " + p.pile + " is marked as stock or waste");
        if (!p.onBoard && onBoard && check.stockMarked)
            out.push_back(Name(card) + " in the " + p.pile + " is marked as on the board");
        if (!card->gameObject().activeSelf()) out.push_back(Name(card) + " in " + p.pile + " is hidden");
        // The picture matches the side.
        const engine::Image* img = card->cardUI.UICards.Get();
        if (img && data && card->GetDataCard()) {
            const engine::SpritePtr want =
                card->IsUnlocked() ? card->GetDataCard()->GetCardSprite() : data->GetDefaultCard(theme);
            // Without a wanted sprite there is nothing to compare with, so the card is passed
            // over.
            if (want && img->sprite() != want)
                out.push_back(Name(card) + (card->IsUnlocked() ? " is face up but shows its back"
                                                               : " is face down but shows its face"));
        }
        // Only for a settled table, since a card in flight hangs under the helper's layer until it
        // lands.
        if (check.settled && p.anchor && card->gameObject().parent() != p.anchor)
            out.push_back(Name(card) + " in " + p.pile + " is not under the pile's anchor");
    }
    if (total != check.cardCount)
        out.push_back(std::to_string(total) + " cards in the piles instead of " +
                      std::to_string(check.cardCount));

    std::map<const CardBehaviour*, int> flights;
    for (const auto& r : helper->FlyingCards())
        if (r && ++flights[r.Get()] > 1) out.push_back(Name(r.Get()) + " is in two flights");
    if (check.settled) {
        if (!helper->FlyingCards().empty()) out.push_back("cards are still in flight");
        if (helper->IsExistsAnyCardsInTheHolder()) out.push_back("a carried run is left behind");
        if (helper->draggedCard) out.push_back("a card is still in the hand");
    }
    return out;
}

}  // namespace Games::solitaire
