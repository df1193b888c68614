// White glyph icons that sit on buttons. Each glyph is drawn in a 96x96 box into a mask, so holes can be
// cut with the CLEAR operator and the result tinted to any colour.

#include <cmath>
#include <utility>

#include "art/draw_kit.h"
#include "art/sprite_recipes.h"

namespace art::recipes {

namespace {

// Erases the current path from the mask instead of painting it. The operator goes back to OVER
// because it is sticky context state: without that, the next fill would erase too. cairo_fill also
// consumes the path, so the caller starts the next shape fresh. It belongs inside the group that
// DrawGlyph pushes; drawn straight onto a sprite it would punch through whatever lies beneath the
// icon.
void Clear(cairo_t* cr) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Like Clear, but for the stroke of the path. Unlike Stroke it sets no cap or join, so the ends
// take whatever the context holds at that moment. Callers that need round ends set them just
// before calling.
void ClearStroke(cairo_t* cr, double width) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The round cap and join stay set in the context after the call, so code that wants square ends
// later has to set them itself, as MusicNotes does for its stems.
void Stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Appends a segment without stroking it, so several lines can share one stroke. The two bars of
// the Close cross are painted that way.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// A rounded triangle: filled and stroked with round joins.
void SoftTriangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
                  double round) {
    // The stroke is centred on the edges, so the shape grows by round / 2 on every side and its
    // corners get that radius. Play passes 14, which moves its left edge from x 30 to x 23. The
    // coordinates given must leave that margin inside the 96 box. The path is preserved across the
    // fill because the stroke needs it again.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, round);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// Arc from a0 to a1 (radians, either direction) with an arrow head at a1.
void ArcArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double width, double head) {
    // The sign of the sweep picks the direction. With y pointing down, growing angles run
    // clockwise on screen.
    const double dir = a1 > a0 ? 1 : -1;
    // The shaft ends short of a1 to leave room for the head: 0.55 of the head size as arc length,
    // divided by r to get radians. Undo has head 14 and r 27, so it stops 7.7 / 27, about 0.29
    // radians, early.
    const double stop = a1 - dir * (head * 0.55) / r;
    // cairo_arc joins the current point to the start of the arc with a straight line, so a
    // leftover point has to be dropped first.
    cairo_new_path(cr);
    // cairo_arc raises an end angle below its start by full turns, which would sweep the wrong way
    // round. Falling angles therefore need cairo_arc_negative.
    if (dir > 0)
        cairo_arc(cr, cx, cy, r, a0, stop);
    else
        cairo_arc_negative(cr, cx, cy, r, a0, stop);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    const double px = cx + r * std::cos(stop), py = cy + r * std::sin(stop);
    const double tx = -std::sin(stop) * dir, ty = std::cos(stop) * dir;  // direction of travel
    // The radial direction is at right angles to the travel, so it gives the two base corners of
    // the head, one on either side of the shaft. The tip lies 1.25 head sizes further along the
    // tangent.
    const double nx = std::cos(stop), ny = std::sin(stop);
    SoftTriangle(cr, px + nx * head, py + ny * head, px + tx * head * 1.25, py + ty * head * 1.25,
                 px - nx * head, py - ny * head, 4);
}

// Draws a bust from the top of the head downwards, 63 * scale high: a head of 30, a gap of 6 and a
// half disc of 27. With cutAround the same outline is first erased 5 * scale larger, which leaves
// a clear seam against a figure already drawn behind it.
void Person(cairo_t* cr, double cx, double top, double scale, bool cutAround) {
    const double headR = 15 * scale, bodyR = 27 * scale;
    // bodyY is the flat base of the shoulders, not their middle. For Player, with top 10 and scale
    // 1.25, the head centre is at 28.75 and the base at 88.75, still inside the 96 box.
    const double headY = top + headR, bodyY = top + 2 * headR + 6 * scale + bodyR;
    if (cutAround) {
        Circle(cr, cx, headY, headR + 5 * scale);
        // The new sub-path keeps the arc from being joined to the head circle. Angles from pi to 2
        // pi pass over the top because y points down, and closing the path draws the flat base.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, bodyY, bodyR + 5 * scale, kPi, 2 * kPi);
        cairo_close_path(cr);
        Clear(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, bodyY, bodyR, kPi, 2 * kPi);
    cairo_close_path(cr);
    cairo_fill(cr);
    Circle(cr, cx, headY, headR + 4 * scale);
    Clear(cr);
    Circle(cr, cx, headY, headR);
    cairo_fill(cr);
}

// The card stands on the point (cx, bottom) and turns about it, so cards sharing nearly the same
// foot spread like a hand. A cut card first erases a border 4 wide around itself, which separates
// it from the cards below. Cards must therefore be drawn from back to front.
void Card(cairo_t* cr, double cx, double bottom, double angleDeg, double w, double h, bool cut) {
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_rotate(cr, angleDeg * kPi / 180);
    if (cut) {
        RoundedRect(cr, -w / 2 - 4, -h - 4, w + 8, h + 8, 10);
        Clear(cr);
    }
    RoundedRect(cr, -w / 2, -h, w, h, 7);
    cairo_fill(cr);
    cairo_restore(cr);
}

void MusicNotes(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 30, 72);
    cairo_rotate(cr, -0.35);
    Ellipse(cr, 0, 0, 13, 9.5);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 68, 64);
    cairo_rotate(cr, -0.35);
    Ellipse(cr, 0, 0, 13, 9.5);
    cairo_fill(cr);
    cairo_restore(cr);
    // The stems are placed so their outer edges meet the ends of the beam: 39.5 with width 7
    // starts at x 36, and 77.5 ends at x 81. Their butt ends lie inside the beam, which hides
    // them.
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    Line(cr, 39.5, 70, 39.5, 24);
    Line(cr, 77.5, 62, 77.5, 14);
    cairo_stroke(cr);
    cairo_move_to(cr, 36, 18);
    cairo_line_to(cr, 81, 8);
    cairo_line_to(cr, 81, 22);
    cairo_line_to(cr, 36, 32);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Draws one glyph in white at 96x96 units. Parts may overlap freely, since opaque white over white
// shows no seam. Order matters wherever something is erased: a hole has to follow the shape it is
// cut from and come before anything meant to stay inside it.
void GlyphBody(cairo_t* cr, Glyph g) {
    switch (g) {
        case Glyph::Classic:
            cairo_move_to(cr, 28, 76);
            cairo_curve_to(cr, 30, 60, 40, 50, 41, 44);
            cairo_line_to(cr, 55, 44);
            cairo_curve_to(cr, 56, 50, 66, 60, 68, 76);
            cairo_close_path(cr);
            cairo_fill(cr);
            RoundedRect(cr, 20, 72, 56, 15, 7.5);
            cairo_fill(cr);
            Ellipse(cr, 48, 43, 15, 5.5);
            cairo_fill(cr);
            Circle(cr, 48, 25, 15);
            cairo_fill(cr);
            break;
        case Glyph::Reverse:
            // Two arcs of 0.8 pi, half a turn apart, chase each other and leave room between them
            // for the heads.
            ArcArrow(cr, 48, 48, 28, kPi * 1.05, kPi * 1.85, 11, 13);
            ArcArrow(cr, 48, 48, 28, kPi * 0.05, kPi * 0.85, 11, 13);
            break;
        case Glyph::Local:
            // The smaller figure goes first, as the larger one erases its own border out of it.
            Person(cr, 64, 14, 0.82, false);
            Person(cr, 36, 16, 0.95, true);
            break;
        case Glyph::VsComputer:
            Person(cr, 26, 26, 0.72, false);
            Line(cr, 70, 18, 70, 10);
            Stroke(cr, 4);
            Circle(cr, 70, 9, 5);
            cairo_fill(cr);
            RoundedRect(cr, 52, 18, 36, 30, 8);
            cairo_fill(cr);
            Circle(cr, 62, 32, 5);
            Circle(cr, 78, 32, 5);
            Clear(cr);
            RoundedRect(cr, 50, 54, 40, 30, 9);
            cairo_fill(cr);
            RoundedRect(cr, 62, 62, 16, 6, 3);
            Clear(cr);
            break;
        case Glyph::Solitaire:
            Card(cr, 48, 88, -24, 36, 54, false);
            Card(cr, 48, 86, 0, 36, 54, true);
            Card(cr, 48, 88, 24, 36, 54, true);
            // The third card's position and angle are repeated so that the heart lands on it. The
            // height of -27 is half of the card's 54; a change to that card has to be made here as
            // well.
            cairo_save(cr);
            cairo_translate(cr, 48, 88);
            cairo_rotate(cr, 24 * kPi / 180);
            SuitPath(cr, Suit::Hearts, 0, -27, 20);
            Clear(cr);
            cairo_restore(cr);
            break;
        case Glyph::Settings:
            // The path is not part of what cairo_save stores, so the teeth survive each restore
            // and are filled together with the disc. They reach from radius 42 in to 22, well
            // under the disc of 30, so no gap shows at their roots.
            for (int i = 0; i < 8; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 48, 48);
                cairo_rotate(cr, i * kPi / 4);
                RoundedRect(cr, -8.5, -42, 17, 20, 4);
                cairo_restore(cr);
            }
            Circle(cr, 48, 48, 30);
            cairo_fill(cr);
            Circle(cr, 48, 48, 12);
            Clear(cr);
            break;
        case Glyph::MusicOn:
            MusicNotes(cr);
            break;
        case Glyph::MusicOff:
            MusicNotes(cr);
            // The erased line is 20 wide and the bar 8, which leaves a clear strip of 6 on both
            // sides of the bar, so it stays readable across the notes.
            Line(cr, 14, 14, 84, 84);
            ClearStroke(cr, 20);
            Line(cr, 14, 14, 84, 84);
            Stroke(cr, 8);
            break;
        case Glyph::Share:
            Line(cr, 26, 48, 68, 24);
            Line(cr, 26, 48, 68, 72);
            Stroke(cr, 7);
            Circle(cr, 26, 48, 13);
            Circle(cr, 70, 23, 13);
            Circle(cr, 70, 73, 13);
            cairo_fill(cr);
            break;
        case Glyph::Rate:
            SoftStarPath(cr, 48, 51, 42, 19);
            cairo_fill(cr);
            break;
        case Glyph::Policy:
            cairo_move_to(cr, 48, 8);
            cairo_curve_to(cr, 60, 16, 72, 19, 84, 19);
            cairo_line_to(cr, 84, 44);
            cairo_curve_to(cr, 84, 68, 68, 82, 48, 90);
            cairo_curve_to(cr, 28, 82, 12, 68, 12, 44);
            cairo_line_to(cr, 12, 19);
            cairo_curve_to(cr, 24, 19, 36, 16, 48, 8);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_move_to(cr, 32, 48);
            cairo_line_to(cr, 44, 60);
            cairo_line_to(cr, 65, 36);
            // Set by hand because ClearStroke leaves caps and joins alone; the tick gets rounded
            // ends and a rounded corner.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            ClearStroke(cr, 9);
            break;
        case Glyph::Email:
            RoundedRect(cr, 10, 22, 76, 54, 9);
            cairo_fill(cr);
            cairo_move_to(cr, 14, 27);
            cairo_line_to(cr, 48, 54);
            cairo_line_to(cr, 82, 27);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            ClearStroke(cr, 6);
            break;
        case Glyph::Back:
        case Glyph::Next: {
            cairo_save(cr);
            // Mirrors x to 96 - x, so Next is exactly the Back arrow reversed: the tip at x 14
            // lands at 82.
            if (g == Glyph::Next) {
                cairo_translate(cr, 96, 0);
                cairo_scale(cr, -1, 1);
            }
            Line(cr, 80, 48, 40, 48);
            Stroke(cr, 18);
            SoftTriangle(cr, 14, 48, 48, 16, 48, 80, 10);
            cairo_restore(cr);
            break;
        }
        case Glyph::Close:
        case Glyph::No:
            Line(cr, 24, 24, 72, 72);
            Line(cr, 72, 24, 24, 72);
            Stroke(cr, g == Glyph::No ? 19 : 17);
            break;
        case Glyph::Home:
            SoftTriangle(cr, 48, 12, 86, 48, 10, 48, 8);
            RoundedRect(cr, 20, 42, 56, 44, 5);
            cairo_fill(cr);
            RoundedRect(cr, 64, 16, 10, 22, 2);
            cairo_fill(cr);
            RoundedRect(cr, 40, 58, 16, 28, 5);
            Clear(cr);
            break;
        case Glyph::Play:
            SoftTriangle(cr, 30, 18, 80, 48, 30, 78, 14);
            break;
        case Glyph::Yes:
            cairo_move_to(cr, 18, 50);
            cairo_line_to(cr, 39, 71);
            cairo_line_to(cr, 79, 26);
            Stroke(cr, 17);
            break;
        case Glyph::Quit:
            // A frame is filled and hollowed out, then the open door is filled as a slanted panel
            // hinged on the left at x 22. The knob is a hole, so it has to follow the panel.
            RoundedRect(cr, 16, 10, 44, 76, 6);
            cairo_fill(cr);
            RoundedRect(cr, 22, 16, 32, 64, 3);
            Clear(cr);
            cairo_move_to(cr, 22, 16);
            cairo_line_to(cr, 46, 24);
            cairo_line_to(cr, 46, 86);
            cairo_line_to(cr, 22, 80);
            cairo_close_path(cr);
            cairo_fill(cr);
            Circle(cr, 39, 52, 3.5);
            Clear(cr);
            // Cuts a channel 22 wide through the frame before the arrow's shaft of 10 is drawn,
            // leaving 6 units clear above and below it.
            Line(cr, 52, 48, 74, 48);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            ClearStroke(cr, 22);
            Line(cr, 54, 48, 72, 48);
            Stroke(cr, 10);
            SoftTriangle(cr, 90, 48, 72, 34, 72, 62, 5);
            break;
        case Glyph::Undo:
            // The end angle is below the start, so this arrow runs anticlockwise. Restart rises
            // from its start and runs clockwise.
            ArcArrow(cr, 52, 52, 27, kPi * 0.3, -kPi * 1.02, 11, 14);
            break;
        case Glyph::Restart:
            ArcArrow(cr, 48, 50, 29, -kPi * 0.35, kPi * 1.3, 11, 14);
            break;
        case Glyph::Hint:
            Circle(cr, 48, 38, 28);
            cairo_fill(cr);
            RoundedRect(cr, 35, 56, 26, 16, 4);
            cairo_fill(cr);
            RoundedRect(cr, 36, 75, 24, 6, 3);
            cairo_fill(cr);
            RoundedRect(cr, 41, 84, 14, 6, 3);
            cairo_fill(cr);
            cairo_arc(cr, 48, 38, 17, kPi * 1.1, kPi * 1.45);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            ClearStroke(cr, 5);
            break;
        case Glyph::Themes:
            cairo_move_to(cr, 48, 10);
            cairo_curve_to(cr, 74, 10, 90, 28, 88, 48);
            cairo_curve_to(cr, 86, 64, 70, 62, 64, 70);
            cairo_curve_to(cr, 58, 80, 66, 88, 50, 88);
            cairo_curve_to(cr, 24, 88, 8, 70, 8, 48);
            cairo_curve_to(cr, 8, 26, 26, 10, 48, 10);
            cairo_close_path(cr);
            cairo_fill(cr);
            Circle(cr, 28, 44, 7.5);
            Circle(cr, 40, 26, 7.5);
            Circle(cr, 60, 25, 7.5);
            Circle(cr, 74, 40, 7.5);
            Circle(cr, 34, 66, 7.5);
            Clear(cr);
            break;
        case Glyph::Options: {
            const double ys[] = {24, 48, 72}, xs[] = {32, 62, 42};
            for (int i = 0; i < 3; ++i) {
                Line(cr, 14, ys[i], 82, ys[i]);
                Stroke(cr, 7);
                // Erasing radius 15 before filling radius 10.5 leaves a ring of 4.5 that separates
                // the knob from its bar. The bar has to be stroked first or it would run through
                // that ring.
                Circle(cr, xs[i], ys[i], 15);
                Clear(cr);
                Circle(cr, xs[i], ys[i], 10.5);
                cairo_fill(cr);
            }
            break;
        }
        case Glyph::Menu:
            for (double y : {16.0, 41.0, 66.0}) {
                RoundedRect(cr, 14, y, 68, 14, 7);
                cairo_fill(cr);
            }
            break;
        case Glyph::Lobby:
            RoundedRect(cr, 10, 10, 76, 76, 12);
            cairo_fill(cr);
            // The two strips stop 4 units short of the board's edge, so a thin rim still connects
            // the four corner squares. The centre square is put back afterwards.
            cairo_rectangle(cr, 39, 14, 18, 68);
            cairo_rectangle(cr, 14, 39, 68, 18);
            Clear(cr);
            RoundedRect(cr, 42, 42, 12, 12, 2);
            cairo_fill(cr);
            // The element type is deduced from the first entry, which is why it is spelled out as
            // a pair; the plain braces after it convert to that type.
            for (auto [x, y] : {std::pair{25.5, 25.5}, {70.5, 25.5}, {25.5, 70.5}, {70.5, 70.5}}) {
                Circle(cr, x, y, 6.5);
                Clear(cr);
            }
            break;
        case Glyph::Easy:
            RoundedRect(cr, 24, 10, 48, 76, 8);
            cairo_fill(cr);
            SuitPath(cr, Suit::Spades, 48, 48, 30);
            Clear(cr);
            break;
        case Glyph::Hard:
            Card(cr, 30, 84, -10, 36, 60, false);
            Card(cr, 48, 82, 0, 36, 60, true);
            Card(cr, 66, 84, 10, 36, 60, true);
            cairo_save(cr);
            cairo_translate(cr, 66, 84);
            cairo_rotate(cr, 10 * kPi / 180);
            SuitPath(cr, Suit::Spades, 0, -30, 20);
            Clear(cr);
            cairo_restore(cr);
            break;
        case Glyph::Player:
            Person(cr, 48, 10, 1.25, false);
            break;
    }
}

