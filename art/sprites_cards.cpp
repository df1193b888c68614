// The two card decks: a classic one and a pastel "candy" one. Suits are vector paths; court cards are our
// own simple figures.

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/draw_kit.h"
#include "art/sprite_recipes.h"

namespace art::recipes {

namespace {

// Draws playing-card faces and backs with cairo in a 150 by 210 space and registers them as sprite
// recipes. AddCardSprites crosses the suit table with ranks 1 to 13 and gives the registry a
// drawing callback per card. A face callback paints the paper, then the corner indices, then a
// middle chosen by rank: one big suit, a pip grid or a court figure. Layers go down back to front,
// so the order of calls is part of the picture. The helpers share the context's path, source, line
// style, clip and transform, and whatever is set outside a save/restore pair carries over to later
// calls.
constexpr double kW = 150, kH = 210, kRadius = 12;

// The name becomes part of the sprite key, so changing it changes the key. The classic deck picks
// its colours from the red flag, while the candy deck ignores that flag and switches on the suit.
struct SuitInfo {
    const char* name;
    Suit suit;
    bool red;
};
constexpr SuitInfo kSuits[] = {
    {"clubs", Suit::Clubs, false},
    {"diamonds", Suit::Diamonds, true},
    {"hearts", Suit::Hearts, true},
    {"spades", Suit::Spades, false},
};

// Ranks run from 1 for the ace to 13 for the king. Any number outside the four letter cases is
// printed in decimal, without a range check.
std::string RankText(int rank) {
    switch (rank) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(rank);
    }
}

// Pip centres for ranks 2-10 on a 150x210 card; pips below the middle are drawn upside down.
std::vector<std::pair<double, double>> PipLayout(int rank) {
    // Three columns at x = 50, 75 and 100, and rows from t = 46 to b = 164 with the middle at 105,
    // half the card height. The rows lie evenly about that middle, so a half turn of the card maps
    // the outer rows onto one another. The span h is 118.
    const double l = 50, c = 75, rr = 100, t = 46, b = 164, m = 105, h = b - t;
    std::vector<std::pair<double, double>> p;
    // Adds one column of pips at a fixed x. The cases below build a layout by calling it once per
    // column.
    auto col = [&](double x, std::initializer_list<double> ys) {
        for (double y : ys) p.push_back({x, y});
    };
    switch (rank) {
        case 2:
            col(c, {t, b});
            break;
        case 3:
            col(c, {t, m, b});
            break;
        case 4:
            col(l, {t, b});
            col(rr, {t, b});
            break;
        case 5:
            col(l, {t, b});
            col(rr, {t, b});
            col(c, {m});
            break;
        case 6:
            col(l, {t, m, b});
            col(rr, {t, m, b});
            break;
        case 7:
            col(l, {t, m, b});
            col(rr, {t, m, b});
            // The odd pip sits halfway between the top and middle rows, at (46 + 105) / 2 = 75.5.
            // Rank 8 adds its mirror image at 134.5.
            col(c, {(t + m) / 2});
            break;
        case 8:
            col(l, {t, m, b});
            col(rr, {t, m, b});
            col(c, {(t + m) / 2, (m + b) / 2});
            break;
        case 9:
            // Four rows split the span into thirds: 46, 85.3, 124.7 and 164.
            col(l, {t, t + h / 3, t + 2 * h / 3, b});
            col(rr, {t, t + h / 3, t + 2 * h / 3, b});
            col(c, {m});
            break;
        case 10:
            col(l, {t, t + h / 3, t + 2 * h / 3, b});
            col(rr, {t, t + h / 3, t + 2 * h / 3, b});
            // One sixth of the span is 19.7, which puts the two centre pips at 65.7 and 144.3,
            // midway between the first two and the last two rows of the side columns.
            col(c, {t + h / 6, b - h / 6});
            break;
        // Aces, court cards and out-of-range ranks give an empty list, so ForEachPip draws nothing
        // for them.
        default:
            break;
    }
    return p;
}

// Runs `draw` twice: as is, and turned half a turn about the card centre (for indices and court halves).
template <class F>
void BothEnds(cairo_t* cr, F&& draw) {
    // The first pass runs in the caller's own state, so line settings or clips made inside the
    // callback outlive it unless the callback saves and restores them itself. The second pass is
    // wrapped here.
    draw();
    cairo_save(cr);
    // Cairo applies the latest transform to points first, so these three calls read bottom up:
    // move the card centre to the origin, turn, move back. A point (x, y) lands on (150 - x, 210 -
    // y), so an index drawn at (17, 24) reappears at (133, 186).
    cairo_translate(cr, kW / 2, kH / 2);
    cairo_rotate(cr, kPi);
    cairo_translate(cr, -kW / 2, -kH / 2);
    draw();
    cairo_restore(cr);
}

// Calls the callback once per pip with the origin already moved to the pip's centre. The callback
// therefore gets (0, 0) and must draw around it, and its shading and highlights turn along with
// the shape.
void ForEachPip(cairo_t* cr, int rank, const std::function<void(double, double)>& pip) {
    for (auto [x, y] : PipLayout(rank)) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The extra 1 is a margin against rounding: the middle row at 105 stays upright, while the
        // next row down, 124.7 in the four-row layouts, is well past 106 and gets turned.
        if (y > kH / 2 + 1) cairo_rotate(cr, kPi);
        pip(0, 0);
        cairo_restore(cr);
    }
}

