// Solitaire table art: card places, HUD, felt and candy tables, result dialogs, toggles and loading bar.

#include <cmath>

#include "art/draw_kit.h"
#include "art/sprite_recipes.h"

namespace art::recipes {

namespace {

// Fills and strokes one path, so the fill has to preserve it for the outline. The 3 unit inset
// leaves room for the outer half of the stroke: at width 3 the line covers 1.5 to 4.5 from the
// edge of a 150 by 210 sprite, and a width above 6 would be cut off.
void PlaceOutline(cairo_t* cr, double fillAlpha, double lineAlpha, double width) {
    RoundedRect(cr, 3, 3, 144, 204, 12);
    SetColor(cr, {1, 1, 1}, fillAlpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, {1, 1, 1}, lineAlpha);
    cairo_stroke(cr);
}

// Every measure comes from the frame, so one recipe serves both orientations. The radius
// outreaches the corners: at 1080 by 1920 it is about 1366 while the bottom corners lie about 1186
// from the centre, so they sit near 0.87 on the ramp, short of its darkest stop.
void FeltTable(cairo_t* cr, const Frame& f) {
    // Lit from above the middle, darkening into a vignette, with a fine grain for the felt.
    const double cx = f.w / 2, cy = f.h * 0.45, r = std::hypot(f.w, f.h) * 0.62;
    const Ramp ramp{{0, Hex(0x3AAE68)}, {0.4, Hex(0x2D9A58)}, {0.7, Hex(0x1C7240)}, {1.0, Hex(0x0B3E21)}};
    Rand rng(11);
    const double inv = 1 / r;
    FillOpaque(cr, [&](double u, double v) {
        const Rgb c = ramp.At(std::sqrt((u - cx) * (u - cx) + (v - cy) * (v - cy)) * inv);
        // The low byte becomes -128..127, which scales to about -0.035..0.035. Adding the same
        // amount to all three channels varies brightness without tinting the felt.
        const double n = (static_cast<int>(rng.Next() & 0xFF) - 128) * (0.035 / 128);
        return Rgb{c.r + n, c.g + n, c.b + n};
    });
}

// Paints in layers: gradient with a pink rim, then dots, then sprinkles. The base fill has to come
// first because it is opaque.
void CandyTable(cairo_t* cr, const Frame& f) {
    const Ramp ramp{{0, Hex(0xFFD3E6)}, {0.55, Hex(0xFFE9D6)}, {1, Hex(0xC6F2E2)}};
    const Rgb rim = Hex(0xD77FA8);
    // Gradient direction (0.3w, h), normalized so t runs 0..1 across the sprite.
    const double dx = f.w * 0.3, dy = f.h, len2 = dx * dx + dy * dy;
    const double cx = f.w / 2, cy = f.h / 2, r0 = std::min(f.w, f.h) * 0.4, r1 = std::hypot(f.w, f.h) * 0.6;
    const double invLen2 = 1 / len2, invSpan = 1 / (r1 - r0);
    FillOpaque(cr, [&](double u, double v) {
        // This projects the pixel on the gradient direction: 0 at the top left, 1 at (0.3w, h).
        // Further right along the bottom it passes 1, reaching about 1.52 in the corner at 1920 by
        // 1080, so the ramp has to accept values above 1.
        const Rgb c = ramp.At((u * dx + v * dy) * invLen2);
        const double d = std::sqrt((u - cx) * (u - cx) + (v - cy) * (v - cy));
        // No tint inside r0, then a linear rise towards a quarter rim colour at r1. At 1080 by
        // 1920, r0 is 432, r1 about 1322 and a corner about 1101 away, which gives roughly 0.75 *
        // 0.25 = 0.19.
        const double vig = d <= r0 ? 0 : std::min(1.0, (d - r0) * invSpan) * 0.25;
        return Mix(c, rim, vig);
    });
    // Polka dots on a staggered grid.
    const double step = 90;
    int row = 0;
    // Rows are 90 * 0.866, about 78, apart and odd rows start 45 further right, so neighbouring
    // dots are about equally spaced. Both loops run past the far edges so that dots cut by the
    // border are still drawn. The circles gather in one path for a single fill.
    for (double y = 20; y < f.h + step; y += step * 0.866, ++row) {
        for (double x = (row % 2) * step / 2; x < f.w + step; x += step) Circle(cr, x, y, 9);
    }
    SetColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    // Sprinkles.
    const unsigned colors[] = {0xFF6FA8, 0x7ED9C0, 0xFFC95C, 0xA98BFF, 0x6CC8FF};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    // Both table sizes give 1080 * 1920 / 16000 = 129.6, cut to 129 sprinkles: 26 each for the
    // first four colours and 25 for the last.
    const int count = static_cast<int>(f.w * f.h / 16000);
    for (int c = 0; c < 5; ++c) {
        // One stroke per colour: far fewer rasterizer passes than one per sprinkle.
        Rand pick(23);
        for (int i = 0; i < count; ++i) {
            // Draw all three numbers before the colour test. Each colour pass restarts the same
            // sequence, so skipping draws for other colours would shift the positions and sprinkle
            // i would no longer be the same one in every pass. Half a turn of angle is enough
            // because a line looks the same reversed.
            const double x = pick.Uniform(0, f.w), y = pick.Uniform(0, f.h), a = pick.Uniform(0, kPi);
            if (i % 5 != c) continue;
            cairo_move_to(cr, x - 9 * std::cos(a), y - 9 * std::sin(a));
            cairo_line_to(cr, x + 9 * std::cos(a), y + 9 * std::sin(a));
        }
        SetColor(cr, Hex(colors[c]), 0.55);
        cairo_stroke(cr);
    }
}

// Draws a bar flush with the top and sides, with rounded bottom corners. The 14 units kept free
// below leave room for the shadow.
void HudBar(cairo_t* cr, const Frame& f, Rgb top, Rgb bottom, double alpha, Rgb edge) {
    const double h = f.h - 14, r = 32;
    auto shape = [&](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, f.w, 0);
        // cairo_arc first joins the current point to the start of the arc, so the right and bottom
        // edges need no line calls; closing the path adds the left edge. With y pointing down,
        // rising angles run clockwise.
        cairo_arc(cr, f.w - r, h - r, r, 0, kPi / 2);
        cairo_arc(cr, r, h - r, r, kPi / 2, kPi);
        cairo_close_path(cr);
    };
    WithShadow(cr, {8, 0, 5, 0.35}, [&](cairo_t* cr) {
        shape(cr);
        SourceVertical(cr, 0, h, top, bottom, alpha);
        cairo_fill(cr);
        // The accent line starts at x = 19.2, where the rounded corner of a 150 high sprite has
        // come down to about y = 133.3, so its ends meet the curve at y = 133 instead of sticking
        // out.
        cairo_move_to(cr, r * 0.6, h - 3);
        cairo_line_to(cr, f.w - r * 0.6, h - 3);
        cairo_set_line_width(cr, 3);
        SetColor(cr, edge, 0.9);
        cairo_stroke(cr);
        // The faint top highlight reuses the line width of 3 set above, so changing that width
        // alters both lines.
        cairo_move_to(cr, 0, 2);
        cairo_line_to(cr, f.w, 2);
        SetColor(cr, {1, 1, 1}, 0.15);
        cairo_stroke(cr);
    });
}

// The outline is stroked before the fill, which then covers its inner half. The visible rim is
// therefore 0.08 of the radius, about 5 for a radius of 66.
void StarBadge(cairo_t* cr, double cx, double cy, double r) {
    SoftStarPath(cr, cx, cy, r, r * 0.48);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.16);
    SetColor(cr, Hex(0xB0650A));
    cairo_stroke_preserve(cr);
    SourceVertical(cr, cy - r, cy + r, Hex(0xFFF29A), Hex(0xFFB41C));
    cairo_fill(cr);
    Ellipse(cr, cx - r * 0.2, cy - r * 0.3, r * 0.25, r * 0.14);
    SetColor(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
}

// Shapes are laid out around the origin, then moved and turned as one, so the card rotates about
// its own centre. The save and restore pair keeps that transform from reaching the next card.
void MiniCardBack(cairo_t* cr, double cx, double cy, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    RoundedRect(cr, -40, -56, 80, 112, 8);
    SetColor(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x9AA3B8));
    cairo_stroke(cr);
    RoundedRect(cr, -34, -50, 68, 100, 5);
    SourceVertical(cr, -50, 50, Hex(0xA8B3CF), Hex(0x7D89A8));
    cairo_fill(cr);
    SoftStarPath(cr, 0, 0, 16, 7, 4);
    SetColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Shared by the win and lose panels of both themes. The win flag picks just the emblem; title and
// colours come separately, so callers must keep them matched. The body follows the frame, but
// ribbon, title and emblems are centred on x = 400 and need an 800 wide sprite.
void ResultPanel(cairo_t* cr, const Frame& f, const char* title, unsigned rim, unsigned top, unsigned bottom,
                 unsigned tail, unsigned textEdge, bool win) {
    WithShadow(cr, {16, 0, 8, 0.35}, [&](cairo_t* cr) {
        DrawPanelBody(cr, 24, 72, f.w - 48, f.h - 100, 56, rim);
        DrawRibbon(cr, 150, 22, 500, 112, 60, top, bottom, tail);
        TextStyle t;
        t.size = 64;
        t.fill = {1, 1, 1};
        t.fillBottom = Hex(0xFFF2C0);
        t.outline = Hex(textEdge);
        t.outlineWidth = 5;
        t.maxWidth = 450;
        DrawText(cr, title, 400, 76, t);
    });
    if (win) {
        StarBadge(cr, 260, 230, 48);
        StarBadge(cr, 540, 230, 48);
        StarBadge(cr, 400, 205, 66);
    } else {
        // The tilted cards go first, since the middle one overlaps both and must lie on top.
        MiniCardBack(cr, 340, 250, -0.3);
        MiniCardBack(cr, 460, 250, 0.3);
        MiniCardBack(cr, 400, 240, 0);
    }
}

// Draws the track and its mark in one shadow group and the knob in a second, so that the knob
// casts its own shadow on the finished track. Positions are fixed for a 150 by 80 sprite.
void Toggle(cairo_t* cr, bool on) {
    WithShadow(cr, {4, 0, 2, 0.3}, [&](cairo_t* cr) {
        RoundedRect(cr, 5, 9, 140, 62, 31);
        SetColor(cr, on ? Hex(0x17692C) : Hex(0x6F788C));
        cairo_fill(cr);
        RoundedRect(cr, 7, 11, 136, 58, 29);
        if (on)
            SourceVertical(cr, 11, 69, Hex(0x2FA84A), Hex(0x6EDB5A));
        else
            SourceVertical(cr, 11, 69, Hex(0x9CA5B6), Hex(0xCDD3DE));
        cairo_fill(cr);
        // Inner shadow at the top of the track.
        cairo_save(cr);
        RoundedRect(cr, 7, 11, 136, 58, 29);
        cairo_clip(cr);
        // Stroked 6 wide, the top edge of this larger outline darkens y 11 to 17 of the track. Its
        // straight sides and bottom fall outside the clip, leaving shade at the top and its
        // corners.
        RoundedRect(cr, 4, 14, 142, 70, 32);
        cairo_set_line_width(cr, 6);
        SetColor(cr, {0, 0, 0}, 0.15);
        cairo_stroke(cr);
        cairo_restore(cr);
        // A small mark on the free side: bar for on, ring for off.
        if (on) {
            RoundedRect(cr, 38, 28, 7, 24, 3.5);
            SetColor(cr, {1, 1, 1}, 0.9);
            cairo_fill(cr);
        } else {
            Circle(cr, 110, 40, 9);
            cairo_set_line_width(cr, 4);
            SetColor(cr, {1, 1, 1}, 0.85);
            cairo_stroke(cr);
        }
    });
    // The two knob positions mirror each other around the middle, x = 75. With radius 25, the knob
    // stays 7 units from the end of the inner track: 39 - 25 = 14 against 7.
    const double kx = on ? 111 : 39;
    WithShadow(cr, {4, 0, 2.5, 0.35}, [&](cairo_t* cr) {
        Circle(cr, kx, 40, 25);
        SetColor(cr, Hex(0x8A93A6));
        cairo_fill(cr);
        Circle(cr, kx, 40, 23.5);
        SourceVertical(cr, 16, 64, Hex(0xFFFFFF), Hex(0xDCE1EA));
        cairo_fill(cr);
        Ellipse(cr, kx, 30, 14, 7);
        SetColor(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
    });
}

// Each entry yields two sprites, one per theme, with the name as the suffix of both sprite names.
// Renaming an entry therefore renames both.
struct HudButton {
    const char* name;
    Glyph glyph;
};
constexpr HudButton kHudButtons[] = {
    {"undo", Glyph::Undo},     {"hint", Glyph::Hint},       {"restart", Glyph::Restart},
    {"themes", Glyph::Themes}, {"options", Glyph::Options}, {"menu", Glyph::Menu},
    {"lobby", Glyph::Lobby},   {"easy", Glyph::Easy},       {"hard", Glyph::Hard},
};

}  // namespace

// Registers each sprite with its name, size and drawing recipe. Many recipes use fixed coordinates
// that match the size given beside them, so change the two together.
void AddSolitaireSprites(Registry& r) {
    constexpr Sheet S = Sheet::Solitaire;
    r.Add(S, "place_foundation", 150, 210, [](cairo_t* cr, const Frame&) {
        PlaceOutline(cr, 0.10, 0.5, 3);
        TextStyle t;
        t.size = 84;
        t.serif = true;
        t.fill = {1, 1, 1};
        // The letter is drawn at full strength into a group and then faded as a whole, so any
        // overlapping parts of the text do not show through one another.
        cairo_push_group(cr);
        DrawText(cr, "A", 75, 105, t);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.28);
    });
    r.Add(S, "place_stock", 150, 210, [](cairo_t* cr, const Frame&) {
        PlaceOutline(cr, 0.10, 0.5, 3);
        DrawGlyph(cr, Glyph::Restart, 33, 63, 84, 1, 1, 1, 0.45);
    });
    r.Add(S, "place_column", 150, 210, [](cairo_t* cr, const Frame&) { PlaceOutline(cr, 0.06, 0.28, 2.5); });
    // The outline encloses a 150 by 210 place with 8 units of margin on each side, giving 166 by
    // 226. The margin holds the glow, and narrower, lighter strokes follow the same edge on top of
    // it.
    r.Add(S, "hint_outline", 166, 226, [](cairo_t* cr, const Frame&) {
        BlurredOnly(cr, 9, Hex(0xFFE34D), 1.0, [](cairo_t* cr) {
            RoundedRect(cr, 8, 8, 150, 210, 13);
            cairo_set_line_width(cr, 9);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_stroke(cr);
        });
        RoundedRect(cr, 8, 8, 150, 210, 13);
        cairo_set_line_width(cr, 4.5);
        SetColor(cr, Hex(0xFFE34D));
        cairo_stroke(cr);
        RoundedRect(cr, 8, 8, 150, 210, 13);
        cairo_set_line_width(cr, 1.5);
        SetColor(cr, Hex(0xFFFBE0));
        cairo_stroke(cr);
    });

