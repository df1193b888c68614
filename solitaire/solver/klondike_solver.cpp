#include "solitaire/solver/klondike_solver.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "solitaire/solver/transposition_table.h"

namespace Games::solitaire {

namespace {

constexpr int kColumnCapacity = 24;  // 6 face-down cards and a full King-to-Ace run fit with room
constexpr int kMaxMovesPerTable = 256;

int Suit(int card) { return card / 13; }
int Rank(int card) { return card % 13 + 1; }
bool IsRed(int card) { return Suit(card) == 1 || Suit(card) == 2; }

// The searched table. Foundations are kept by suit (which foundation a suit took does not matter
// to the search; the move list is mapped back at the end). The stock and waste are one sequence in
// drawing order: talon[0..waste) is the waste (its top at waste - 1), talon[waste..) the stock, the
// next card drawn first. Drawing only moves the boundary, and turning the waste over sets it to 0.
struct Table {
    uint8_t col[7][kColumnCapacity];
    uint8_t len[7];
    uint8_t down[7];
    uint8_t talon[52];
    uint8_t talonLen;
    uint8_t waste;
    uint8_t found[4];
};

enum MoveKind : uint8_t {
    kColumnToFoundation,
    kColumnToColumn,
    kTalonToFoundation,
    kTalonToColumn,
    kFoundationToColumn
};

// A search move. For talon moves `index` is the waste size at which the card is on top (it is
// talon[index - 1]) and `taps` the stock taps that get there; for column moves `index` is the
// position in the column of the card that moves with everything on it.
struct Move {
    uint8_t kind;
    uint8_t src;
    uint8_t dst;
    uint8_t index;
    uint16_t taps;
    uint8_t priority;
    uint8_t pad;
};

// What the next move must do after a move that is of use only through the move right after it (see
// Generate): any winning line can be reordered so that such a move comes just before its use.
struct Need {
    enum Kind : uint8_t { kNothing, kUseExposed, kFillEmpty, kCover };
    uint8_t kind = kNothing;
    uint8_t card = 0;    // kUseExposed / kCover: the card that must be played or covered next
    uint8_t column = 0;  // where that card lies, or the emptied column
    uint8_t suit = 4;    // kCover after a foundation card came down: its foundation may give the next
    uint32_t Code() const { return kind | card << 8 | column << 16 | uint32_t{suit} << 24; }
};

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t SequenceHash(uint64_t h, const uint8_t* cards, int n) {
    for (int i = 0; i < n; ++i) h = (h ^ cards[i]) * 0x100000001B3ull;
    return h;
}

}  // namespace

struct KlondikeSolver::Impl {
    struct Frame {
        Table table;
        Need need;
        uint32_t moveBegin;
        uint32_t moveCount;
        uint32_t next;
    };

    TranspositionTable seen;
    std::vector<Frame> frames;
    std::vector<Move> moves;
    std::atomic<bool> cancel{false};
    const std::atomic<bool>* stop = nullptr;  // the caller's stop flag of the running search
    int draw = 1;
    bool narrow = false;  // the first, narrow pass of a search
    // Restarts of the narrow pass lift each move's worth by a random amount below `jitter` (0: moves
    // strictly by worth), from the solver's own source seeded per pass: a run is the same everywhere.
    int jitter = 0;
    uint64_t jitterState = 1;

    Impl() : frames(512), moves(512 * 64) {}

    // Cards of rank r can go up for good once nothing still in play could need them in a column.
    static bool IsSafeUp(const Table& t, int card) {
        const int r = Rank(card);
        if (r <= 2) return true;
        const int s = Suit(card);
        int o1, o2, twin;
        if (IsRed(card)) {
            o1 = 0;
            o2 = 3;
            twin = s == 1 ? 2 : 1;
        } else {
            o1 = 1;
            o2 = 2;
            twin = s == 0 ? 3 : 0;
        }
        return t.found[o1] >= r - 1 && t.found[o2] >= r - 1 && t.found[twin] >= r - 2;
    }

    static bool GoesUp(const Table& t, int card) { return t.found[Suit(card)] + 1 == Rank(card); }

    static bool Fits(const Table& t, int k, int card) {
        if (t.len[k] == 0) return Rank(card) == 13;
        const int top = t.col[k][t.len[k] - 1];
        return IsRed(top) != IsRed(card) && Rank(card) + 1 == Rank(top);
    }

    static void TurnUp(Table& t, int k) {
        if (t.len[k] > 0 && t.down[k] >= t.len[k]) t.down[k] = t.len[k] - 1;
    }