struct IconName {
    const char* name;
    Glyph glyph;
};
// The names get the prefix "icon_" when registered, and a glyph gets its icon sprite through a row
// here. A new glyph also needs a case in GlyphBody, or its mask stays empty.
constexpr IconName kIcons[] = {
    {"classic", Glyph::Classic},
    {"reverse", Glyph::Reverse},
    {"local", Glyph::Local},
    {"vs_computer", Glyph::VsComputer},
    {"solitaire", Glyph::Solitaire},
    {"settings", Glyph::Settings},
    {"music_on", Glyph::MusicOn},
    {"music_off", Glyph::MusicOff},
    {"share", Glyph::Share},
    {"rate", Glyph::Rate},
    {"policy", Glyph::Policy},
    {"email", Glyph::Email},
    {"back", Glyph::Back},
    {"close", Glyph::Close},
    {"home", Glyph::Home},
    {"play", Glyph::Play},
    {"next", Glyph::Next},
    {"yes", Glyph::Yes},
    {"no", Glyph::No},
    {"quit", Glyph::Quit},
    {"undo", Glyph::Undo},
    {"hint", Glyph::Hint},
    {"restart", Glyph::Restart},
    {"themes", Glyph::Themes},
    {"options", Glyph::Options},
    {"menu", Glyph::Menu},
    {"lobby", Glyph::Lobby},
    {"easy", Glyph::Easy},
    {"hard", Glyph::Hard},
    {"player", Glyph::Player},
};

}  // namespace

// Scales the 96 unit box to size and draws the glyph into a group of its own. The erasing
// operators thus affect that group and not what is already on the target. The result serves as a
// mask: its alpha alone matters, and the colour comes from r, g, b and alpha.
void DrawGlyph(cairo_t* cr, Glyph glyph, double x, double y, double size, double r, double g, double b,
               double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 96, size / 96);
    cairo_push_group(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_new_path(cr);
    GlyphBody(cr, glyph);
    // Popping the group hands over a pattern that this function owns and must destroy. It also
    // restores the state from before the push, so the tint colour is set afterwards.
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, r, g, b, alpha);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_restore(cr);
}

void AddIconSprites(Registry& r) {
    for (const auto& icon : kIcons) {
        r.Add(
            Sheet::Common, std::string("icon_") + icon.name, 96, 96,
            [g = icon.glyph](cairo_t* cr, const Frame&) {
                WithShadow(cr, {4, 0, 3.5, 0.35}, [&](cairo_t* cr) { DrawGlyph(cr, g, 4, 2, 88, 1, 1, 1); });
            });
    }
}

}  // namespace art::recipes