    for (const auto& b : kHudButtons) {
        // The glyph is captured by value, so the recipe does not depend on the loop variable when
        // it runs.
        r.Add(S, std::string("sol_button_") + b.name, 120, 120, [g = b.glyph](cairo_t* cr, const Frame&) {
            WithShadow(cr, {6, 0, 4, 0.35}, [&](cairo_t* cr) {
                DrawRoundButton(cr, 60, 55, 49, 0xFFFFFF, 0xD8DEE9, 0xA3ADC1);
                DrawGlyph(cr, g, 31, 26, 58, 0.23, 0.29, 0.40);
            });
        });
        // The candy theme's buttons: pink sugar with a white glyph.
        r.Add(S, std::string("sol_button_candy_") + b.name, 120, 120,
              [g = b.glyph](cairo_t* cr, const Frame&) {
                  WithShadow(cr, {6, 0, 4, 0.3}, [&](cairo_t* cr) {
                      DrawRoundButton(cr, 60, 55, 49, 0xFFB8DA, 0xFF7FB8, 0xD9558F);
                      DrawGlyph(cr, g, 31, 26, 58, 1, 1, 1);
                  });
              });
    }
    r.AddUniform(S, "sol_hud_bar", 1080, 150, 40, [](cairo_t* cr, const Frame& f) {
        HudBar(cr, f, Hex(0x124A2C), Hex(0x0A2E1B), 0.92, Hex(0xE8C45C));
    });
    r.AddUniform(S, "sol_hud_bar_candy", 1080, 150, 40, [](cairo_t* cr, const Frame& f) {
        HudBar(cr, f, Hex(0xFF9EC8), Hex(0xC5A4FF), 0.95, Hex(0xFFFFFF));
    });