    // Draw one: once no card is face down the game is won whatever the stock holds (the lowest card
    // not yet up is always on top of its column or reachable in the waste); Finish plays it out.
    bool IsWon(const Table& t) const {
        if (draw != 1 && t.talonLen != 0) return false;
        for (int k = 0; k < 7; ++k)
            if (t.down[k] != 0) return false;
        return true;
    }

    // A set of column cards none of which can ever make its first move proves the table lost (each
    // must reach a foundation). A card x stays in the set while every way out of its place is shut
    // by the set itself: up to its foundation needs a lower card of its suit that is in the set or
    // lies under one of its cards; onto another column needs one of the two cards of the other colour
    // and next rank as a top, and both lie under a card of the set; it is not a King (an empty column
    // would take it); and every card under it that could carry it along (the face-up built run it
    // rests on) is in the set. Removing the cards that fail, until none does, leaves such a set or nothing.
    static bool HasStuckCards(const Table& t) {
        int8_t colOf[52];
        int8_t depthOf[52];
        std::memset(colOf, -1, sizeof colOf);
        uint64_t in = 0;
        for (int k = 0; k < 7; ++k)
            for (int i = 0; i < t.len[k]; ++i) {
                const int c = t.col[k][i];
                colOf[c] = static_cast<int8_t>(k);
                depthOf[c] = static_cast<int8_t>(i);
                if (Rank(c) != 13) in |= uint64_t{1} << c;
            }
        for (bool changed = true; changed && in != 0;) {
            changed = false;
            int topIn[7];
            for (int k = 0; k < 7; ++k) {
                topIn[k] = -1;
                for (int i = t.len[k] - 1; i >= 0; --i)
                    if (in >> t.col[k][i] & 1) {
                        topIn[k] = i;
                        break;
                    }
            }
            auto covered = [&](int c) { return colOf[c] >= 0 && depthOf[c] < topIn[colOf[c]]; };
            for (uint64_t rest = in; rest != 0; rest &= rest - 1) {
                const int x = __builtin_ctzll(rest);
                const int s = Suit(x);
                const int r = Rank(x);
                bool stays = false;
                for (int y = s * 13; y < x && !stays; ++y) stays = (in >> y & 1) || covered(y);
                if (stays) {
                    const int o1 = IsRed(x) ? 0 : 1;
                    const int o2 = IsRed(x) ? 3 : 2;
                    stays = covered(o1 * 13 + r) && covered(o2 * 13 + r);
                }
                if (stays) {
                    const int k = colOf[x];
                    for (int i = depthOf[x]; i > 0 && stays; --i) {
                        const int above = t.col[k][i];
                        const int below = t.col[k][i - 1];
                        // A face-down card stays down until the card on it has gone: it carries nothing.
                        if (i - 1 < t.down[k]) break;
                        if (IsRed(above) == IsRed(below) || Rank(above) + 1 != Rank(below)) break;
                        stays = in >> below & 1;
                    }
                }
                if (!stays) {
                    in &= ~(uint64_t{1} << x);
                    changed = true;
                }
            }
        }
        return in != 0;
    }

    int FirstEmpty(const Table& t, int except) const {
        for (int k = 0; k < 7; ++k)
            if (k != except && t.len[k] == 0) return k;
        return -1;
    }

    // Taps from the current waste size to waste size q, over a turn of the waste if needed.
    uint16_t TapsTo(const Table& t, int q) const {
        int pos = t.waste;
        uint16_t taps = 0;
        while (pos != q) {
            pos = pos == t.talonLen ? 0 : std::min(pos + draw, static_cast<int>(t.talonLen));
            ++taps;
        }
        return taps;
    }

    void Apply(Table& t, const Move& m) const {
        switch (m.kind) {
            case kColumnToFoundation: {
                const int card = t.col[m.src][--t.len[m.src]];
                ++t.found[Suit(card)];
                TurnUp(t, m.src);
                break;
            }
            case kColumnToColumn: {
                const int n = t.len[m.src] - m.index;
                std::memcpy(&t.col[m.dst][t.len[m.dst]], &t.col[m.src][m.index], n);
                t.len[m.dst] += n;
                t.len[m.src] = m.index;
                TurnUp(t, m.src);
                break;
            }
            case kTalonToFoundation:
            case kTalonToColumn: {
                const int at = m.index - 1;
                const int card = t.talon[at];
                std::memmove(&t.talon[at], &t.talon[at + 1], t.talonLen - at - 1);
                --t.talonLen;
                t.waste = static_cast<uint8_t>(at);
                if (m.kind == kTalonToFoundation)
                    ++t.found[Suit(card)];
                else
                    t.col[m.dst][t.len[m.dst]++] = static_cast<uint8_t>(card);
                break;
            }
            case kFoundationToColumn: {
                const int card = m.src * 13 + t.found[m.src] - 1;
                --t.found[m.src];
                t.col[m.dst][t.len[m.dst]++] = static_cast<uint8_t>(card);
                break;
            }
        }
    }