// ---------- classic deck ----------

const Rgb kClassicRed = Hex(0xD21F2C);
const Rgb kClassicBlack = Hex(0x1D2130);
const Rgb kGoldTrim = Hex(0xE7B43C);
const Rgb kSkin = Hex(0xF8D7B8);

// The gradient is tied to the centre and size, so a small index suit and a large pip run through
// the same light-to-dark range.
void ClassicSuit(cairo_t* cr, const SuitInfo& s, double cx, double cy, double size) {
    const Rgb c = s.red ? kClassicRed : kClassicBlack;
    SuitPath(cr, s.suit, cx, cy, size);
    SourceVertical(cr, cy - size / 2, cy + size / 2, Lighter(c, 0.18), Darker(c, 0.1));
    cairo_fill(cr);
}

// The outline is inset by 1 because a stroke is centred on its path and half its width falls
// outside. With a 1.5 border that is 0.75, which leaves 0.25 before the sprite's edge.
void CardBody(cairo_t* cr, Rgb top, Rgb bottom, Rgb border, double borderWidth) {
    RoundedRect(cr, 1, 1, kW - 2, kH - 2, kRadius);
    SourceVertical(cr, 1, kH - 1, top, bottom);
    // Preserving the path lets the border stroke follow exactly the outline that was just filled.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, borderWidth);
    SetColor(cr, border);
    cairo_stroke(cr);
}

void ClassicIndex(cairo_t* cr, const SuitInfo& s, int rank) {
    TextStyle t;
    t.size = 28;
    t.fill = s.red ? kClassicRed : kClassicBlack;
    t.serif = true;
    // 10 is the one label with two characters, so it alone asks for the condensed style.
    t.condensed = rank == 10;
    t.maxWidth = 24;
    BothEnds(cr, [&] {
        DrawText(cr, RankText(rank), 17, 24, t);
        ClassicSuit(cr, s, 17, 49, 17);
    });
}