    r.Add(S, "table_portrait_default", 1080, 1920, FeltTable);
    r.Add(S, "table_landscape_default", 1920, 1080, FeltTable);
    r.Add(S, "table_portrait_candy", 1080, 1920, CandyTable);
    r.Add(S, "table_landscape_candy", 1920, 1080, CandyTable);

    r.Add(S, "result_panel_win", 800, 700, [](cairo_t* cr, const Frame& f) {
        ResultPanel(cr, f, "YOU WIN!", 0xFFC531, 0x8BE85E, 0x2FA62A, 0x1E7A1D, 0x145A18, true);
    });
    r.Add(S, "result_panel_lose", 800, 700, [](cairo_t* cr, const Frame& f) {
        ResultPanel(cr, f, "NO MORE MOVES", 0x8E9CC8, 0x9FB0E6, 0x5D6CB4, 0x46528F, 0x2B3366, false);
    });
    // The candy table's panels: sugar pink for a win, lavender for a lose.
    r.Add(S, "result_panel_win_candy", 800, 700, [](cairo_t* cr, const Frame& f) {
        ResultPanel(cr, f, "YOU WIN!", 0xFF8FC4, 0xFFB3D6, 0xFF6FAE, 0xD94F8F, 0xA3336B, true);
    });
    r.Add(S, "result_panel_lose_candy", 800, 700, [](cairo_t* cr, const Frame& f) {
        ResultPanel(cr, f, "NO MORE MOVES", 0xB89CF0, 0xD4C2FF, 0x9F86E8, 0x7E64C9, 0x4F3A8F, false);
    });
    r.AddUniform(S, "dialog_panel", 760, 600, 80, [](cairo_t* cr, const Frame& f) {
        WithShadow(cr, {16, 0, 8, 0.35},
                   [&](cairo_t* cr) { DrawPanelBody(cr, 14, 10, f.w - 28, f.h - 34, 56, 0x3CBF6E); });
    });
    r.Add(S, "toggle_on", 150, 80, [](cairo_t* cr, const Frame&) { Toggle(cr, true); });
    r.Add(S, "toggle_off", 150, 80, [](cairo_t* cr, const Frame&) { Toggle(cr, false); });