    // Column k's top card could come straight back from its foundation to where it lies: it rests
    // face up on a card it may be laid on, or it is a King alone (any empty column takes it back).
    // Sending it up then loses nothing, so a table and the same with such cards up are one.
    static bool ComesBack(const Table& t, int k) {
        const int len = t.len[k];
        const int top = t.col[k][len - 1];
        if (len == 1) return Rank(top) == 13;
        if (len - 2 < t.down[k]) return false;
        const int under = t.col[k][len - 2];
        return IsRed(under) != IsRed(top) && Rank(top) + 1 == Rank(under);
    }

    // Plays every safe card up; `out`, when given, receives the moves made. With raiseReversible
    // (every table but one a card was just taken down to, which must be covered first) also the
    // cards that could come straight back (ComesBack) and, drawing one, a waste card whose foundation
    // card below will never be wanted down: any card of the waste can be laid anywhere at any time,
    // and from the foundation it still can, so nothing is lost by having it up.
    template <typename Sink>
    void AutoPlay(Table& t, Sink&& out, bool raiseReversible) const {
        for (bool changed = true; changed;) {
            changed = false;
            for (int k = 0; k < 7; ++k) {
                if (t.len[k] == 0) continue;
                const int top = t.col[k][t.len[k] - 1];
                if (GoesUp(t, top) && (IsSafeUp(t, top) || (raiseReversible && ComesBack(t, k)))) {
                    const Move m{kColumnToFoundation, static_cast<uint8_t>(k), 0, 0, 0, 0, 0};
                    out(t, m);
                    Apply(t, m);
                    changed = true;
                }
            }
            if (draw != 1) continue;
            for (int q = 1; q <= t.talonLen; ++q) {
                const int card = t.talon[q - 1];
                if (GoesUp(t, card) && (IsSafeUp(t, card) || (raiseReversible && IsSafeUp(t, card - 1)))) {
                    const Move m{kTalonToFoundation, 0, 0, static_cast<uint8_t>(q), TapsTo(t, q), 0, 0};
                    out(t, m);
                    Apply(t, m);
                    changed = true;
                    break;
                }
            }
        }
    }

    uint64_t Key(const Table& t, const Need& need) const {
        uint64_t h = need.kind == Need::kNothing ? 0 : Mix(need.Code() * 0x9E3779B97F4A7C15ull);
        for (int k = 0; k < 7; ++k) {
            // Summed per column, so tables that differ only in the order of their columns meet.
            h += Mix(SequenceHash(0xCBF29CE484222325ull ^ (uint64_t{t.down[k]} << 56), t.col[k], t.len[k]));
        }
        h += Mix(0x51ED270B27ull ^ (uint64_t{t.found[0]} | uint64_t{t.found[1]} << 8 |
                                    uint64_t{t.found[2]} << 16 | uint64_t{t.found[3]} << 24));
        int position = 0;  // draw one: every waste card is always reachable, the boundary is no matter
        if (draw != 1) {
            const bool onCycle = t.waste == 0 || t.waste == t.talonLen || t.waste % draw == 0;
            position = onCycle ? 0 : t.waste + 1;
        }
        h += Mix(SequenceHash(0x9E3779B97F4A7C15ull + static_cast<uint64_t>(position) * 0x1000193ull, t.talon,
                              t.talonLen));
        return h == 0 ? 1 : h;
    }