// One half of a court figure, drawn in the upper half of the frame; the caller mirrors it.
void CourtHalf(cairo_t* cr, const SuitInfo& s, int rank) {
    // Robe and accent swap the same two colours: red suits wear red with blue details, black suits
    // wear blue with red details.
    const Rgb robe = s.red ? Hex(0xC8202C) : Hex(0x2F5FB3);
    const Rgb accent = s.red ? Hex(0x2F5FB3) : Hex(0xC8202C);
    const Rgb ink = Hex(0x2A2033);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Robe and shoulders.
    cairo_move_to(cr, 38, 105);
    // The robe's base lies at y = 105, half the card height, so the upright half and its turned
    // copy meet there without a gap.
    cairo_curve_to(cr, 40, 88, 46, 80, 58, 77);
    cairo_line_to(cr, 92, 77);
    cairo_curve_to(cr, 104, 80, 110, 88, 112, 105);
    cairo_close_path(cr);
    SourceVertical(cr, 77, 105, Lighter(robe, 0.15), Darker(robe, 0.1));
    cairo_fill_preserve(cr);
    // This width also serves the trim, collar, hair and face outlines that follow. It holds until
    // the smile changes it.
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, ink);
    cairo_stroke(cr);
    // Gold trim down the front and a collar in the accent colour.
    cairo_move_to(cr, 66, 78);
    cairo_line_to(cr, 75, 105);
    cairo_line_to(cr, 84, 78);
    cairo_close_path(cr);
    SetColor(cr, kGoldTrim);
    cairo_fill_preserve(cr);
    SetColor(cr, ink);
    cairo_stroke(cr);
    cairo_move_to(cr, 56, 78);
    cairo_curve_to(cr, 64, 86, 86, 86, 94, 78);
    cairo_line_to(cr, 90, 74);
    cairo_curve_to(cr, 82, 79, 68, 79, 60, 74);
    cairo_close_path(cr);
    SetColor(cr, accent);
    cairo_fill_preserve(cr);
    SetColor(cr, ink);
    cairo_stroke(cr);
    // Little suit emblem on the chest.
    SuitPath(cr, s.suit, 52, 95, 12);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    // Hair behind the face for the queen.
    if (rank == 12) {
        // The hair has to come before the face ellipse, which then covers its middle and leaves a
        // frame around the head.
        cairo_move_to(cr, 59, 76);
        cairo_curve_to(cr, 54, 60, 58, 42, 75, 42);
        cairo_curve_to(cr, 92, 42, 96, 60, 91, 76);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xE0A030));
        cairo_fill_preserve(cr);
        SetColor(cr, ink);
        cairo_stroke(cr);
    }
    // Face.
    Ellipse(cr, 75, 61, 12.5, 14);
    SetColor(cr, kSkin);
    cairo_fill_preserve(cr);
    SetColor(cr, ink);
    cairo_stroke(cr);
    SetColor(cr, ink);
    Circle(cr, 70.5, 60, 1.6);
    Circle(cr, 79.5, 60, 1.6);
    cairo_fill(cr);
    // With y pointing down, angles grow clockwise on screen, so an arc from 0.2 pi to 0.8 pi
    // passes through the bottom of the circle and reads as a smile, lowest at y = 69. The fill
    // just above emptied the path; a leftover current point would be joined to the arc by a line.
    cairo_arc(cr, 75, 64, 5, kPi * 0.2, kPi * 0.8);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    SetColor(cr, Hex(0xF08C8C), 0.6);
    Circle(cr, 67.5, 66, 2.5);
    Circle(cr, 82.5, 66, 2.5);
    cairo_fill(cr);
    // Goes back to the outline width after the thinner smile, for the beard, hat and feather
    // strokes.
    cairo_set_line_width(cr, 1.5);
    if (rank == 13) {
        // King: beard and a pointed crown.
        cairo_move_to(cr, 63, 64);
        // The outer edge dips to y = 76 at the centre and the returning edge to y = 70, which
        // makes a crescent just under the smile instead of a patch over the mouth.
        cairo_curve_to(cr, 63, 80, 87, 80, 87, 64);
        cairo_curve_to(cr, 84, 72, 66, 72, 63, 64);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x8A5A2C));
        cairo_fill_preserve(cr);
        SetColor(cr, ink);
        cairo_stroke(cr);
        // Each branch ends with its headgear as an unpainted path. The shared gradient, fill and
        // stroke after the branches paint it, so a new branch must also leave a closed path
        // behind.
        cairo_move_to(cr, 62, 50);
        cairo_line_to(cr, 60, 34);
        cairo_line_to(cr, 67, 42);
        cairo_line_to(cr, 75, 30);
        cairo_line_to(cr, 83, 42);
        cairo_line_to(cr, 90, 34);
        cairo_line_to(cr, 88, 50);
        cairo_close_path(cr);
    } else if (rank == 12) {
        // Queen: a rounded tiara.
        cairo_move_to(cr, 63, 50);
        cairo_curve_to(cr, 64, 40, 70, 36, 75, 36);
        cairo_curve_to(cr, 80, 36, 86, 40, 87, 50);
        cairo_close_path(cr);
    } else {
        // Jack: a soft cap with a feather.
        cairo_move_to(cr, 60, 52);
        cairo_curve_to(cr, 60, 38, 90, 38, 90, 52);
        cairo_close_path(cr);
    }
    // The range 30 to 52 runs from the tip of the king's crown to the brim of the jack's cap.
    // Crowns are gold, and the cap takes the accent colour.
    SourceVertical(cr, 30, 52, Lighter(rank == 11 ? accent : kGoldTrim, 0.3),
                   rank == 11 ? accent : kGoldTrim);
    cairo_fill_preserve(cr);
    SetColor(cr, ink);
    cairo_stroke(cr);
    if (rank == 11) {
        cairo_move_to(cr, 86, 44);
        cairo_curve_to(cr, 96, 34, 102, 36, 104, 30);
        cairo_curve_to(cr, 100, 40, 94, 44, 88, 48);
        cairo_close_path(cr);
        SetColor(cr, kGoldTrim);
        cairo_fill_preserve(cr);
        SetColor(cr, ink);
        cairo_stroke(cr);
    } else {
        // King and queen get a jewel in the accent colour. The king's sits one unit lower, on his
        // taller crown.
        Circle(cr, 75, rank == 13 ? 44 : 43, 2.6);
        SetColor(cr, accent);
        cairo_fill(cr);
    }
    // The sceptre / flower each figure holds, topped by the suit.
    cairo_move_to(cr, 100, 104);
    // The staff stops at y = 70 while the suit on top is shaded from 57 to 71, so the suit, drawn
    // afterwards, hides the staff's end.
    cairo_line_to(cr, 100, 70);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, kGoldTrim);
    cairo_stroke(cr);
    ClassicSuit(cr, s, 100, 64, 14);
}

