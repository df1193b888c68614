// Sprites both games share: panels, ribbons, buttons, badges and confetti.

#include <cmath>

#include "art/draw_kit.h"
#include "art/sprite_recipes.h"

namespace art::recipes {

// Paints user-interface sprites shared by the games and registers them under the common sheet. The
// free Draw functions build buttons, ribbons, lettering and panel bodies from stacked fills at
// whatever position and size the caller passes. AddCommonSprites wraps most of them in callbacks
// with fixed coordinates, usually inside a shadow, while the panel and the wide buttons take their
// size from the frame. Layers are painted back to front, and a wider shape underneath often serves
// as the outline of the one above. The current path is reused between fill and stroke, so the
// preserve variants matter.
void DrawGlossyButton(cairo_t* cr, double x, double y, double w, double h, double radius, unsigned topHex,
                      unsigned bottomHex, unsigned edgeHex) {
    // `h` is the whole button including its depth edge; the face sits on top of that edge.
    const double depth = h * 0.09;
    // With h = 112 the depth is 10.08 and the face is 101.92 high.
    const double faceH = h - depth;
    const Rgb top = Hex(topHex), bottom = Hex(bottomHex), edge = Hex(edgeHex);
    const Rgb outline = Darker(edge, 0.45);
    // The outline is a filled shape 2 larger on every side. The layers above cover all of it
    // except that margin.
    RoundedRect(cr, x - 2, y - 2, w + 4, h + 4, radius + 2);
    SetColor(cr, outline, 0.85);
    cairo_fill(cr);
    // The depth edge has the same shape as the face but is moved down by the depth, so its bottom
    // lands on y + h and just the lower strip stays visible.
    RoundedRect(cr, x, y + depth, w, faceH, radius);
    SourceVertical(cr, y + depth, y + h, edge, Darker(edge, 0.15));
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, faceH, radius);
    SourceVertical(cr, y, y + faceH, top, bottom);
    cairo_fill(cr);
    // A soft lower glow keeps the face from looking flat.
    RoundedRect(cr, x + 4, y + faceH * 0.55, w - 8, faceH * 0.42, radius * 0.8);
    SourceVertical(cr, y + faceH * 0.55, y + faceH, bottom, Lighter(bottom, 0.18), 0.0);
    cairo_fill(cr);
    // The gloss is 0.42 of the face height, so its corner radius is capped at half of that, 0.21.
    // For a face of 101.92 and a radius of 42 the cap gives 21.4.
    GlossRect(cr, x + radius * 0.35, y + 5, w - radius * 0.7, faceH * 0.42, std::min(radius, faceH * 0.21),
              0.55);
    RoundedRect(cr, x + 2, y + 2, w - 4, faceH - 4, radius - 2);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, {1, 1, 1}, 0.35);
    cairo_stroke(cr);
}

void DrawRoundButton(cairo_t* cr, double cx, double cy, double r, unsigned topHex, unsigned bottomHex,
                     unsigned edgeHex) {
    const Rgb top = Hex(topHex), bottom = Hex(bottomHex), edge = Hex(edgeHex);
    const double depth = r * 0.12;
    // This one disc has to surround both the face and the lowered edge disc, so its centre moves
    // down by half the depth and its radius grows by the same amount. For r = 53 the depth is 6.36
    // and the outline runs from 55.5 above the centre to 61.86 below, leaving 2.5 beyond the discs
    // at top and bottom.
    Circle(cr, cx, cy + depth / 2, r + 2.5 + depth / 2);
    SetColor(cr, Darker(edge, 0.45), 0.85);
    cairo_fill(cr);
    Circle(cr, cx, cy + depth, r);
    SetColor(cr, edge);
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    SourceVertical(cr, cy - r, cy + r, top, bottom);
    cairo_fill(cr);
    // Gloss: a flattened ellipse across the upper part of the face.
    cairo_save(cr);
    // The white fades out at the centre line, while the ellipse reaches just 0.06 r below it. Its
    // lower edge is therefore fully transparent and leaves no visible seam.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy);
    AddStop(p, 0, {1, 1, 1}, 0.7);
    AddStop(p, 1, {1, 1, 1}, 0.0);
    Ellipse(cr, cx, cy - r * 0.42, r * 0.72, r * 0.48);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this drops just the one from the
    // create call. Skipping it would leak a pattern per button.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    Circle(cr, cx, cy, r - 1.5);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, {1, 1, 1}, 0.4);
    cairo_stroke(cr);
}