    // Fills out[] with the moves worth trying, best first; returns how many.
    // What a move obliges the next one to do, judged on the table after it (safe cards already up).
    Need NeedAfter(const Table& before, const Move& m, const Table& after) const {
        Need need;
        if (m.kind == kColumnToColumn && m.index > before.down[m.src]) {
            need = {Need::kUseExposed, before.col[m.src][m.index - 1], m.src};
        } else if (m.kind == kColumnToColumn && m.index == 0) {
            need = {Need::kFillEmpty, 0, m.src};
        } else if (m.kind == kTalonToColumn && draw == 1) {
            // Draw one: a waste card can be played at any later time, so now only to take a card.
            need = {Need::kCover, before.talon[m.index - 1], m.dst};
        } else if (m.kind == kFoundationToColumn) {
            need = {Need::kCover, static_cast<uint8_t>(m.src * 13 + before.found[m.src] - 1), m.dst, m.src};
        }
        // A waste card sent up in draw one is left free: held to "the next of its suit goes up next",
        // the search lost winnable deals (checked against the search without these rules).
        // Already met when the card went up by itself.
        if ((need.kind == Need::kUseExposed || need.kind == Need::kCover) &&
            (after.len[need.column] == 0 || after.col[need.column][after.len[need.column] - 1] != need.card))
            need = {};
        return need;
    }

    // coverWaits: what should come next may need other cards laid out first (see Generate).
    static bool Meets(const Table& t, const Need& need, const Move& m, bool coverWaits) {
        const bool toColumn =
            m.kind == kColumnToColumn || m.kind == kTalonToColumn || m.kind == kFoundationToColumn;
        switch (need.kind) {
            case Need::kUseExposed:
                if (toColumn && m.dst == need.column) return true;
                return m.src == need.column && (m.kind == kColumnToFoundation ||
                                                (m.kind == kColumnToColumn && m.index == t.len[m.src] - 1));
            case Need::kFillEmpty:
                return toColumn && t.len[m.dst] == 0;
            case Need::kCover:
                // While its cover cannot come at once, also another card laid out for later: two such
                // cards may each wait for the other (a King from the waste to hold a Queen from a
                // foundation, and a Queen from the waste to take the Jack beneath that one).
                return (toColumn && m.dst == need.column) ||
                       (m.kind == kFoundationToColumn && (m.src == need.suit || coverWaits)) ||
                       (m.kind == kTalonToColumn && coverWaits);
            default:
                return true;
        }
    }

    int Jittered(int priority) {
        if (jitter == 0) return priority;
        jitterState ^= jitterState << 13;
        jitterState ^= jitterState >> 7;
        jitterState ^= jitterState << 17;
        return std::min(255, priority + static_cast<int>(jitterState % static_cast<uint64_t>(jitter)));
    }