void ClassicCourt(cairo_t* cr, const SuitInfo& s, int rank) {
    // The frame spans 34 to 116 across and 20 to 190 down, so its centre is the card centre (75,
    // 105). BothEnds relies on this: a half turn maps the frame onto itself.
    const double fx = 34, fy = 20, fw = 82, fh = 170;
    RoundedRect(cr, fx, fy, fw, fh, 5);
    SourceVertical(cr, fy, fy + fh, Hex(0xFFF7E4), Hex(0xFFF0D2));
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRect(cr, fx, fy, fw, fh, 5);
    cairo_clip(cr);
    BothEnds(cr, [&] {
        // A clip can shrink but not grow, so each pass needs its own save and restore. Without
        // them the lower half would be clipped to its overlap with the upper half, which has no
        // area.
        cairo_save(cr);
        // The rectangle covers y = 20 to 105. In the second pass it turns with the transform and
        // becomes the lower half of the frame.
        cairo_rectangle(cr, fx, fy, fw, kH / 2 - fy);
        cairo_clip(cr);
        CourtHalf(cr, s, rank);
        cairo_restore(cr);
    });
    cairo_restore(cr);
    // The divider is 1.5 wide and covers 104.25 to 105.75, exactly where the ink lines along the
    // two robe bases meet.
    cairo_move_to(cr, fx, kH / 2);
    cairo_line_to(cr, fx + fw, kH / 2);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, kGoldTrim);
    cairo_stroke(cr);
    // The frame is stroked after the clip is gone, otherwise the outer half of the line would be
    // cut off.
    RoundedRect(cr, fx, fy, fw, fh, 5);
    cairo_set_line_width(cr, 2);
    SetColor(cr, s.red ? kClassicRed : kClassicBlack);
    cairo_stroke(cr);
    RoundedRect(cr, fx + 3, fy + 3, fw - 6, fh - 6, 3);
    cairo_set_line_width(cr, 1);
    SetColor(cr, kGoldTrim);
    cairo_stroke(cr);
}

// Body and indices go first, then rank picks the middle: 1 is the ace, 2 to 10 use the pip grid,
// and anything higher is treated as a court card.
void ClassicCard(cairo_t* cr, const SuitInfo& s, int rank) {
    CardBody(cr, Hex(0xFFFFFF), Hex(0xF7F6F1), Hex(0xB9BDC8), 1.5);
    ClassicIndex(cr, s, rank);
    if (rank == 1) {
        const Rgb c = s.red ? kClassicRed : kClassicBlack;
        if (s.suit == Suit::Spades) {
            // The ace of spades traditionally gets a little ornament.
            Circle(cr, 75, 106, 46);
            cairo_set_line_width(cr, 1.5);
            SetColor(cr, kGoldTrim);
            cairo_stroke(cr);
        }
        // The spade is a little smaller because it shares the middle with the ring, which is 92
        // across. The gradient below spans 106 plus or minus 40, which fits the size of 80 and is
        // used for the spade as well.
        SuitPath(cr, s.suit, 75, 106, s.suit == Suit::Spades ? 74 : 80);
        SourceVertical(cr, 66, 146, Lighter(c, 0.25), Darker(c, 0.1));
        cairo_fill(cr);
    } else if (rank <= 10) {
        // Ranks 9 and 10 have four pips in a side column, about 39 apart instead of 59 in the
        // three-row layouts, so their pips shrink.
        const double size = rank >= 9 ? 24 : 27;
        ForEachPip(cr, rank, [&](double x, double y) { ClassicSuit(cr, s, x, y, size); });
    } else {
        ClassicCourt(cr, s, rank);
    }
}

// ---------- candy deck ----------