// Tails and folds are painted first and the band last, so the band hides their inner edges. The
// drawing is wider and taller than w by h: it reaches tail units past both sides and 0.26 h below
// the band.
void DrawRibbon(cairo_t* cr, double x, double y, double w, double h, double tail, unsigned topHex,
                unsigned bottomHex, unsigned tailHex) {
    const Rgb top = Hex(topHex), bottom = Hex(bottomHex), tailC = Hex(tailHex);
    const Rgb outline = Darker(tailC, 0.5);
    const double drop = h * 0.26;  // tails hang lower than the band
    // The extra tenth tucks the tail under the band, 4 units for a tail of 40, so no gap opens
    // between them.
    const double tailW = tail * 1.1;
    auto tailShape = [&](double side) {
        // side = -1 left, +1 right; the notch points outwards.
        const double outer = side < 0 ? x - tail : x + w + tail;
        const double inner = side < 0 ? x - tail + tailW : x + w + tail - tailW;
        cairo_move_to(cr, inner, y + drop);
        cairo_line_to(cr, outer, y + drop);
        // Moves the middle of the outer edge towards the band by 0.38 of the tail. With an outer
        // edge at x = 4 and a tail of 40, the left notch is at 19.2.
        cairo_line_to(cr, outer - side * tail * 0.38, y + drop + h * 0.5);
        cairo_line_to(cr, outer, y + drop + h);
        cairo_line_to(cr, inner, y + drop + h);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (double side : {-1.0, 1.0}) {
        tailShape(side);
        SourceVertical(cr, y + drop, y + drop + h, tailC, Darker(tailC, 0.18));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        SetColor(cr, outline, 0.9);
        cairo_stroke(cr);
        // The fold where the band turns behind itself.
        const double bx = side < 0 ? x : x + w;
        const double fx = side < 0 ? x + tail * 0.6 : x + w - tail * 0.6;
        // The triangle starts 1 above the band's lower edge, so the band drawn later overlaps the
        // join.
        cairo_move_to(cr, bx, y + h - 1);
        cairo_line_to(cr, fx, y + h - 1);
        cairo_line_to(cr, fx, y + drop + h);
        cairo_close_path(cr);
        SetColor(cr, Darker(tailC, 0.45));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColor(cr, outline, 0.9);
        cairo_stroke(cr);
    }
    RoundedRect(cr, x, y, w, h, h * 0.16);
    SourceVertical(cr, y, y + h, top, bottom);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, outline, 0.9);
    cairo_stroke(cr);
    GlossRect(cr, x + 6, y + 5, w - 12, h * 0.42, h * 0.12, 0.45);
    cairo_set_line_width(cr, 2);
    SetColor(cr, {1, 1, 1}, 0.45);
    // Two pinstripes mirrored at 12 and 88 percent of the height. Both go into one path, and one
    // stroke paints them.
    cairo_move_to(cr, x + 8, y + h * 0.12);
    cairo_line_to(cr, x + w - 8, y + h * 0.12);
    cairo_move_to(cr, x + 8, y + h * 0.88);
    cairo_line_to(cr, x + w - 8, y + h * 0.88);
    cairo_stroke(cr);
}