    int Generate(const Table& t, const Need& need, Move* out) {
        int n = 0;
        bool coverWaits = false;  // set below, before the first move is added
        auto add = [&](MoveKind kind, int src, int dst, int index, int taps, int priority) {
            const Move m{kind,
                         static_cast<uint8_t>(src),
                         static_cast<uint8_t>(dst),
                         static_cast<uint8_t>(index),
                         static_cast<uint16_t>(taps),
                         static_cast<uint8_t>(Jittered(priority)),
                         0};
            if (Meets(t, need, m, coverWaits)) out[n++] = m;
        };
        // Face-down cards, and the bottom cards of the columns (a King there has nowhere better to be).
        uint64_t hidden = 0;
        uint64_t bottoms = 0;
        for (int k = 0; k < 7; ++k) {
            for (int i = 0; i < t.down[k]; ++i) hidden |= uint64_t{1} << t.col[k][i];
            if (t.len[k] > 0) bottoms |= uint64_t{1} << t.col[k][0];
        }
        // A card that could be laid somewhere at once: not face down and not buried in a foundation.
        auto reachable = [&](int card) {
            if (hidden >> card & 1) return false;
            const int up = t.found[Suit(card)];
            return up <= Rank(card);
        };
        // onto[c]: the columns whose top card takes card c.
        uint8_t onto[52] = {};
        bool anyEmpty = false;
        for (int k = 0; k < 7; ++k) {
            if (t.len[k] == 0) {
                anyEmpty = true;
                continue;
            }
            const int top = t.col[k][t.len[k] - 1];
            if (Rank(top) == 1) continue;
            for (int s : {IsRed(top) ? 0 : 1, IsRed(top) ? 3 : 2}) onto[s * 13 + Rank(top) - 2] |= 1 << k;
        }
        // A cover under another card on its foundation comes down once that one has somewhere
        // to go, which may take cards laid out first; so may a place for the card now on top of
        // the foundation the card came down from.
        if (need.kind == Need::kCover) {
            for (int s : {IsRed(need.card) ? 0 : 1, IsRed(need.card) ? 3 : 2})
                if (t.found[s] > Rank(need.card) - 1 && Rank(need.card) > 1) coverWaits = true;
            if (need.suit < 4 && t.found[need.suit] > 0 && onto[need.suit * 13 + t.found[need.suit] - 1] == 0)
                coverWaits = true;
        }
        // Under a need, only the moves that meet it are kept; the tests below skip what cannot.
        const bool covering = need.kind == Need::kCover;
        auto eachColumn = [](unsigned mask, auto&& f) {
            for (; mask != 0; mask &= mask - 1) f(__builtin_ctz(mask));
        };
        bool kingForEmpty = false;  // a King that an emptied column could take at once
        for (int s = 0; s < 4; ++s) {
            const int king = s * 13 + 12;
            if (reachable(king) && !(bottoms >> king & 1)) kingForEmpty = true;
        }
        for (int k = 0; k < 7; ++k) {
            const int len = t.len[k];
            if (len == 0) continue;
            const int top = t.col[k][len - 1];
            if (GoesUp(t, top) && !covering) {
                const bool exposes = len - 1 == t.down[k] && t.down[k] > 0;
                add(kColumnToFoundation, k, 0, 0, 0, exposes ? 120 : (len == 1 ? 60 : 75));
            }
            for (int i = t.down[k]; i < len; ++i) {
                const int card = t.col[k][i];
                if (covering && !(onto[card] >> need.column & 1)) continue;
                // Moving the whole face-up part turns a card up (the more still hidden, the better).
                // Emptying a column is worth it only if a King can go there next. Taking a run off a
                // face-up card u is worth it only if u goes up, or moves on, or the other card of
                // the run's colour and rank can be laid on u next: any later use can be made then.
                int priority;
                if (i == t.down[k]) {
                    if (t.down[k] > 0) {
                        priority = 90 + t.down[k];
                    } else {
                        if (!kingForEmpty) continue;
                        priority = 40;
                    }
                } else {
                    const int u = t.col[k][i - 1];
                    const int twin = (3 - Suit(card)) * 13 + Rank(card) - 1;
                    const bool worth = GoesUp(t, u) || reachable(twin) || (onto[u] & ~(1u << k)) != 0 ||
                                       (Rank(u) == 13 && anyEmpty);
                    if (!worth || (narrow && !GoesUp(t, u))) continue;
                    priority = 20;
                }
                if (Rank(card) == 13) {
                    if (i == 0) continue;
                    const int e = FirstEmpty(t, k);
                    if (e >= 0) add(kColumnToColumn, k, e, i, 0, priority);
                    continue;
                }
                eachColumn(onto[card] & ~(1u << k),
                           [&](int d) { add(kColumnToColumn, k, d, i, 0, priority); });
            }
        }
        if (t.talonLen > 0) {
            uint64_t visited = 0;
            int pos = t.waste;
            int taps = 0;
            auto tryCard = [&](int q, int tapCount) {
                const int card = t.talon[q - 1];
                if (covering && !coverWaits && !(onto[card] >> need.column & 1)) return;
                const int cost = std::min(tapCount, 30);
                if (GoesUp(t, card)) add(kTalonToFoundation, 0, 0, q, tapCount, 70 - cost);
                if (Rank(card) == 13) {
                    const int e = FirstEmpty(t, -1);
                    if (e >= 0) add(kTalonToColumn, 0, e, q, tapCount, 65 - cost);
                    return;
                }
                eachColumn(onto[card], [&](int d) { add(kTalonToColumn, 0, d, q, tapCount, 65 - cost); });
            };
            if (pos > 0) tryCard(pos, 0);
            visited |= uint64_t{1} << pos;
            for (;;) {
                pos = pos == t.talonLen ? 0 : std::min(pos + draw, static_cast<int>(t.talonLen));
                ++taps;
                if (visited & (uint64_t{1} << pos)) break;
                visited |= uint64_t{1} << pos;
                if (pos > 0) tryCard(pos, taps);
            }
        }
        for (int s = 0; s < 4 && !narrow; ++s) {
            if (t.found[s] == 0) continue;
            const int card = s * 13 + t.found[s] - 1;
            if (IsSafeUp(t, card)) continue;
            // Down from a foundation only to take a card of the other colour at once, or to get at
            // the card beneath it when that one could be of use in a column.
            const int r = Rank(card);
            const int o = IsRed(card) ? 0 : 1;
            bool worth = reachable((o == 0 ? 0 : 1) * 13 + r - 2) || reachable((o == 0 ? 3 : 2) * 13 + r - 2);
            if (!worth && r >= 2) {
                Table below = t;
                --below.found[s];
                worth = !IsSafeUp(below, card - 1);
            }
            if (!worth) continue;
            if (r == 13) {
                const int e = FirstEmpty(t, -1);
                if (e >= 0) add(kFoundationToColumn, s, e, 0, 0, 5);
                continue;
            }
            eachColumn(onto[card], [&](int d) { add(kFoundationToColumn, s, d, 0, 0, 5); });
        }
        // Few moves: insertion sort, stable, best first.
        for (int i = 1; i < n; ++i) {
            const Move m = out[i];
            int j = i;
            while (j > 0 && out[j - 1].priority < m.priority) {
                out[j] = out[j - 1];
                --j;
            }
            out[j] = m;
        }
        return n;
    }