struct CandyColors {
    // Candy fills these by position, so reordering the fields would silently swap colours.
    Rgb paperTop, paperBottom, border, suit, suitDark;
};
CandyColors Candy(const SuitInfo& s) {
    switch (s.suit) {
        case Suit::Hearts:
            return {Hex(0xFFF0F5), Hex(0xFFD9E7), Hex(0xFF9EC2), Hex(0xFF4F8B), Hex(0xC2245C)};
        case Suit::Diamonds:
            return {Hex(0xFFF7EA), Hex(0xFFE6C6), Hex(0xFFBE7A), Hex(0xFF8A3D), Hex(0xC45A12)};
        case Suit::Clubs:
            return {Hex(0xEFFCF5), Hex(0xD2F4E3), Hex(0x8EDDB8), Hex(0x22B573), Hex(0x117A4B)};
        // Spades take the default branch, which also guarantees a return value for any other
        // enumerator.
        default:
            return {Hex(0xF4F1FF), Hex(0xE2DBFF), Hex(0xB3A6FF), Hex(0x6D5CE8), Hex(0x4334AE)};
    }
}

void CandySuit(cairo_t* cr, const SuitInfo& s, double cx, double cy, double size) {
    const CandyColors c = Candy(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    CandySuitPath(cr, s.suit, cx, cy, size);
    // The outline is stroked before the fill. The fill then hides the inner half, so at size 72
    // the line is 6.48 wide but about 3.24 shows outside the shape. The width and round joins set
    // here stay in force for the caller.
    cairo_set_line_width(cr, size * 0.09);
    SetColor(cr, c.suitDark);
    cairo_stroke_preserve(cr);
    SourceVertical(cr, cy - size / 2, cy + size / 2, Lighter(c.suit, 0.35), c.suit);
    cairo_fill(cr);
    // Candy shine.
    cairo_save(cr);
    // Offsets and radii of the shine are fractions of the size: at size 72 it sits 12.2 left of
    // and 14.4 above the centre. Moving the origin there before rotating tilts the ellipse about
    // its own centre.
    cairo_translate(cr, cx - size * 0.17, cy - size * 0.2);
    cairo_rotate(cr, -0.6);
    Ellipse(cr, 0, 0, size * 0.13, size * 0.07);
    SetColor(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    Circle(cr, cx + size * 0.02, cy - size * 0.3, size * 0.035);
    SetColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
}

void CandyIndex(cairo_t* cr, const SuitInfo& s, int rank) {
    const CandyColors c = Candy(s);
    BothEnds(cr, [&] {
        TextStyle t;
        t.size = 26;
        t.condensed = rank == 10;
        t.maxWidth = 22;
        cairo_save(cr);
        // Save and restore do not cover the current path, so it is cleared before the letter
        // outline is added.
        cairo_new_path(cr);
        TextPath(cr, RankText(rank), 18, 24, t);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Three layers reuse one path, widest first: a dark stroke of 8, a white one of 4.5, then
        // the fill. Around the letter this leaves 2.25 of white and another 1.75 of dark. In the
        // opposite order the wide stroke would bury the rest.
        cairo_set_line_width(cr, 8);
        SetColor(cr, c.suitDark);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4.5);
        SetColor(cr, {1, 1, 1});
        cairo_stroke_preserve(cr);
        SourceVertical(cr, 12, 36, Lighter(c.suit, 0.3), c.suit);
        cairo_fill(cr);
        cairo_restore(cr);
        CandySuit(cr, s, 18, 50, 17);
    });
}

// Draws a single upright figure, unlike the mirrored classic courts. The round caps and joins set
// here are not undone inside, so the caller wraps the call in save and restore.
void CuteFace(cairo_t* cr, const SuitInfo& s, int rank) {
    const CandyColors c = Candy(s);
    const Rgb ink = Hex(0x4A2C40);
    const double cx = 75, cy = 100;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Shoulders in the suit colour.
    cairo_move_to(cr, 40, 176);
    cairo_curve_to(cr, 40, 146, 56, 134, 75, 134);
    cairo_curve_to(cr, 94, 134, 110, 146, 110, 176);
    cairo_close_path(cr);
    SourceVertical(cr, 134, 176, Lighter(c.suit, 0.3), c.suit);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, c.suitDark);
    cairo_stroke(cr);
    CandySuit(cr, s, 75, 158, 20);
    if (rank == 12) {
        // Long hair framing the face.
        cairo_move_to(cr, 48, 128);
        cairo_curve_to(cr, 40, 96, 50, 70, 75, 70);
        cairo_curve_to(cr, 100, 70, 110, 96, 102, 128);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xFFB45C));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0xB8702A));
        // No width is set for the hair, so this stroke uses the one CandySuit left behind for the
        // emblem: 20 * 0.09 = 1.8. Resizing the emblem changes this outline too.
        cairo_stroke(cr);
    }
    Circle(cr, cx, cy, 26);
    SourceVertical(cr, cy - 26, cy + 26, Hex(0xFFE6D2), Hex(0xFAD0B4));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0xC98E6E));
    cairo_stroke(cr);
    if (rank == 11) {
        // Jack: fringe and a round cap with a pompom.
        cairo_move_to(cr, 49, 96);
        // The fringe is a band from about y = 78 to 88.5 at the centre. The cap drawn next ends at
        // y = 86, so a thin strip shows in the middle and more towards the temples.
        cairo_curve_to(cr, 48, 72, 102, 72, 101, 96);
        cairo_curve_to(cr, 92, 86, 60, 86, 49, 96);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x8A5A3C));
        cairo_fill(cr);
        cairo_move_to(cr, 50, 86);
        cairo_curve_to(cr, 50, 58, 100, 58, 100, 86);
        cairo_close_path(cr);
        SourceVertical(cr, 62, 86, Lighter(c.suit, 0.4), c.suit);
        cairo_fill_preserve(cr);
        SetColor(cr, c.suitDark);
        cairo_stroke(cr);
        Circle(cr, 75, 62, 6);
        SetColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        SetColor(cr, c.suitDark);
        cairo_stroke(cr);
    } else {
        // King and queen: a golden crown, taller for the king.
        const double top = rank == 13 ? 52 : 60;
        cairo_move_to(cr, 55, 82);
        cairo_line_to(cr, 52, top + 4);
        cairo_line_to(cr, 63, top + 14);
        cairo_line_to(cr, 75, top);
        cairo_line_to(cr, 87, top + 14);
        cairo_line_to(cr, 98, top + 4);
        cairo_line_to(cr, 95, 82);
        cairo_close_path(cr);
        SourceVertical(cr, top, 82, Hex(0xFFF08A), Hex(0xF5B02A));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        SetColor(cr, Hex(0xB0700E));
        cairo_stroke(cr);
        // The first entry spells out the pair type so the list's element type can be deduced; the
        // other entries may then be plain braces. The points repeat the three crown tips above and
        // must move with them.
        for (auto [x, y] : {std::pair{52.0, top + 4}, {75.0, top}, {98.0, top + 4}}) {
            Circle(cr, x, y, 3.5);
            SetColor(cr, c.suit);
            cairo_fill(cr);
        }
    }
    // Eyes with a glint, blush and a smile.
    for (double ex : {cx - 9.5, cx + 9.5}) {
        Ellipse(cr, ex, cy + 2, 3.6, 4.4);
        SetColor(cr, ink);
        cairo_fill(cr);
        // The glint is shifted right in both eyes rather than mirrored, as if one light shone on
        // the face.
        Circle(cr, ex + 1.2, cy + 0.4, 1.3);
        SetColor(cr, {1, 1, 1});
        cairo_fill(cr);
    }
    for (double bx : {cx - 16, cx + 16}) {
        Ellipse(cr, bx, cy + 10, 5, 3.2);
        SetColor(cr, Hex(0xFF8FAF), 0.6);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy + 9, 6, kPi * 0.15, kPi * 0.85);
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, ink);
    cairo_stroke(cr);
    if (rank == 13) {
        // A curly moustache.
        cairo_move_to(cr, cx, cy + 12);
        // The two halves mirror each other about cx, and each starts with its own move to the
        // shared centre, so one stroke draws both without a connecting line.
        cairo_curve_to(cr, cx - 6, cy + 8, cx - 12, cy + 10, cx - 13, cy + 15);
        cairo_move_to(cr, cx, cy + 12);
        cairo_curve_to(cr, cx + 6, cy + 8, cx + 12, cy + 10, cx + 13, cy + 15);
        cairo_set_line_width(cr, 3);
        SetColor(cr, Hex(0x8A5A3C));
        cairo_stroke(cr);
    }
}

