/*
 * Deals, checks and plays a Klondike table held as plain piles of card indices. A position comes
 * from the deal or is filled in by a caller, IsValid vouches for its shape, and Apply then changes
 * it move by move, asking ColumnAccepts or FoundationAccepts whether the target takes the card.
 * The solver replays its found line through the same Apply and stops at the first table where
 * IsWon holds, so these rules decide what counts as a solution.
 */
#include "solitaire/solver/klondike_position.h"

#include <algorithm>
#include <cstdio>

namespace Games::solitaire {

namespace {

// Suits run 0 to 3 and ranks 1 to 13: card 24 is suit 1, rank 12, which CardName prints as QH. The
// split holds only for indices 0 to 51.
int Suit(int card) { return card / 13; }
int Rank(int card) { return card % 13 + 1; }
bool IsRed(int card) { return Suit(card) == 1 || Suit(card) == 2; }

std::string CardName(int card) {
    if (card < 0 || card >= 52) return "??";
    return std::string(1, "A23456789TJQK"[card % 13]) + "CHDS"[card / 13];
}

// A column whose top card shows its back turns it up, as the game does when a card lands.
void TurnUpTop(KlondikePosition& p, int k) {
    // With three cards and two face down, taking the top leaves size 2 and count 2, so the count
    // drops to 1 and the new top is face up. An emptied column is skipped, as its count would
    // become -1.
    if (!p.columns[k].empty() && p.faceDown[k] >= static_cast<int>(p.columns[k].size()))
        p.faceDown[k] = static_cast<int>(p.columns[k].size()) - 1;
}

}  // namespace

std::string ToString(const SolverMove& m) {
    const std::string c = CardName(m.card);
    char text[32];
    switch (m.kind) {
        case SolverMove::Kind::StockTap:
            return "tap";
        case SolverMove::Kind::WasteToFoundation:
            std::snprintf(text, sizeof text, "W>F%d %s", m.to + 1, c.c_str());
            break;
        case SolverMove::Kind::WasteToColumn:
            std::snprintf(text, sizeof text, "W>C%d %s", m.to + 1, c.c_str());
            break;
        case SolverMove::Kind::ColumnToFoundation:
            std::snprintf(text, sizeof text, "C%d>F%d %s", m.from + 1, m.to + 1, c.c_str());
            break;
        case SolverMove::Kind::ColumnToColumn:
            std::snprintf(text, sizeof text, "C%d>C%d %s", m.from + 1, m.to + 1, c.c_str());
            break;
        case SolverMove::Kind::FoundationToColumn:
            std::snprintf(text, sizeof text, "F%d>C%d %s", m.from + 1, m.to + 1, c.c_str());
            break;
        default:
            return "?";
    }
    return text;
}

KlondikePosition KlondikePosition::FromDeckOrder(const std::array<int, 52>& stockOrder) {
    KlondikePosition p;
    std::vector<int> deck(stockOrder.begin(), stockOrder.end());
    for (int pass = 0; pass < 7; ++pass) {
        for (int k = pass; k < 7; ++k) {
            // The passes take 7 + 6 + ... + 1 = 28 cards off the back: stockOrder[51] goes to
            // column 0, stockOrder[50] starts column 1 and stockOrder[44] lands on it.
            p.columns[k].push_back(deck.back());
            deck.pop_back();
        }
    }
    for (int k = 0; k < 7; ++k) p.faceDown[k] = k;
    p.stock = deck;
    return p;
}

bool KlondikePosition::IsValid(std::string* why) const {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::array<int, 52> seen{};
    auto count = [&](const std::vector<int>& pile) {
        for (int c : pile) {
            // The range test must come before the count, since c indexes seen.
            if (c < 0 || c >= 52) return false;
            ++seen[c];
        }
        return true;
    };
    for (const auto& col : columns)
        if (!count(col)) return fail("card index out of range");
    for (const auto& f : foundations)
        if (!count(f)) return fail("card index out of range");
    if (!count(stock) || !count(waste)) return fail("card index out of range");
    for (int c = 0; c < 52; ++c)
        if (seen[c] != 1)
            return fail("card " + CardName(c) + " appears " + std::to_string(seen[c]) + " times");
    for (int k = 0; k < 7; ++k)
        if (faceDown[k] < 0 || faceDown[k] > static_cast<int>(columns[k].size()))
            return fail("face-down count out of range in column " + std::to_string(k + 1));
    for (const auto& f : foundations)
        for (size_t i = 0; i < f.size(); ++i)
            if (Rank(f[i]) != static_cast<int>(i) + 1 || Suit(f[i]) != Suit(f[0]))
                return fail("foundation not built up by suit from the Ace");
    return true;
}

bool KlondikePosition::IsWon() const {
    if (!stock.empty() || !waste.empty()) return false;
    for (int k = 0; k < 7; ++k)
        if (faceDown[k] > 0) return false;
    return true;
}

bool KlondikePosition::ColumnAccepts(int k, int card) const {
    if (k < 0 || k > 6) return false;
    const auto& col = columns[k];
    // The top card counts only when it is face up; otherwise the column takes nothing but a King
    // onto a truly empty column (a King never buries a face-down card).
    if (col.empty()) return Rank(card) == 13;
    if (faceDown[k] >= static_cast<int>(col.size())) return false;
    const int top = col.back();
    // A red Queen (24) fits on the King of clubs (12), as 12 + 1 = 13. Nothing fits on an Ace,
    // which would need rank 0.
    return IsRed(top) != IsRed(card) && Rank(card) + 1 == Rank(top);
}

bool KlondikePosition::FoundationAccepts(int f, int card) const {
    if (f < 0 || f > 3) return false;
    const auto& pile = foundations[f];
    if (pile.empty()) return Rank(card) == 1;
    return Suit(pile.back()) == Suit(card) && Rank(pile.back()) + 1 == Rank(card);
}

int KlondikePosition::FoundationFor(int card) const {
    // An Ace goes to the first empty foundation; a higher card can only match the pile of its own
    // suit.
    for (int f = 0; f < 4; ++f)
        if (FoundationAccepts(f, card)) return f;
    return -1;
}

bool KlondikePosition::Apply(const SolverMove& m, int drawCount) {
    using K = SolverMove::Kind;
    switch (m.kind) {
        case K::StockTap: {
            if (!stock.empty()) {
                // A short stock gives what it has: two cards left with drawCount 3 move two. They
                // go over one by one, so the last drawn is the waste's top.
                const int n = std::min<int>(drawCount, static_cast<int>(stock.size()));
                for (int i = 0; i < n; ++i) {
                    waste.push_back(stock.back());
                    stock.pop_back();
                }
            } else {
                // Moving from top to top reverses the waste, so the card drawn first is again on
                // top of the stock. With both piles empty the tap changes nothing and still
                // succeeds.
                while (!waste.empty()) {
                    stock.push_back(waste.back());
                    waste.pop_back();
                }
            }
            return true;
        }
        case K::WasteToFoundation:
        case K::WasteToColumn: {
            if (waste.empty() || waste.back() != m.card) return false;
            // The acceptance tests also reject a target out of range, so they must precede the
            // indexing by m.to below.
            if (m.kind == K::WasteToFoundation ? !FoundationAccepts(m.to, m.card)
                                               : !ColumnAccepts(m.to, m.card))
                return false;
            waste.pop_back();
            (m.kind == K::WasteToFoundation ? foundations[m.to] : columns[m.to]).push_back(m.card);
            return true;
        }
        case K::ColumnToFoundation: {
            if (m.from < 0 || m.from > 6) return false;
            auto& col = columns[m.from];
            if (col.empty() || col.back() != m.card || faceDown[m.from] >= static_cast<int>(col.size()))
                return false;
            if (!FoundationAccepts(m.to, m.card)) return false;
            col.pop_back();
            foundations[m.to].push_back(m.card);
            TurnUpTop(*this, m.from);
            return true;
        }
        case K::ColumnToColumn: {
            // Source and target must differ, because the insert below may not read from the vector
            // it is growing.
            if (m.from < 0 || m.from > 6 || m.from == m.to) return false;
            auto& col = columns[m.from];
            const auto it = std::find(col.begin(), col.end(), m.card);
            // The position in the column tells whether the card is face up: with faceDown 2,
            // indices 0 and 1 are refused.
            if (it == col.end() || it - col.begin() < faceDown[m.from]) return false;
            if (!ColumnAccepts(m.to, m.card)) return false;
            // The card and all those on it are copied in order before the erase, which would
            // invalidate it.
            columns[m.to].insert(columns[m.to].end(), it, col.end());
            col.erase(it, col.end());
            TurnUpTop(*this, m.from);
            return true;
        }
        case K::FoundationToColumn: {
            if (m.from < 0 || m.from > 3) return false;
            auto& pile = foundations[m.from];
            if (pile.empty() || pile.back() != m.card || !ColumnAccepts(m.to, m.card)) return false;
            pile.pop_back();
            columns[m.to].push_back(m.card);
            return true;
        }
    }
    return false;
}

}  // namespace Games::solitaire