    static bool ToTable(const KlondikePosition& p, Table& t) {
        std::memset(&t, 0, sizeof t);
        for (int k = 0; k < 7; ++k) {
            if (p.columns[k].size() > kColumnCapacity) return false;
            t.len[k] = static_cast<uint8_t>(p.columns[k].size());
            t.down[k] = static_cast<uint8_t>(p.faceDown[k]);
            for (size_t i = 0; i < p.columns[k].size(); ++i)
                t.col[k][i] = static_cast<uint8_t>(p.columns[k][i]);
            TurnUp(t, k);
        }
        for (const auto& f : p.foundations)
            if (!f.empty()) t.found[Suit(f[0])] = static_cast<uint8_t>(f.size());
        int n = 0;
        for (int c : p.waste) t.talon[n++] = static_cast<uint8_t>(c);
        for (auto it = p.stock.rbegin(); it != p.stock.rend(); ++it) t.talon[n++] = static_cast<uint8_t>(*it);
        t.talonLen = static_cast<uint8_t>(n);
        t.waste = static_cast<uint8_t>(p.waste.size());
        return true;
    }

    // The search move as game moves (stock taps first); foundations are still given by suit.
    static void Emit(const Table& t, const Move& m, std::vector<SolverMove>& out) {
        using K = SolverMove::Kind;
        switch (m.kind) {
            case kColumnToFoundation:
                out.push_back({K::ColumnToFoundation, static_cast<int8_t>(t.col[m.src][t.len[m.src] - 1]),
                               static_cast<int8_t>(m.src), -1});
                break;
            case kColumnToColumn:
                out.push_back({K::ColumnToColumn, static_cast<int8_t>(t.col[m.src][m.index]),
                               static_cast<int8_t>(m.src), static_cast<int8_t>(m.dst)});
                break;
            case kTalonToFoundation:
            case kTalonToColumn:
                for (int i = 0; i < m.taps; ++i) out.push_back({K::StockTap, -1, -1, -1});
                out.push_back({m.kind == kTalonToFoundation ? K::WasteToFoundation : K::WasteToColumn,
                               static_cast<int8_t>(t.talon[m.index - 1]), -1,
                               static_cast<int8_t>(m.kind == kTalonToFoundation ? -1 : m.dst)});
                break;
            case kFoundationToColumn:
                out.push_back({K::FoundationToColumn, static_cast<int8_t>(m.src * 13 + t.found[m.src] - 1),
                               -1, static_cast<int8_t>(m.dst)});
                break;
        }
    }

    // Draw one with no card face down: the lowest card not yet up always can go, so play the stock
    // and waste out lowest first until the game's own win holds.
    void PlayOutStock(Table& t, std::vector<SolverMove>& out) const {
        while (t.talonLen > 0) {
            Move best{};
            int bestRank = 99;
            for (int k = 0; k < 7; ++k) {
                if (t.len[k] == 0) continue;
                const int top = t.col[k][t.len[k] - 1];
                if (GoesUp(t, top) && Rank(top) < bestRank) {
                    bestRank = Rank(top);
                    best = Move{kColumnToFoundation, static_cast<uint8_t>(k), 0, 0, 0, 0, 0};
                }
            }
            for (int q = 1; q <= t.talonLen; ++q) {
                const int card = t.talon[q - 1];
                if (GoesUp(t, card) && Rank(card) < bestRank) {
                    bestRank = Rank(card);
                    best = Move{kTalonToFoundation, 0, 0, static_cast<uint8_t>(q), TapsTo(t, q), 0, 0};
                }
            }
            if (bestRank == 99) return;  // cannot happen with no card face down; Finish then refuses
            Emit(t, best, out);
            Apply(t, best);
        }
    }