void CandyCard(cairo_t* cr, const SuitInfo& s, int rank) {
    const CandyColors c = Candy(s);
    CardBody(cr, c.paperTop, c.paperBottom, c.border, 3);
    RoundedRect(cr, 6, 6, kW - 12, kH - 12, kRadius - 4);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, {1, 1, 1}, 0.9);
    cairo_stroke(cr);
    CandyIndex(cr, s, rank);
    if (rank == 1) {
        Circle(cr, 75, 106, 46);
        SetColor(cr, {1, 1, 1}, 0.6);
        cairo_fill(cr);
        CandySuit(cr, s, 75, 106, 72);
        for (auto [x, y, r] : {std::array{48.0, 62.0, 5.0}, {106.0, 150.0, 4.0}, {110.0, 68.0, 3.0}}) {
            Circle(cr, x, y, r);
            SetColor(cr, c.border);
            cairo_fill(cr);
        }
    } else if (rank <= 10) {
        const double size = rank >= 9 ? 24 : 27;
        ForEachPip(cr, rank, [&](double x, double y) { CandySuit(cr, s, x, y, size); });
    } else {
        RoundedRect(cr, 36, 24, 78, 162, 18);
        SetColor(cr, {1, 1, 1}, 0.75);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        SetColor(cr, c.border);
        cairo_stroke(cr);
        cairo_save(cr);
        // The stroke consumed the panel path, so it is built again for the clip. Both calls need
        // the same numbers or the figure would be cut along a different edge than the one drawn.
        RoundedRect(cr, 36, 24, 78, 162, 18);
        cairo_clip(cr);
        CuteFace(cr, s, rank);
        cairo_restore(cr);
        // The corner suits come after the restore, free of the figure's clip and line settings.
        // They are shaded from y = 33 to 47, above the side tips of the king's crown.
        CandySuit(cr, s, 50, 40, 14);
        CandySuit(cr, s, 100, 40, 14);
    }
}

}  // namespace