// Draws the text as a stack: shifted dark copies for thickness, then outline, white rim and a gold
// fill. On return the text outline is still the current path and the four references hold its
// bounds, so the caller can keep drawing on the letters or must clear the path first.
void DrawLogoLettering(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& t,
                       const Lettering& l, double& x1, double& y1, double& x2, double& y2) {
    const Rgb deep = Hex(0x3A1A78);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Goes from the farthest copy to the nearest so nearer ones cover farther ones: depth 6 with
    // step 2 draws at offsets 6, 4 and 2. The step must be positive, since with zero the loop
    // would not end.
    for (int k = l.depth; k >= 1; k -= l.depthStep) {
        cairo_new_path(cr);
        TextPath(cr, text, cx, cy + k, t);
        cairo_set_line_width(cr, l.outline);
        SetColor(cr, Darker(deep, l.depthShade));
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    TextPath(cr, text, cx, cy, t);
    cairo_set_line_width(cr, l.outline);
    SetColor(cr, deep);
    cairo_stroke_preserve(cr);
    // The rim is stroked over the outline on the same path, so it has to be the narrower of the
    // two for the dark colour to remain visible.
    cairo_set_line_width(cr, l.rim);
    SetColor(cr, {1, 1, 1});
    cairo_stroke_preserve(cr);
    // These bounds come from the path alone and leave out the stroke widths. They fit the gradient
    // to the real letter height, and callers must add the outline themselves if they need the full
    // painted area.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y1, 0, y2);
    AddStop(p, 0, Hex(0xFFF59A));
    AddStop(p, 0.5, Hex(0xFFD12E));
    AddStop(p, 1, Hex(0xFF8A1C));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void DrawPanelBody(cairo_t* cr, double x, double y, double w, double h, double radius, unsigned rimHex) {
    const Rgb rim = Hex(rimHex);
    RoundedRect(cr, x - 2, y - 2, w + 4, h + 4, radius + 2);
    SetColor(cr, Darker(rim, 0.55), 0.8);
    cairo_fill(cr);
    RoundedRect(cr, x, y, w, h, radius);
    SourceVertical(cr, y, y + h, Lighter(rim, 0.2), rim);
    cairo_fill(cr);
    const double in = 10;
    // The cream area is 4 shorter than an even margin would make it, so the rim is 10 wide at the
    // top and sides and 14 at the bottom. Corner radii shrink by the same 10 to stay concentric,
    // which assumes a radius above 10.
    RoundedRect(cr, x + in, y + in, w - 2 * in, h - 2 * in - 4, radius - in);
    SourceVertical(cr, y + in, y + h - in, Hex(0xFFFFFF), Hex(0xFFF3DE));
    cairo_fill(cr);
    // Soft inner shadow along the top edge of the cream area: the rim seems to stand above it.
    cairo_save(cr);
    RoundedRect(cr, x + in, y + in, w - 2 * in, h - 2 * in - 4, radius - in);
    cairo_clip(cr);
    BlurredOnly(cr, 10, Darker(rim, 0.5), 0.3, [&](cairo_t* cr) {
        // With the even-odd rule the rounded rectangle becomes a hole in the larger one, whichever
        // way the two paths wind.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, x - 40, y - 40, w + 80, h + 80);
        // The hole starts 5 below the top of the cream area and ends past its bottom, so the
        // shadow gathers along the top. The outer rectangle reaches 40 beyond the panel to keep
        // its own blurred edge out of the clip.
        RoundedRect(cr, x + in, y + in + 5, w - 2 * in, h - 2 * in, radius - in);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
    });
    cairo_restore(cr);
    // The highlight is 7 high and starts 2 down, so it stays within the 10 of the top rim.
    GlossRect(cr, x + radius * 0.6, y + 2, w - radius * 1.2, in - 3, in / 2, 0.6);
}

namespace {

struct ButtonColors {
    const char* name;
    unsigned top, bottom, edge;
};
// One table feeds both button shapes. Rows are filled by position: name, face top, face bottom,
// depth edge.
constexpr ButtonColors kButtons[] = {
    {"green", 0x86E85A, 0x37B427, 0x218217},  {"blue", 0x62C6FF, 0x2A80EC, 0x1A50AC},
    {"red", 0xFF8275, 0xE8363C, 0xA41E2B},    {"yellow", 0xFFEA6B, 0xFFC21C, 0xC68A08},
    {"orange", 0xFFBC57, 0xFF7E21, 0xBE500E}, {"purple", 0xC591FF, 0x8A4FEA, 0x5C2EAE},
    {"grey", 0xF2F4F8, 0xBCC3D0, 0x848DA2},
};

// The index picks the colour modulo 8 and the shape modulo 4, so indices 0 to 7 give every shape
// twice in different colours: 1 and 5 are both ribbons. The index must not be negative, as it goes
// straight into the colour array.
void Confetti(cairo_t* cr, int index) {
    static constexpr unsigned kColors[] = {0xFF4D5E, 0xFFD23F, 0x3FA9F5, 0x4CD964,
                                           0xFF7AC6, 0xA66CFF, 0xFF9F40, 0x2EE6D6};
    const Rgb c = Hex(kColors[index % 8]);
    cairo_save(cr);
    // Moves the origin to the middle of the 24 by 16 sprite, so the shapes are written around zero
    // and the slip turns about its own centre.
    cairo_translate(cr, 12, 8);
    cairo_new_path(cr);
    switch (index % 4) {
        case 0:  // slip of paper, slightly turned
            cairo_rotate(cr, index < 4 ? 0.2 : -0.25);
            RoundedRect(cr, -9, -5, 18, 10, 2);
            break;
        case 1:  // curled ribbon
            cairo_move_to(cr, -10, 2);
            cairo_curve_to(cr, -6, -8, -2, -8, 0, 0);
            cairo_curve_to(cr, 2, 8, 6, 8, 10, -2);
            break;
        case 2:  // round dot
            Circle(cr, 0, 0, 6.5);
            break;
        default:  // little star
            SoftStarPath(cr, 0, 0.5, 8, 3.8);
            break;
    }
    // The ribbon is an open curve, and filling it would close it into a blob. It gets two strokes
    // instead: the dark one is 5.5 wide and the light one 3.5, which leaves a 1 unit edge on both
    // sides.
    if (index % 4 == 1) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 5.5);
        SetColor(cr, Darker(c, 0.25));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 3.5);
        SetColor(cr, c);
        cairo_stroke(cr);
    } else {
        SetColor(cr, c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        SetColor(cr, Darker(c, 0.3));
        cairo_stroke(cr);
        Ellipse(cr, -2.5, -2.5, 2.8, 1.6);
        SetColor(cr, {1, 1, 1}, 0.55);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

void AddCommonSprites(Registry& r) {
    constexpr Sheet S = Sheet::Common;
    // Three keys share one recipe, a square of opaque white that fills its sprite right to the
    // edges.
    for (const char* name : {"tint", "white", "disabled_zone"}) {
        r.Add(S, name, 8, 8, [](cairo_t* cr, const Frame&) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
        });
    }

    r.AddUniform(S, "panel", 800, 900, 80, [](cairo_t* cr, const Frame& f) {
        WithShadow(cr, {16, 0, 8, 0.35},
                   [&](cairo_t* cr) { DrawPanelBody(cr, 14, 10, f.w - 28, f.h - 34, 56, 0x58B4FF); });
    });
    r.Add(
        S, "panel_header", 640, 130,
        [](cairo_t* cr, const Frame&) {
            WithShadow(cr, {6, 0, 4, 0.3}, [&](cairo_t* cr) {
                // The ribbon with its tails runs from x = 4 to 636. The left tail and its fold end
                // at 44 + 0.6 * 40 = 68, inside the border of 70 given below, and the right side
                // mirrors that.
                DrawRibbon(cr, 44, 10, 552, 86, 40, 0xFF7A6A, 0xE63A4C, 0xC22A42);
            });
        },
        Border{70, 0, 70, 0});

    for (const auto& b : kButtons) {
        r.AddUniform(S, std::string("button_") + b.name, 360, 130, 50, [b](cairo_t* cr, const Frame& f) {
            WithShadow(cr, {6, 0, 4, 0.3}, [&](cairo_t* cr) {
                // The width follows the frame but the height is fixed at 112, so changing the
                // sprite's height does not change the button.
                DrawGlossyButton(cr, 8, 6, f.w - 16, 112, 42, b.top, b.bottom, b.edge);
            });
        });
    }
    r.Add(S, "button_round", 130, 130, [](cairo_t* cr, const Frame&) {
        WithShadow(cr, {6, 0, 4, 0.3},
                   [&](cairo_t* cr) { DrawRoundButton(cr, 65, 60, 53, 0xFFFFFF, 0xD9DFEA, 0xA4AEC2); });
    });
    for (const auto& b : kButtons) {
        const std::string n = b.name;
        // Yellow and purple get no round version. A colour added to the table becomes a wide
        // button on its own, but a round one needs its name here.
        if (n != "green" && n != "blue" && n != "red" && n != "orange" && n != "grey") continue;
        r.Add(S, "button_round_" + n, 130, 130, [b](cairo_t* cr, const Frame&) {
            WithShadow(cr, {6, 0, 4, 0.3},
                       [&](cairo_t* cr) { DrawRoundButton(cr, 65, 60, 53, b.top, b.bottom, b.edge); });
        });
    }

    // Gold for the winner, silver and bronze for the next two places: one medal in three metals.
    struct Metal {
        const char* name;
        unsigned rim, outerTop, outerBottom, innerTop, innerBottom, starTop, starBottom, starEdge;
    };
    // Rows follow the field order of Metal. The inner disc runs from dark to light, the reverse of
    // the outer one, which makes it look sunk into the medal.
    const Metal metals[] = {
        {"mark_winner", 0x9A5A0C, 0xFFE27A, 0xF0A21C, 0xF3A622, 0xFFE27A, 0xFFFBE0, 0xFFD54A, 0xC47A10},
        {"mark_silver", 0x5E6777, 0xF4F7FB, 0xA9B3C3, 0xAEB8C8, 0xF0F3F8, 0xFFFFFF, 0xD3DAE4, 0x7F8A9C},
        {"mark_bronze", 0x6E3510, 0xF5BD8A, 0xBD6428, 0xC46E32, 0xF2B684, 0xFFEBD6, 0xE59E62, 0x93501E},
    };
    for (const Metal& m : metals) {
        // The metal is copied into the callback because the array is local and disappears when
        // this function returns.
        r.Add(S, m.name, 90, 90, [m](cairo_t* cr, const Frame&) {
            WithShadow(cr, {4, 0, 2, 0.3}, [&](cairo_t* cr) {
                // Ribbon strips behind the medal.
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                const struct {
                    double x0, x1;
                    unsigned c;
                } strips[] = {{22, 46, 0x3F8CFF}, {68, 44, 0xFF4D5E}};
                // The strips slant inwards and cross, with the red one over the blue. They end at
                // y = 50, behind the medal that is drawn next.
                for (const auto& s : strips) {
                    cairo_move_to(cr, s.x0 - 9, 4);
                    cairo_line_to(cr, s.x0 + 9, 4);
                    cairo_line_to(cr, s.x1 + 9, 50);
                    cairo_line_to(cr, s.x1 - 9, 50);
                    cairo_close_path(cr);
                    SetColor(cr, Hex(s.c));
                    cairo_fill_preserve(cr);
                    cairo_set_line_width(cr, 2);
                    SetColor(cr, Darker(Hex(s.c), 0.45));
                    cairo_stroke(cr);
                }
                Circle(cr, 45, 56, 29);
                SetColor(cr, Hex(m.rim));
                cairo_fill(cr);
                Circle(cr, 45, 56, 27);
                SourceVertical(cr, 29, 83, Hex(m.outerTop), Hex(m.outerBottom));
                cairo_fill(cr);
                Circle(cr, 45, 56, 20);
                SourceVertical(cr, 36, 76, Hex(m.innerTop), Hex(m.innerBottom));
                cairo_fill(cr);
                SoftStarPath(cr, 45, 57, 15, 7);
                SourceVertical(cr, 42, 72, Hex(m.starTop), Hex(m.starBottom));
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1.5);
                SetColor(cr, Hex(m.starEdge));
                cairo_stroke(cr);
                Ellipse(cr, 38, 42, 9, 4.5);
                SetColor(cr, {1, 1, 1}, 0.55);
                cairo_fill(cr);
            });
        });
    }
    r.Add(S, "mark_loser", 90, 90, [](cairo_t* cr, const Frame&) {
        WithShadow(cr, {4, 0, 2, 0.25}, [&](cairo_t* cr) {
            Circle(cr, 45, 44, 37);
            SetColor(cr, Hex(0x6D7689));
            cairo_fill(cr);
            Circle(cr, 45, 44, 35);
            SourceVertical(cr, 9, 79, Hex(0xE6EAF0), Hex(0xAEB6C4));
            cairo_fill(cr);
            GlossRect(cr, 22, 12, 46, 26, 13, 0.6);
            const Rgb ink = Hex(0x5F6779);
            SetColor(cr, ink);
            Ellipse(cr, 33, 38, 4, 5.2);
            Ellipse(cr, 57, 38, 4, 5.2);
            cairo_fill(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 4.5);
            // The arc passes over the top of a circle centred below the mouth: its highest point
            // is y = 55 and its ends are near 60.4, which gives a frown.
            cairo_arc(cr, 45, 70, 15, -kPi * 0.78, -kPi * 0.22);
            cairo_stroke(cr);
            // A small tear makes it read as sad rather than cross.
            cairo_move_to(cr, 60, 46);
            cairo_curve_to(cr, 56, 52, 57, 57, 60, 57);
            cairo_curve_to(cr, 63, 57, 64, 52, 60, 46);
            SetColor(cr, Hex(0x7FC4FF));
            cairo_fill(cr);
        });
    });
    for (int i = 0; i < 8; ++i)
        r.Add(S, "confetti_" + std::to_string(i), 24, 16,
              [i](cairo_t* cr, const Frame&) { Confetti(cr, i); });

    r.Add(S, "checkmark", 64, 64, [](cairo_t* cr, const Frame&) {
        WithShadow(cr, {4, 0, 2, 0.3}, [&](cairo_t* cr) {
            Circle(cr, 32, 30, 28);
            SetColor(cr, {1, 1, 1});
            cairo_fill(cr);
            Circle(cr, 32, 30, 24.5);
            SourceVertical(cr, 6, 55, Hex(0x7CE061), Hex(0x1E9E3E));
            cairo_fill(cr);
            GlossRect(cr, 16, 8, 32, 18, 9, 0.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(cr, 20, 31);
            cairo_line_to(cr, 29, 40);
            cairo_line_to(cr, 45, 22);
            cairo_set_line_width(cr, 9);
            SetColor(cr, Hex(0x14702C), 0.5);
            // The tick is stroked twice on one path, 9 wide in translucent green and then 6.5 in
            // white, so a dark edge of 1.25 sets it off from the disc.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 6.5);
            SetColor(cr, {1, 1, 1});
            cairo_stroke(cr);
        });
    });
    r.Add(S, "selection_ring", 150, 150, [](cairo_t* cr, const Frame&) {
        // The glow ring is wider than the crisp one drawn over it, 12 against 7. Its outer edge is
        // 68 from the centre, which leaves 7 of the sprite for the blur to fade.
        BlurredOnly(cr, 8, {1, 1, 1}, 0.8, [](cairo_t* cr) {
            Circle(cr, 75, 75, 62);
            cairo_set_line_width(cr, 12);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_stroke(cr);
        });
        Circle(cr, 75, 75, 62);
        cairo_set_line_width(cr, 7);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke(cr);
    });
}

}  // namespace art::recipes