    // Replays the found line on the caller's table, naming the real foundations and checking every
    // move against the game's rules.
    // The line ends where the game's own win holds: the game then finishes by itself.
    bool Finish(const KlondikePosition& start, std::vector<SolverMove>& line) const {
        KlondikePosition p = start;
        if (p.IsWon()) {
            line.clear();
            return true;
        }
        for (size_t i = 0; i < line.size(); ++i) {
            SolverMove& m = line[i];
            if (m.kind == SolverMove::Kind::ColumnToFoundation ||
                m.kind == SolverMove::Kind::WasteToFoundation) {
                m.to = static_cast<int8_t>(p.FoundationFor(m.card));
            } else if (m.kind == SolverMove::Kind::FoundationToColumn) {
                for (int f = 0; f < 4; ++f)
                    if (!p.foundations[f].empty() && p.foundations[f].back() == m.card)
                        m.from = static_cast<int8_t>(f);
            }
            if (!p.Apply(m, draw)) return false;
            if (p.IsWon()) {
                line.resize(i + 1);
                return true;
            }
        }
        return false;
    }

    enum class Outcome { kWon, kExhausted, kCut };

    // Depth-first search from root; on a win the frames 0..depth hold the line. `states` counts up.
    Outcome Search(const Table& root, int64_t maxStates, int64_t maxMilliseconds,
                   std::chrono::steady_clock::time_point started, int64_t& states, int& depth) {
        auto ignore = [](const Table&, const Move&) {};
        seen.Clear();
        seen.Insert(Key(root, Need{}));
        ++states;
        int64_t local = 1;
        depth = -1;
        size_t moveTop = 0;
        auto push = [&](const Table& t, const Need& need) {
            ++depth;
            if (depth >= static_cast<int>(frames.size())) frames.resize(frames.size() * 2);
            if (moveTop + kMaxMovesPerTable > moves.size()) moves.resize(moves.size() * 2);
            Frame& f = frames[depth];
            f.table = t;
            f.need = need;
            f.moveBegin = static_cast<uint32_t>(moveTop);
            f.moveCount = static_cast<uint32_t>(Generate(f.table, f.need, &moves[moveTop]));
            f.next = 0;
            moveTop += f.moveCount;
        };
        push(root, Need{});
        while (depth >= 0) {
            Frame& f = frames[depth];
            if (f.next == f.moveCount) {
                moveTop = f.moveBegin;
                --depth;
                continue;
            }
            const Move& m = moves[f.moveBegin + f.next++];
            Table child = f.table;
            Apply(child, m);
            AutoPlay(child, ignore, m.kind != kFoundationToColumn);
            if (IsWon(child)) return Outcome::kWon;
            const Need need = NeedAfter(f.table, m, child);
            if (!seen.Insert(Key(child, need))) continue;
            ++states;
            if (++local >= maxStates) return Outcome::kCut;
            if ((states & 1023) == 0 &&
                ((maxMilliseconds > 0 &&
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                          .count() >= static_cast<double>(maxMilliseconds)) ||
                 cancel.load(std::memory_order_relaxed) || (stop && stop->load(std::memory_order_relaxed))))
                return Outcome::kCut;
            push(child, need);
        }
        return Outcome::kExhausted;
    }