    r.Add(S, "loading_background", 1080, 1920, [](cairo_t* cr, const Frame& f) {
        const Ramp ramp{{0, Hex(0x36B070)}, {1, Hex(0x0E5634)}};
        // Grain and suits use separate generators. The grain takes one number per pixel, so with a
        // shared one the suit layout would depend on the image size.
        Rand grain(3);
        const double invH = 1 / f.h;
        FillOpaque(cr, [&](double u, double v) {
            const double d = std::sqrt((u - 540) * (u - 540) + (v - 800) * (v - 800));
            // The glow falls in a straight line from 0.22 at (540, 800) to 0 at distance 700, with
            // 0.11 halfway, so it ends without a visible edge.
            const double glow = d < 700 ? 0.22 - d * (0.22 / 700) : 0;
            const double n = (static_cast<int>(grain.Next() & 0xFF) - 128) * (0.02 / 128);
            const Rgb c = Mix(ramp.At(v * invH), {1, 1, 1}, glow);
            return Rgb{c.r + n, c.g + n, c.b + n};
        });
        // Big faded suits drifting across the screen.
        Rand rng(5);
        const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
        for (int i = 0; i < 22; ++i) {
            // Each suit takes four numbers in a fixed order: x, y, size and then angle. Adding or
            // moving a draw rearranges all the suits after it. The ranges reach past the screen so
            // that some suits are cut by its edges.
            const double x = rng.Uniform(-40, 1120), y = rng.Uniform(-40, 1960), s = rng.Uniform(70, 190);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.Uniform(-0.5, 0.5));
            SuitPath(cr, suits[i % 4], 0, 0, s);
            SetColor(cr, {1, 1, 1}, 0.06);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    r.AddUniform(S, "loading_bar_frame", 800, 60, 30, [](cairo_t* cr, const Frame& f) {
        RoundedRect(cr, 2, 2, f.w - 4, f.h - 4, 28);
        SetColor(cr, Hex(0x0B2417), 0.6);
        cairo_fill(cr);
        cairo_save(cr);
        RoundedRect(cr, 2, 2, f.w - 4, f.h - 4, 28);
        cairo_clip(cr);
        // Same inner shadow method as in Toggle: the top stroke covers y 3 to 9, while the
        // straight sides and bottom lie outside the clip.
        RoundedRect(cr, -2, 6, f.w + 4, f.h + 4, 30);
        cairo_set_line_width(cr, 6);
        SetColor(cr, {0, 0, 0}, 0.3);
        cairo_stroke(cr);
        cairo_restore(cr);
        // The rim comes after the restore, so it is neither clipped nor darkened by the inner
        // shadow.
        RoundedRect(cr, 2, 2, f.w - 4, f.h - 4, 28);
        cairo_set_line_width(cr, 3);
        SetColor(cr, {1, 1, 1}, 0.8);
        cairo_stroke(cr);
    });
    // The radii 21.5 and 20 are half the heights of their rectangles, 43 and 40, which makes the
    // ends full half circles. They are constants, so a new sprite height needs new radii.
    r.AddUniform(S, "loading_bar_fill", 780, 44, 22, [](cairo_t* cr, const Frame& f) {
        RoundedRect(cr, 0.5, 0.5, f.w - 1, f.h - 1, 21.5);
        SetColor(cr, Hex(0xC26A08));
        cairo_fill(cr);
        RoundedRect(cr, 2, 2, f.w - 4, f.h - 4, 20);
        SourceVertical(cr, 2, f.h - 2, Hex(0xFFEA6A), Hex(0xFFA21F));
        cairo_fill(cr);
        GlossRect(cr, 12, 4, f.w - 24, f.h * 0.38, f.h * 0.19, 0.6);
    });
}

}  // namespace art::recipes
