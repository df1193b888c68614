// The application's icon: the title logo's mark on a square tile, legible from 16 to 512 pixels.
// Menus, the window frame and the package use it; the build draws it at every hicolor size.

#include "art/draw_kit.h"
#include "art/sprite_recipes.h"

namespace art::recipes {

using namespace palette;

namespace {

// A die seen slightly from above: the front face with five pips.
void IconDie(cairo_t* cr, double x, double y, double s) {
    WithShadow(cr, {s * 0.08, 0, s * 0.05, 0.35}, [&](cairo_t* cr) {
        RoundedRect(cr, x, y, s, s, s * 0.22);
        SetColor(cr, Hex(0x3A1A78));
        cairo_fill(cr);
        RoundedRect(cr, x + s * 0.05, y + s * 0.04, s * 0.9, s * 0.9, s * 0.19);
        SourceVertical(cr, y, y + s, Hex(0xFFFFFF), Hex(0xE4E2F2));
        cairo_fill(cr);
        const double st = s * 0.25, cx = x + s * 0.5, cy = y + s * 0.49;
        for (auto [dx, dy] : {std::pair{0, 0}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}}) {
            Circle(cr, cx + dx * st, cy + dy * st, s * 0.085);
        }
        SetColor(cr, Hex(0xD9182A));
        cairo_fill(cr);
    });
}

// A red pawn: round head over a flared body.
void IconToken(cairo_t* cr, double cx, double base, double h) {
    WithShadow(cr, {h * 0.06, 0, h * 0.04, 0.35}, [&](cairo_t* cr) {
        const double w = h * 0.62;
        cairo_move_to(cr, cx - w / 2, base);
        cairo_curve_to(cr, cx - w / 2, base - h * 0.25, cx - w * 0.18, base - h * 0.4, cx - w * 0.16,
                       base - h * 0.58);
        cairo_line_to(cr, cx + w * 0.16, base - h * 0.58);
        cairo_curve_to(cr, cx + w * 0.18, base - h * 0.4, cx + w / 2, base - h * 0.25, cx + w / 2, base);
        cairo_close_path(cr);
        Circle(cr, cx, base - h * 0.72, h * 0.24);
        cairo_set_line_width(cr, h * 0.09);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColor(cr, Hex(0x7A0E18));
        cairo_stroke_preserve(cr);
        SourceVertical(cr, base - h, base, Hex(0xFF6A55), Hex(0xD9182A));
        cairo_fill(cr);
        Ellipse(cr, cx - h * 0.06, base - h * 0.8, h * 0.1, h * 0.06);
        SetColor(cr, {1, 1, 1}, 0.6);
        cairo_fill(cr);
    });
}

}  // namespace

void AddAppIconSprites(Registry& r) {
    r.Add(Sheet::App, "app_icon", 512, 512, [](cairo_t* cr, const Frame&) {
        const double m = 16, s = 512 - 2 * m, rad = 112;
        // The welcome screen's sky on a rounded tile with a dark rim.
        RoundedRect(cr, m, m, s, s, rad);
        SetColor(cr, Hex(0x2A1466));
        cairo_fill(cr);
        RoundedRect(cr, m + 8, m + 8, s - 16, s - 16, rad - 8);
        SourceVertical(cr, m, m + s, Hex(0x5FD3FF), Hex(0x5B3BD6));
        cairo_fill(cr);
        cairo_save(cr);
        RoundedRect(cr, m + 8, m + 8, s - 16, s - 16, rad - 8);
        cairo_clip(cr);
        cairo_pattern_t* glow = cairo_pattern_create_radial(256, 200, 0, 256, 200, 250);
        AddStop(glow, 0, {1, 1, 1}, 0.45);
        AddStop(glow, 1, {1, 1, 1}, 0.0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        GlossRect(cr, m + 30, m + 20, s - 60, 150, 90, 0.35);
        cairo_restore(cr);

        // The logo's letter, lettered as the title is.
        TextStyle t;
        t.size = 380;
        double x1, y1, x2, y2;
        DrawLogoLettering(cr, "T", 256, 228, t, {18, 5, 44, 16, 0.3}, x1, y1, x2, y2);
        cairo_new_path(cr);

        // The die and the token that dance around the title.
        IconToken(cr, 128, 456, 170);
        IconDie(cr, 300, 318, 146);
    });
}

}  // namespace art::recipes