    SolverResult Solve(const KlondikePosition& position, int drawCount, const SolverBudget& budget) {
        using Clock = std::chrono::steady_clock;
        const auto started = Clock::now();
        SolverResult result;
        auto elapsed = [&] {
            return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        };
        draw = drawCount == 3 ? 3 : 1;
        cancel.store(false, std::memory_order_relaxed);
        stop = budget.stop;
        if (stop && stop->load()) {
            result.milliseconds = elapsed();
            return result;  // Undecided
        }
        Table root;
        if (!position.IsValid() || !ToTable(position, root) || root.talonLen > 52) {
            result.verdict = SolverResult::Verdict::InvalidPosition;
            result.milliseconds = elapsed();
            return result;
        }
        auto ignore = [](const Table&, const Move&) {};
        AutoPlay(root, ignore, true);
        bool won = IsWon(root);
        if (!won && HasStuckCards(root)) {
            result.verdict = SolverResult::Verdict::NotWinnable;
            result.states = 1;
            result.milliseconds = elapsed();
            return result;
        }
        bool cut = false;
        int depth = -1;
        int64_t states = 0;
        // The passes: short narrow and full searches (small wins and small proofs of loss come at
        // once); a narrow search (no run taken off a face-up card unless that card goes up, nothing down from
        // a foundation), where most winnable deals fall; narrow searches again, each with the moves
        // of close worth in another order, since a depth-first search that went wrong early seldom
        // recovers; then the full search with what is left. A win in any pass is as good as any (its
        // line is checked like every other); only a full search that runs out of tables proves a
        // deal lost.
        // Each pass but the last also stops at its share of the time budget, so that on a slower
        // or busier machine the last full pass still gets its part.
        struct Pass {
            bool narrow;
            int64_t cap;  // distinct tables; the last pass takes what is left
            double share;
            int jitter;
        };
        constexpr int kRestarts = 6;
        Pass passes[kRestarts + 4];
        int count = 0;
        passes[count++] = {true, std::min<int64_t>(budget.maxStates, 20'000), 0.02, 0};
        passes[count++] = {false, std::min<int64_t>(budget.maxStates, 20'000), 0.02, 0};
        passes[count++] = {true, std::min<int64_t>(budget.maxStates / 4, 1'000'000), 0.40, 0};
        for (int i = 0; i < kRestarts; ++i)
            passes[count++] = {true, std::min<int64_t>(budget.maxStates / 20, 100'000), 0.04, 60};
        passes[count++] = {false, 0, 1.0, 0};
        auto outOfTime = [&] {
            return (budget.maxMilliseconds > 0 && elapsed() >= static_cast<double>(budget.maxMilliseconds)) ||
                   cancel.load(std::memory_order_relaxed) || (stop && stop->load(std::memory_order_relaxed));
        };
        for (int pass = 0; pass < count && !won; ++pass) {
            const bool last = pass == count - 1;
            const int64_t cap = last ? budget.maxStates - states : passes[pass].cap;
            if (cap <= 0) {
                if (last) cut = true;
                continue;
            }
            narrow = passes[pass].narrow;
            jitter = passes[pass].jitter;
            jitterState = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(pass + 1);
            int64_t ms = budget.maxMilliseconds;
            if (ms > 0 && !last)
                ms = std::min(
                    ms, std::max<int64_t>(1, static_cast<int64_t>(elapsed() + passes[pass].share *
                                                                                  static_cast<double>(ms))));
            const Outcome o = Search(root, cap, ms, started, states, depth);
            won = o == Outcome::kWon;
            if (o == Outcome::kExhausted && !narrow) break;  // every table tried: lost
            if (o == Outcome::kCut && (last || outOfTime())) {
                cut = true;
                break;
            }
        }
        jitter = 0;
        result.states = states;
        if (won) {
            // The line: the root's own safe moves, then each frame's chosen move and what it set off.
            Table replay;
            ToTable(position, replay);
            auto record = [&](const Table& at, const Move& m) { Emit(at, m, result.moves); };
            AutoPlay(replay, record, true);
            for (int i = 0; i <= depth; ++i) {
                const Move& m = moves[frames[i].moveBegin + frames[i].next - 1];
                Emit(replay, m, result.moves);
                Apply(replay, m);
                AutoPlay(replay, record, m.kind != kFoundationToColumn);
            }
            PlayOutStock(replay, result.moves);
            if (Finish(position, result.moves)) {
                result.verdict = SolverResult::Verdict::Winnable;
            } else {
                result.moves.clear();
                result.verdict = SolverResult::Verdict::Undecided;  // never expected; see the tests
            }
        } else {
            result.verdict = cut ? SolverResult::Verdict::Undecided : SolverResult::Verdict::NotWinnable;
        }
        result.milliseconds = elapsed();
        return result;
    }
};

const char* VerdictName(SolverResult::Verdict verdict) {
    switch (verdict) {
        case SolverResult::Verdict::Winnable:
            return "winnable";
        case SolverResult::Verdict::NotWinnable:
            return "not-winnable";
        case SolverResult::Verdict::Undecided:
            return "undecided";
        case SolverResult::Verdict::InvalidPosition:
            return "invalid";
    }
    return "?";
}

KlondikeSolver::KlondikeSolver() : impl_(std::make_unique<Impl>()) {}
KlondikeSolver::~KlondikeSolver() = default;

SolverResult KlondikeSolver::Solve(const KlondikePosition& position, int drawCount,
                                   const SolverBudget& budget) {
    return impl_->Solve(position, drawCount, budget);
}

void KlondikeSolver::Cancel() { impl_->cancel.store(true, std::memory_order_relaxed); }

}  // namespace Games::solitaire