// Registers 4 suits times 13 ranks in two decks, plus two backs: 106 sprites.
void AddCardSprites(Registry& r) {
    for (const SuitInfo& s : kSuits) {
        for (int rank = 1; rank <= 13; ++rank) {
            // Keys carry the numeric rank, not the letter, so the queen of hearts is
            // card_default_hearts_12. The candy loop builds the same tail, and the two decks
            // differ just in the prefix.
            const std::string tail = std::string(s.name) + "_" + std::to_string(rank);
            r.Add(Sheet::Solitaire, "card_default_" + tail, kW, kH,
                  [s, rank](cairo_t* cr, const Frame&) { ClassicCard(cr, s, rank); });
        }
    }
    for (const SuitInfo& s : kSuits) {
        for (int rank = 1; rank <= 13; ++rank) {
            const std::string tail = std::string(s.name) + "_" + std::to_string(rank);
            r.Add(Sheet::Solitaire, "card_candy_" + tail, kW, kH,
                  [s, rank](cairo_t* cr, const Frame&) { CandyCard(cr, s, rank); });
        }
    }
    r.Add(Sheet::Solitaire, "card_back_default", kW, kH, [](cairo_t* cr, const Frame&) {
        CardBody(cr, Hex(0xFFFFFF), Hex(0xF3F3F0), Hex(0xB9BDC8), 1.5);
        RoundedRect(cr, 9, 9, kW - 18, kH - 18, 7);
        SourceVertical(cr, 9, kH - 9, Hex(0x2D62C4), Hex(0x173F92));
        cairo_fill(cr);
        cairo_save(cr);
        RoundedRect(cr, 9, 9, kW - 18, kH - 18, 7);
        cairo_clip(cr);
        // Diamond lattice.
        cairo_set_line_width(cr, 1.6);
        SetColor(cr, Hex(0x6F9BEA), 0.55);
        // Each turn adds one falling and one rising 45-degree line. Starting at -210 is what
        // reaches the far corners: that falling line ends at (0, 210). Lines beyond the panel are
        // removed by the clip.
        for (double d = -kH; d < kW + kH; d += 13) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d + kH, kH);
            cairo_move_to(cr, d, kH);
            cairo_line_to(cr, d + kH, 0);
        }
        // One stroke for the whole lattice keeps the crossings at the same 0.55 opacity; separate
        // strokes would darken them twice.
        cairo_stroke(cr);
        for (double y = 9; y < kH; y += 13) {
            // Shifts every other row by half a step. Rows at y = 9, 22 and 35 give remainders 0, 1
            // and 0, so they start at x = 9, 15.5 and 9.
            for (double x = 9 + std::fmod((y - 9) / 13, 2.0) * 6.5; x < kW; x += 13) {
                Circle(cr, x, y, 1.4);
            }
        }
        SetColor(cr, Hex(0xCFE0FF), 0.5);
        cairo_fill(cr);
        cairo_restore(cr);
        RoundedRect(cr, 15, 15, kW - 30, kH - 30, 5);
        cairo_set_line_width(cr, 2);
        SetColor(cr, {1, 1, 1}, 0.85);
        cairo_stroke(cr);
        // Red medallion with a gold rim.
        Ellipse(cr, 75, 105, 33, 43);
        SetColor(cr, Hex(0xF2C14E));
        cairo_fill(cr);
        // The red ellipse is 4 smaller in both radii than the gold one beneath, and that
        // difference is the rim.
        Ellipse(cr, 75, 105, 29, 39);
        SourceVertical(cr, 66, 144, Hex(0xF0484E), Hex(0xA8121E));
        cairo_fill(cr);
        SoftStarPath(cr, 75, 106, 22, 9, 4);
        SetColor(cr, Hex(0xFFF1C8));
        cairo_fill(cr);
        Circle(cr, 75, 106, 5);
        SetColor(cr, Hex(0xD42A34));
        cairo_fill(cr);
        Ellipse(cr, 66, 80, 10, 5);
        SetColor(cr, {1, 1, 1}, 0.3);
        cairo_fill(cr);
    });
    r.Add(Sheet::Solitaire, "card_back_candy", kW, kH, [](cairo_t* cr, const Frame&) {
        CardBody(cr, Hex(0xFFFFFF), Hex(0xFFF6FA), Hex(0xF3A8C8), 2.5);
        cairo_save(cr);
        RoundedRect(cr, 9, 9, kW - 18, kH - 18, 8);
        cairo_clip(cr);
        SetColor(cr, Hex(0xFFC4DC));
        // Paint covers the whole clip area. The pink shows in the gaps and faintly through the
        // stripes, which are drawn at 0.9 opacity.
        cairo_paint(cr);
        const Rgb stripes[] = {Hex(0xFF8FBE), Hex(0xFFFFFF), Hex(0x8FE3CB), Hex(0xFFFFFF)};
        int k = 0;
        // Stripes are 7 wide at a step of 11, so 4 units of pink stay between them. They lean left
        // by 168 from top to bottom, so the loop has to run well past the card's width: a stripe
        // starting at x = 318 still touches the bottom right corner.
        for (double d = -kH; d < kW + kH; d += 11, ++k) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d + 7, 0);
            cairo_line_to(cr, d + 7 - kH * 0.8, kH);
            cairo_line_to(cr, d - kH * 0.8, kH);
            cairo_close_path(cr);
            SetColor(cr, stripes[k % 4], 0.9);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        RoundedRect(cr, 9, 9, kW - 18, kH - 18, 8);
        cairo_set_line_width(cr, 3);
        SetColor(cr, {1, 1, 1});
        cairo_stroke(cr);
        // A wrapped sweet in the middle.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        const Rgb edge = Hex(0xC2245C);
        for (double side : {-1.0, 1.0}) {
            // Multiplying by side mirrors the wrapper end about x = 75. Its inner tip is 20 from
            // the centre, so the sweet of radius 24 drawn next covers it.
            cairo_move_to(cr, 75 + side * 20, 105);
            cairo_line_to(cr, 75 + side * 44, 88);
            cairo_curve_to(cr, 75 + side * 38, 100, 75 + side * 38, 110, 75 + side * 44, 122);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xFFE27A));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2.5);
            SetColor(cr, Hex(0xD08A10));
            cairo_stroke(cr);
        }
        Circle(cr, 75, 105, 24);
        SetColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        SetColor(cr, edge);
        cairo_stroke(cr);
        cairo_save(cr);
        // 22.5 is the radius of 24 less half the outline's width of 3, so the swirl stops at the
        // inner edge of the ring. The blades reach out to (24, 16), about 28.8 from the centre,
        // and need this clip.
        Circle(cr, 75, 105, 22.5);
        cairo_clip(cr);
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 75, 105);
            // The angle is absolute, 60 degrees per blade, because each blade restores the
            // transform. Without the restore the turns would add up.
            cairo_rotate(cr, i * kPi / 3);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, 10, -6, 18, -4, 24, 6);
            cairo_line_to(cr, 24, 16);
            cairo_curve_to(cr, 16, 4, 8, 2, 0, 0);
            SetColor(cr, Hex(0xFF4F8B));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_restore(cr);
        Ellipse(cr, 67, 95, 7, 4);
        SetColor(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
    });
}

}  // namespace art::recipes
