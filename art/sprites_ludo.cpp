// The Ludo sheet: board, tiles, yards, tokens, dice and the welcome screen art.

#include <algorithm>
#include <array>
#include <cmath>

#include "art/draw_kit.h"
#include "art/sprite_recipes.h"

namespace art::recipes {

namespace {

// One colour family. The shades run from light to deep: gradients go from light through base to
// dark, while deep serves for rims and shadowed edges. The name becomes the suffix of the sprite
// names, so changing it renames the sprites.
struct Region {
    const char* name;
    Rgb light, base, dark, deep;
};
// Hand-picked shades around each base hue; yellow in particular needs golden, not olive, darks.
const std::array<Region, 4> kRegions = {{
    {"red", Hex(0xFF6F61), palette::kRed, Hex(0xB8121B), Hex(0x6E0A10)},
    {"green", Hex(0x45D262), palette::kGreen, Hex(0x01701F), Hex(0x013F13)},
    {"blue", Hex(0x4A8AE8), palette::kBlue, Hex(0x032F74), Hex(0x021A44)},
    {"yellow", Hex(0xFFF7A6), palette::kYellow, Hex(0xE6A900), Hex(0x8F6100)},
}};

const Rgb kOutline = Hex(0x221C3A);

// The tile covers 64 of its 68 units. Half of the border's 1.6 lies outside that, so 1.2 units
// stay open on each side and two neighbouring tiles show a gap of 2.4 between them. The fill keeps
// the path so the border follows the same shape.
void TileBase(cairo_t* cr, Rgb top, Rgb bottom, Rgb border) {
    RoundedRect(cr, 2, 2, 64, 64, 9);
    SourceVertical(cr, 2, 66, top, bottom);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, border);
    cairo_stroke(cr);
    // Bevel: light upper-left lip, faint darker lower edge.
    RoundedRect(cr, 4.5, 4.5, 59, 59, 7);
    cairo_set_line_width(cr, 1.6);
    // The gradient colours the stroke itself. One outline thus gives a bright lip at the top,
    // fades out at half height, y 34, and turns faintly dark at the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 64);
    AddStop(p, 0, {1, 1, 1}, 0.9);
    AddStop(p, 0.5, {1, 1, 1}, 0.0);
    AddStop(p, 1, {0, 0, 0}, 0.06);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    // The context holds its own reference to a pattern once it is the source, so the local one can
    // be released here. The same pairing of create and destroy recurs wherever a gradient is built
    // by hand.
    cairo_pattern_destroy(p);
}

void PlainTile(cairo_t* cr) { TileBase(cr, Hex(0xFFFFFF), Hex(0xECEEF4), Hex(0xC3C8D6)); }

// The star goes over a plain white tile, so its colour shows in the star alone. The fill runs from
// a lightened shade at the top to the given colour, and the edge colour is stroked over the same
// path.
void TileStar(cairo_t* cr, Rgb fill, Rgb edge) {
    PlainTile(cr);
    SoftStarPath(cr, 34, 35.5, 24, 11);
    SourceVertical(cr, 11, 58, Lighter(fill, 0.25), fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, edge);
    cairo_stroke(cr);
    // A short curved glint on the upper left arm.
    cairo_move_to(cr, 25, 31);
    cairo_curve_to(cr, 27, 27, 30, 24, 32, 20);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, {1, 1, 1}, 0.55);
    cairo_stroke(cr);
}

// A classic pawn in a 56x76 box.
void DrawToken(cairo_t* cr, const Region& c) {
    // Contact shadow.
    cairo_save(cr);
    // The vertical scale of 0.24 flattens both the circle and its gradient, giving an ellipse 25
    // by 6 half-axes under the foot. The gradient reaches zero at the circle's edge, so no border
    // shows.
    cairo_translate(cr, 28, 70);
    cairo_scale(cr, 1, 0.24);
    cairo_pattern_t* sp = cairo_pattern_create_radial(0, 0, 0, 0, 0, 25);
    AddStop(sp, 0, {0, 0, 0}, 0.45);
    AddStop(sp, 1, {0, 0, 0}, 0);
    cairo_set_source(cr, sp);
    Circle(cr, 0, 0, 25);
    cairo_fill(cr);
    cairo_pattern_destroy(sp);
    cairo_restore(cr);

    // These helpers lay down a path without painting it. Filling and stroking consume the path, so
    // each part has to be traced once for the common outline and again for its own fill.
    auto base = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 5, 60);
        cairo_curve_to(cr, 5, 55.5, 15, 53, 28, 53);
        cairo_curve_to(cr, 41, 53, 51, 55.5, 51, 60);
        cairo_line_to(cr, 51, 63);
        cairo_curve_to(cr, 51, 67.5, 41, 70.5, 28, 70.5);
        cairo_curve_to(cr, 15, 70.5, 5, 67.5, 5, 63);
        cairo_close_path(cr);
    };
    auto body = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 11, 60);
        cairo_curve_to(cr, 13, 49, 21, 44, 21.5, 34);
        cairo_line_to(cr, 34.5, 34);
        cairo_curve_to(cr, 35, 44, 43, 49, 45, 60);
        cairo_curve_to(cr, 40, 62.5, 16, 62.5, 11, 60);
        cairo_close_path(cr);
    };
    auto head = [&] { Circle(cr, 28, 20, 14); };
    auto collar = [&] { Ellipse(cr, 28, 35, 11.5, 4.2); };

    // Outline first: a thick dark stroke of every part, so the fills leave a soft dark edge around them.
    base();
    body();
    head();
    collar();
    // The stroke of 5 reaches 2.5 beyond the shapes. The inner half, including the lines where
    // parts overlap, disappears under the fills that follow, so this has to be painted before
    // them.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kOutline, 0.9);
    cairo_stroke(cr);

    // Shades a part as a round column lit from the left: brightest at 28 percent of its width,
    // darkest at the right edge. For the base, from 5 to 51, the bright band lies near x 18. Each
    // part passes its own extent so that the band fits its width.
    auto sideShade = [&](double x0, double x1) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
        AddStop(p, 0, c.base);
        AddStop(p, 0.28, c.light);
        AddStop(p, 0.62, c.base);
        AddStop(p, 1, c.dark);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    };
    base();
    sideShade(5, 51);
    cairo_fill(cr);
    Ellipse(cr, 28, 58.5, 20, 4.5);
    SetColor(cr, c.light, 0.55);
    cairo_fill(cr);
    // Parts are filled from the foot upwards, so each one hides the joint of the part below: the
    // collar covers the top of the body, and the head covers part of the collar.
    body();
    sideShade(11, 45);
    cairo_fill(cr);
    collar();
    sideShade(16, 40);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, c.deep, 0.6);
    cairo_stroke(cr);
    head();
    // The gradient starts off centre at the upper left, which makes the flat circle look like a
    // lit ball. Its outer circle is 15 against the head's 14, so the darkest shade is not quite
    // reached at the rim.
    cairo_pattern_t* hp = cairo_pattern_create_radial(23, 14, 1, 28, 20, 15);
    AddStop(hp, 0, Lighter(c.light, 0.3));
    AddStop(hp, 0.5, c.base);
    AddStop(hp, 1, c.dark);
    cairo_set_source(cr, hp);
    cairo_fill(cr);
    cairo_pattern_destroy(hp);
    // Shine.
    Ellipse(cr, 23, 13.5, 5.5, 3.6);
    SetColor(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    cairo_move_to(cr, 18.5, 56);
    cairo_curve_to(cr, 19, 50, 22, 46, 24, 40);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    SetColor(cr, {1, 1, 1}, 0.45);
    cairo_stroke(cr);
}

// The front view of a die; used for the six resting faces.
void PipAt(cairo_t* cr, double x, double y, double r, bool red) {
    // The bright spot is shifted to the upper left by a share of r, so the shading keeps its look
    // at whatever size a pip is drawn.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, r * 0.1, x, y, r);
    AddStop(p, 0, red ? Hex(0xFF5A50) : Hex(0x4A5068));
    AddStop(p, 1, red ? Hex(0xB3101A) : Hex(0x161925));
    Circle(cr, x, y, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A light lip on the lower edge makes the pip read as a dimple.
    cairo_arc(cr, x, y, r * 0.82, kPi * 0.2, kPi * 0.8);
    // At width 0.22 r around radius 0.82 r, the lip spans 0.71 r to 0.93 r and so stays inside the
    // pip.
    cairo_set_line_width(cr, r * 0.22);
    SetColor(cr, {1, 1, 1}, 0.35);
    cairo_stroke(cr);
}

// Lays the pips out on a 3 by 3 grid around (cx, cy), with step as the distance between rows and
// columns. DrawDieFace passes centre 55 and step 24.5, so its outer columns fall at 30.5 and 79.5.
// The lengths are in the caller's units, which lets DrawCubeDie use the same layout in face
// coordinates from -1 to 1.
void Pips(cairo_t* cr, int n, double cx, double cy, double step, double r) {
    auto pip = [&](double dx, double dy) { PipAt(cr, cx + dx * step, cy + dy * step, r, false); };
    switch (n) {
        case 1:
            // The single pip is red and 1.45 times as large; the others go through the helper,
            // which passes false for red.
            PipAt(cr, cx, cy, r * 1.45, true);
            break;
        case 2:
            pip(-1, -1);
            pip(1, 1);
            break;
        case 3:
            pip(-1, -1);
            pip(0, 0);
            pip(1, 1);
            break;
        case 4:
            pip(-1, -1);
            pip(1, -1);
            pip(-1, 1);
            pip(1, 1);
            break;
        case 5:
            pip(-1, -1);
            pip(1, -1);
            pip(0, 0);
            pip(-1, 1);
            pip(1, 1);
            break;
        // Six is the fallback, so a number outside 1 to 6 also shows six pips rather than an empty
        // face.
        default:
            pip(-1, -1);
            pip(1, -1);
            pip(-1, 0);
            pip(1, 0);
            pip(-1, 1);
            pip(1, 1);
            break;
    }
}

struct V3 {
    double x, y, z;
};
// The order of the three turns is part of the result, since rotations about different axes do not
// commute. Positive z points at the viewer. As an example, (0, 0, 1) turned by a quarter about y
// becomes (1, 0, 0): the front face swings to the right.
V3 Rotate(V3 v, double ax, double ay, double az) {
    // x, then y, then z; y points down the screen to match cairo.
    V3 a{v.x, v.y * std::cos(ax) - v.z * std::sin(ax), v.y * std::sin(ax) + v.z * std::cos(ax)};
    V3 b{a.x * std::cos(ay) + a.z * std::sin(ay), a.y, -a.x * std::sin(ay) + a.z * std::cos(ay)};
    return {b.x * std::cos(az) - b.y * std::sin(az), b.x * std::sin(az) + b.y * std::cos(az), b.z};
}

// A rounded die in 3D, orthographic, with the faces towards the viewer drawn with their pips.
void DrawCubeDie(cairo_t* cr, double cx, double cy, double half, double ax, double ay, double az) {
    // A face is its outward normal n plus the two directions u and v that run along its surface,
    // all of unit length.
    struct Face {
        V3 n, u, v;
        int pips;
    };
    // Opposite faces add up to seven: 1 and 6, 3 and 4, 2 and 5. For all six faces the cross
    // product of u and v equals n, so a face turned towards the viewer is not mirrored. An edited
    // row has to keep both rules.
    const Face faces[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 1},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 6},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 3}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 4},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 2}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 5},
    };
    // Points from the die towards the light: up, left and out of the screen. Its length is close
    // to 1, so the product with a normal stays close to the range -1 to 1.
    const V3 light{-0.45, -0.65, 0.62};
    struct Visible {
        cairo_matrix_t m;
        double shade;
        int pips;
    };
    std::vector<Visible> visible;
    for (const auto& f : faces) {
        const V3 n = Rotate(f.n, ax, ay, az), u = Rotate(f.u, ax, ay, az), v = Rotate(f.v, ax, ay, az);
        // Drops faces that point away, and those seen almost edge on. The matrix built below has a
        // determinant of half squared times n.z, so a face exactly on edge could not be inverted,
        // and cairo puts the context into an error state for such a matrix. One to three faces
        // remain for any rotation.
        if (n.z <= 0.02) continue;
        Visible vis;
        // Maps face coordinates to the sprite: (a, b) goes to the centre plus half * (n + a * u +
        // b * v). Without rotation, with centre (55, 52) and half 27, the corner (-1, -1) of the
        // front face lands at (28, 25). Dropping z is what makes the view orthographic.
        cairo_matrix_init(&vis.m, half * u.x, half * u.y, half * v.x, half * v.y, cx + half * n.x,
                          cy + half * n.y);
        // Ambient light plus a share that depends on the angle to the light. A face looking
        // straight at the viewer gets 0.62 + 0.42 * 0.62, about 0.88. The clamp keeps turned faces
        // from going too dark and the factor from passing 1.
        vis.shade = std::clamp(0.62 + 0.42 * (n.x * light.x + n.y * light.y + n.z * light.z), 0.45, 1.0);
        vis.pips = f.pips;
        visible.push_back(vis);
    }
    // Silhouette in the edge colour, stroked with round joins for the rounded cube edges.
    for (int pass = 0; pass < 2; ++pass) {
        // The dark pass covers the visible faces before the light pass begins. Done face by face,
        // the dark line of one face would lie across its neighbour.
        for (const auto& vis : visible) {
            cairo_save(cr);
            cairo_transform(cr, &vis.m);
            // The corners are transformed as they are added to the path, so the restore that
            // follows leaves them in place. The stroke then runs in plain coordinates and keeps an
            // even width; inside the transform it would be squashed along with the face.
            cairo_rectangle(cr, -1, -1, 2, 2);
            cairo_restore(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // For half 27 the strokes are 11.3 and 8.1 wide, so the dark one stands out by about
            // 1.6 units around the light one and forms the die's outline.
            cairo_set_line_width(cr, pass == 0 ? half * 0.42 : half * 0.3);
            SetColor(cr, pass == 0 ? Hex(0x5C6478) : Hex(0xC8CEDA));
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
    }
    for (const auto& vis : visible) {
        cairo_save(cr);
        cairo_transform(cr, &vis.m);
        // The face is a little smaller than its square and has rounded corners, so the pale colour
        // laid down before shows between neighbouring faces as the worn edge of the die.
        RoundedRect(cr, -0.96, -0.96, 1.92, 1.92, 0.34);
        // The gradient is given in face coordinates and therefore turns with the face. The min in
        // the first stop is needed because a shade of 1 plus 0.08 would overshoot pure white.
        cairo_pattern_t* p = cairo_pattern_create_linear(-1, -1, 1, 1);
        AddStop(p, 0, Mix(Hex(0xB9C0CF), {1, 1, 1}, std::min(1.0, vis.shade + 0.08)));
        AddStop(p, 1, Mix(Hex(0xA9B1C2), {1, 1, 1}, vis.shade * 0.92));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Drawn while the face transform is active, so the pips are foreshortened with their face.
        Pips(cr, vis.pips, 0, 0, 0.52, 0.19);
        cairo_restore(cr);
    }
}

// The tiny star-shaped sparkle used on festive sprites.
void Sparkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1) {
    // Both control points of each curve sit together, 0.12 r off the centre on each axis. That
    // pulls the sides deep inwards and leaves four thin points at distance r.
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
    cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
    cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
    cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
    cairo_close_path(cr);
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

}  // namespace

// Works in a 110 unit box scaled to size, so the same face serves sprites and other drawings.
// Three rounded shapes are stacked: a rim, the side of the die, and the top face. The side ends at
// y 101 and the face at y 94, and the strip of 7 between them reads as thickness.
void DrawDieFace(cairo_t* cr, double x, double y, double size, int pips) {
    const double k = size / 110;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    RoundedRect(cr, 9, 7, 92, 96, 24);
    SetColor(cr, Hex(0x6B7389));
    cairo_fill(cr);
    RoundedRect(cr, 11, 13, 88, 88, 22);
    SourceVertical(cr, 13, 101, Hex(0xC9CFDB), Hex(0xA7AFC0));
    cairo_fill(cr);
    RoundedRect(cr, 11, 8, 88, 86, 22);
    cairo_pattern_t* p = cairo_pattern_create_radial(38, 30, 4, 55, 52, 70);
    AddStop(p, 0, Hex(0xFFFFFF));
    AddStop(p, 0.6, Hex(0xF4F6FA));
    AddStop(p, 1, Hex(0xDCE1EA));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    GlossRect(cr, 22, 11, 66, 18, 9, 0.8);
    // The pips centre on the face, not on the 110 box: 8 + 86 / 2 gives y 51.
    Pips(cr, pips, 55, 51, 24.5, 9.2);
    cairo_restore(cr);
}

void AddLudoSprites(Registry& r) {
    constexpr Sheet S = Sheet::Ludo;

    r.Add(S, "ludo_board", 1020, 1020, [](cairo_t* cr, const Frame&) {
        // 15 cells of 68 make the 1020 units of the board, so changing this value alone would pull
        // the yards away from the edges.
        const double cell = 68;
        // Rim and recessed play field; the gaps between tiles show the field colour as grid lines.
        RoundedRect(cr, 0, 0, 1020, 1020, 34);
        SourceVertical(cr, 0, 1020, Hex(0x6A4FD6), Hex(0x3D2A94));
        cairo_fill(cr);
        RoundedRect(cr, 7, 7, 1006, 1006, 28);
        SourceVertical(cr, 7, 1013, Hex(0xE4E7F0), Hex(0xD3D7E4));
        cairo_fill(cr);
        // Cream yards in the corners and the neutral centre.
        for (auto [gx, gy] : {std::pair{0, 0}, {9, 0}, {0, 9}, {9, 9}}) {
            // A yard is 6 cells, 408 units, inset by 7. The one at gx 9 starts at 619 and ends at
            // 1013, exactly on the right edge of the play field.
            RoundedRect(cr, gx * cell + 7, gy * cell + 7, 6 * cell - 14, 6 * cell - 14, 26);
            // The gradient follows gy, so the lower yards run through the full colour range as
            // well.
            SourceVertical(cr, gy * cell, (gy + 6) * cell, Hex(0xFFF9EE), Hex(0xF7ECD8));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 6 * cell, 6 * cell, 3 * cell, 3 * cell);
        SetColor(cr, Hex(0xF6F2EA));
        cairo_fill(cr);
        // Soft inner shadow cast by the rim onto the field.
        cairo_save(cr);
        RoundedRect(cr, 7, 7, 1006, 1006, 28);
        // Keeps the blurred shadow off the rim; the matching restore lifts the clip before the rim
        // line is drawn.
        cairo_clip(cr);
        BlurredOnly(cr, 14, Hex(0x1C1446), 0.35, [](cairo_t* cr) {
            // With the even-odd rule, a large rectangle around a rounded one becomes a frame, and
            // the blur of that frame spills inwards. The rectangle starts well outside the sprite
            // so the frame does not fade at the board's edge. The hole begins 6 units below the
            // field's top but 2 in from its sides, which makes the shadow heaviest at the top.
            cairo_rectangle(cr, -40, -40, 1100, 1100);
            RoundedRect(cr, 9, 13, 1002, 1000, 28);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_fill(cr);
        });
        cairo_restore(cr);
        RoundedRect(cr, 1.5, 1.5, 1017, 1017, 33);
        cairo_set_line_width(cr, 3);
        SetColor(cr, Hex(0x9C88FF), 0.8);
        cairo_stroke(cr);
    });

    r.Add(S, "tile", 68, 68, [](cairo_t* cr, const Frame&) { PlainTile(cr); });
    r.Add(S, "tile_star", 68, 68,
          [](cairo_t* cr, const Frame&) { TileStar(cr, Hex(0xB9BFD0), Hex(0x8B92A8)); });
    for (const Region& c : kRegions) {
        const std::string n = c.name;
        r.Add(S, "tile_safe_" + n, 68, 68,
              [c](cairo_t* cr, const Frame&) { TileBase(cr, Lighter(c.light, 0.1), c.base, c.dark); });
        r.Add(S, "tile_star_" + n, 68, 68, [c](cairo_t* cr, const Frame&) { TileStar(cr, c.base, c.dark); });
        r.Add(S, "tile_exit_" + n, 68, 68, [c](cairo_t* cr, const Frame&) {
            // Discs are painted from the largest to the smallest, each one leaving a ring of the
            // layer below. The white circle at radius 20 is 4.5 wide, so it ends at 17.75, clear
            // of the inner disc of 12.
            WithShadow(cr, {3, 0, 1.5, 0.3}, [&](cairo_t* cr) {
                Circle(cr, 34, 33, 30.5);
                SetColor(cr, c.deep, 0.9);
                cairo_fill(cr);
                Circle(cr, 34, 33, 28.5);
                SourceVertical(cr, 5, 62, c.light, c.dark);
                cairo_fill(cr);
                Circle(cr, 34, 33, 20);
                cairo_set_line_width(cr, 4.5);
                SetColor(cr, {1, 1, 1}, 0.95);
                cairo_stroke(cr);
                Circle(cr, 34, 33, 12);
                SourceVertical(cr, 21, 45, Lighter(c.light, 0.4), c.base);
                cairo_fill(cr);
                Ellipse(cr, 27, 17, 9, 4);
                SetColor(cr, {1, 1, 1}, 0.45);
                cairo_fill(cr);
            });
        });
        r.Add(S, "home_" + n, 204, 102, [c](cairo_t* cr, const Frame&) {
            // A quarter of the 3 by 3 cell centre, with its tip at the top middle. Four of them,
            // each turned a further 90 degrees, fill the 204 unit square. The path is traced three
            // times because filling, clipping and stroking each consume it.
            auto tri = [&] {
                cairo_move_to(cr, 0, 102);
                cairo_line_to(cr, 102, 0);
                cairo_line_to(cr, 204, 102);
                cairo_close_path(cr);
            };
            tri();
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 102, 0, 0);
            AddStop(p, 0, c.dark);
            AddStop(p, 0.55, c.base);
            AddStop(p, 1, c.light);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            cairo_save(cr);
            // Clipping to the triangle cuts away the outer half of the stroke of 6. The white edge
            // is thus 3 wide and does not run over the neighbouring triangles.
            tri();
            cairo_clip(cr);
            tri();
            cairo_set_line_width(cr, 6);
            SetColor(cr, {1, 1, 1}, 0.55);
            cairo_stroke(cr);
            // A faint chevron pointing at the centre.
            cairo_move_to(cr, 72, 80);
            cairo_line_to(cr, 102, 56);
            cairo_line_to(cr, 132, 80);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 7);
            SetColor(cr, {1, 1, 1}, 0.3);
            cairo_stroke(cr);
            cairo_restore(cr);
        });
        r.Add(S, "yard_" + n, 408, 408, [c](cairo_t* cr, const Frame&) {
            WithShadow(cr, {8, 0, 3, 0.3}, [&](cairo_t* cr) {
                RoundedRect(cr, 6, 6, 396, 396, 36);
                SetColor(cr, c.deep);
                cairo_fill(cr);
                // The lighter body is inset by 2.5 inside the deep shape, which leaves that shape
                // visible as a thin rim.
                RoundedRect(cr, 8.5, 8.5, 391, 391, 34);
                cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, 400);
                AddStop(p, 0, c.light);
                AddStop(p, 0.45, c.base);
                AddStop(p, 1, c.dark);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                RoundedRect(cr, 22, 22, 364, 364, 26);
                cairo_set_line_width(cr, 3);
                SetColor(cr, {1, 1, 1}, 0.35);
                cairo_stroke(cr);
                GlossRect(cr, 30, 11, 348, 40, 20, 0.35);
                // The cream panel the tokens wait on.
                WithShadow(cr, {6, 0, 3, 0.35}, [&](cairo_t* cr) {
                    RoundedRect(cr, 62, 62, 284, 284, 44);
                    SetColor(cr, {1, 1, 1});
                    cairo_fill(cr);
                    RoundedRect(cr, 68, 68, 272, 272, 39);
                    SourceVertical(cr, 68, 340, Hex(0xFFFCF4), Hex(0xFFEFD6));
                    cairo_fill(cr);
                });
                // Four seats around the middle of the yard, one cell of 68 to each side, so their
                // centres lie at 136 and 272. Code that places waiting tokens has to agree with
                // these points.
                for (double sx : {-68.0, 68.0}) {
                    for (double sy : {-68.0, 68.0}) {
                        const double x = 204 + sx, y = 204 + sy;
                        Circle(cr, x, y, 31);
                        cairo_pattern_t* sp = cairo_pattern_create_linear(0, y - 31, 0, y + 31);
                        // The seat gets paler towards the bottom, the reverse of the yard around
                        // it, which makes it look sunken rather than raised.
                        AddStop(sp, 0, Mix(c.base, {1, 1, 1}, 0.55));
                        AddStop(sp, 1, Mix(c.base, {1, 1, 1}, 0.82));
                        cairo_set_source(cr, sp);
                        cairo_fill(cr);
                        cairo_pattern_destroy(sp);
                        // Recessed look: shadow inside the top rim, light on the bottom.
                        cairo_arc(cr, x, y, 28, kPi * 1.1, kPi * 1.9);
                        cairo_set_line_width(cr, 4);
                        SetColor(cr, c.deep, 0.18);
                        cairo_stroke(cr);
                        // Traced again because the fill consumed the circle. The coloured rim
                        // comes last, so it covers the outer edge of the fill.
                        Circle(cr, x, y, 31);
                        cairo_set_line_width(cr, 3.5);
                        SetColor(cr, c.base, 0.9);
                        cairo_stroke(cr);
                    }
                }
            });
        });
        r.Add(S, "token_" + n, 56, 76, [c](cairo_t* cr, const Frame&) { DrawToken(cr, c); });
        // A small version of the head alone. The outline is a disc 2 units larger beneath the
        // shaded one instead of a stroke.
        r.Add(S, "token_head_" + n, 40, 40, [c](cairo_t* cr, const Frame&) {
            WithShadow(cr, {3, 0, 1.5, 0.35}, [&](cairo_t* cr) {
                Circle(cr, 20, 19, 16.5);
                SetColor(cr, kOutline, 0.9);
                cairo_fill(cr);
                Circle(cr, 20, 19, 14.5);
                cairo_pattern_t* p = cairo_pattern_create_radial(15, 13, 1, 20, 19, 16);
                AddStop(p, 0, Lighter(c.light, 0.35));
                AddStop(p, 0.5, c.base);
                AddStop(p, 1, c.dark);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
                Ellipse(cr, 15, 12, 5.5, 3.5);
                SetColor(cr, {1, 1, 1}, 0.85);
                cairo_fill(cr);
            });
        });
    }
    // Lie flat under a token that may move: a white glow that lights up any tile, and over it a
    // ring, white to be tinted with the region's colour; its dark rim holds it apart from the glow.
    r.Add(S, "token_move_glow", 92, 50, [](cairo_t* cr, const Frame&) {
        cairo_save(cr);
        cairo_translate(cr, 46, 25);
        // Squashes a circle into an ellipse, 45 by about 23, as if it lay on the board.
        // token_move_ring uses the same centre and factor, so the two line up when drawn at the
        // same place.
        cairo_scale(cr, 1, 0.52);
        cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 4, 0, 0, 45);
        AddStop(glow, 0, {1, 1, 1}, 0.95);
        AddStop(glow, 0.6, {1, 1, 0.85}, 0.8);
        AddStop(glow, 1, {1, 1, 0.85}, 0);
        cairo_set_source(cr, glow);
        Circle(cr, 0, 0, 45);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        cairo_restore(cr);
    });
    // Shines round the die of a person who may roll; white, tinted with the region's colour.
    r.Add(S, "roll_glow", 300, 300, [](cairo_t* cr, const Frame&) {
        // The gradient starts at radius 60, and inside that it stays solid white. It falls to 0.7
        // near radius 100 and to nothing at 150, exactly the sprite's edge, so no hard border can
        // show.
        cairo_pattern_t* glow = cairo_pattern_create_radial(150, 150, 60, 150, 150, 150);
        AddStop(glow, 0, {1, 1, 1}, 1);
        AddStop(glow, 0.45, {1, 1, 1}, 0.7);
        AddStop(glow, 1, {1, 1, 1}, 0);
        cairo_set_source(cr, glow);
        Circle(cr, 150, 150, 150);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    });
    r.Add(S, "token_move_ring", 92, 50, [](cairo_t* cr, const Frame&) {
        cairo_save(cr);
        cairo_translate(cr, 46, 25);
        cairo_scale(cr, 1, 0.52);
        // The ring is stroked twice on the same circle. The dark stroke of 13 shows 2.5 units on
        // both sides of the white 8. The vertical scale is still active while stroking, so the
        // line also thins to about half at the front and back, as a flat ring seen at a slant
        // would.
        Circle(cr, 0, 0, 36);
        cairo_set_line_width(cr, 13);
        SetColor(cr, kOutline, 0.7);
        cairo_stroke(cr);
        Circle(cr, 0, 0, 36);
        cairo_set_line_width(cr, 8);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    r.Add(S, "token_ring", 80, 80, [](cairo_t* cr, const Frame&) {
        // A soft, wider copy of the ring lies beneath the crisp one and makes it glow. Both stay
        // white so that a tint colours them alike.
        BlurredOnly(cr, 7, {1, 1, 1}, 0.9, [](cairo_t* cr) {
            Circle(cr, 40, 40, 29);
            cairo_set_line_width(cr, 9);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_stroke(cr);
        });
        Circle(cr, 40, 40, 29);
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_stroke(cr);
    });

    for (int i = 1; i <= 6; ++i) {
        r.Add(S, "dice_" + std::to_string(i), 110, 110, [i](cairo_t* cr, const Frame&) {
            WithShadow(cr, {6, 0, 3, 0.35}, [&](cairo_t* cr) { DrawDieFace(cr, 0, 0, 110, i); });
        });
    }
    for (int i = 0; i < 6; ++i) {
        r.Add(S, "dice_roll_" + std::to_string(i), 110, 110, [i](cairo_t* cr, const Frame&) {
            // The angles depend on nothing but the frame number, so the frames come out the same
            // on every build. Frame 0 has 0.55, 0.35 and -0.3 radians; frame 1 has 1.52, 1.66 and
            // 0.1. The steps differ per axis, so the die appears to tumble rather than spin about
            // one axis.
            const double ax = 0.55 + 0.97 * i, ay = 0.35 + 1.31 * i, az = 0.4 * i - 0.3;
            // Even frames lean left and odd frames lean right. The trail and the speed lines use
            // the same sign to stay on the opposite side of the die.
            const double sway = (i % 2 ? 1 : -1);
            // Shadow on the ground: small, as the die is in the air.
            cairo_save(cr);
            cairo_translate(cr, 55, 100);
            cairo_scale(cr, 1, 0.22);
            cairo_pattern_t* sp = cairo_pattern_create_radial(0, 0, 0, 0, 0, 34);
            AddStop(sp, 0, {0, 0, 0}, 0.35);
            AddStop(sp, 1, {0, 0, 0}, 0);
            cairo_set_source(cr, sp);
            Circle(cr, 0, 0, 34);
            cairo_fill(cr);
            cairo_pattern_destroy(sp);
            cairo_restore(cr);
            // Motion trail and speed lines.
            BlurredOnly(cr, 6, Hex(0xFFFFFF), 0.5, [&](cairo_t* cr) {
                // The ghost is the same die at slightly earlier angles, shifted against the
                // movement: in frame 1 it sits at x 43 while the die itself is at x 58.
                DrawCubeDie(cr, 55 - 12 * sway, 54 + 4, 27, ax - 0.3, ay - 0.4, az);
            });
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int k = 0; k < 3; ++k) {
                const double y = 36 + k * 18;
                // The lines start at the edge the die is coming from, with each lower one set 3
                // units further in, and run 16 units towards the die.
                const double x0 = sway > 0 ? 4 + k * 3 : 106 - k * 3;
                cairo_move_to(cr, x0, y);
                cairo_line_to(cr, x0 + sway * 16, y);
                cairo_set_line_width(cr, 3.5);
                SetColor(cr, Hex(0xFFFFFF), 0.7);
                cairo_stroke(cr);
            }
            // Drawn last so the die covers the trail and the inner ends of the speed lines.
            DrawCubeDie(cr, 55 + 3 * sway, 52, 27, ax, ay, az);
        });
    }
    r.Add(S, "dice_holder", 150, 150, [](cairo_t* cr, const Frame&) {
        WithShadow(cr, {8, 0, 4, 0.35}, [&](cairo_t* cr) {
            RoundedRect(cr, 6, 4, 138, 138, 36);
            SetColor(cr, Hex(0x5E6680));
            cairo_fill(cr);
            RoundedRect(cr, 8, 6, 134, 134, 34);
            SourceVertical(cr, 6, 140, Hex(0xFFFFFF), Hex(0xC4CBD9));
            cairo_fill(cr);
            GlossRect(cr, 22, 8, 106, 22, 11, 0.8);
            // The hollow runs from dark at the top to light at the bottom, opposite to the frame
            // around it. The reversed shading is what makes it look pressed in.
            RoundedRect(cr, 17, 15, 116, 116, 28);
            SourceVertical(cr, 15, 131, Hex(0x9AA3B8), Hex(0xE6EAF1));
            cairo_fill(cr);
            cairo_save(cr);
            RoundedRect(cr, 17, 15, 116, 116, 28);
            cairo_clip(cr);
            // The same inner shadow method as on the board: a blurred even-odd frame, clipped to
            // the hollow. The hole sits 6 units below the hollow's top and 2 in from its sides, so
            // the shadow falls mainly from above.
            BlurredOnly(cr, 8, Hex(0x1C1F33), 0.45, [](cairo_t* cr) {
                cairo_rectangle(cr, 0, 0, 150, 150);
                RoundedRect(cr, 19, 21, 112, 112, 26);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_fill(cr);
            });
            cairo_restore(cr);
        });
    });
    r.Add(S, "dice_holder_icon_bg", 60, 60, [](cairo_t* cr, const Frame&) {
        WithShadow(cr, {4, 0, 2, 0.35}, [&](cairo_t* cr) {
            Circle(cr, 30, 29, 26);
            SetColor(cr, Hex(0x5E6680));
            cairo_fill(cr);
            Circle(cr, 30, 29, 24);
            SourceVertical(cr, 5, 53, Hex(0xFFFFFF), Hex(0xCBD2DF));
            cairo_fill(cr);
            Ellipse(cr, 30, 17, 15, 7);
            SetColor(cr, {1, 1, 1}, 0.7);
            cairo_fill(cr);
        });
    });

    r.Add(S, "highlight_glow", 460, 460, [](cairo_t* cr, const Frame&) {
        BlurredOnly(cr, 20, {1, 1, 1}, 1.0, [](cairo_t* cr) {
            // The outline follows a 408 unit square, the size of a yard, with 26 units around it
            // for the glow. To frame a yard, the sprite has to be placed 26 units up and to the
            // left of it.
            RoundedRect(cr, 26, 26, 408, 408, 44);
            cairo_set_line_width(cr, 18);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_stroke(cr);
        });
        RoundedRect(cr, 26, 26, 408, 408, 44);
        cairo_set_line_width(cr, 6);
        SetColor(cr, {1, 1, 1}, 0.95);
        cairo_stroke(cr);
    });
    r.Add(S, "turn_arrow", 70, 80, [](cairo_t* cr, const Frame&) {
        WithShadow(cr, {4, 0, 3, 0.35}, [&](cairo_t* cr) {
            // Points downwards, with its tip at y 71. The path is needed twice, first for the dark
            // stroke and then for the fill, which hides the inner half of that stroke and leaves
            // an outline of 4.
            auto arrow = [&] {
                cairo_move_to(cr, 22, 8);
                cairo_line_to(cr, 48, 8);
                cairo_line_to(cr, 48, 36);
                cairo_line_to(cr, 63, 36);
                cairo_line_to(cr, 35, 71);
                cairo_line_to(cr, 7, 36);
                cairo_line_to(cr, 22, 36);
                cairo_close_path(cr);
            };
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            arrow();
            cairo_set_line_width(cr, 8);
            SetColor(cr, kOutline);
            cairo_stroke(cr);
            arrow();
            // White with soft grey shading, so the game can tint it in the player's colour.
            cairo_pattern_t* p = cairo_pattern_create_linear(7, 0, 63, 0);
            AddStop(p, 0, Hex(0xFFFFFF));
            AddStop(p, 0.5, Hex(0xF4F5F9));
            AddStop(p, 1, Hex(0xC9CEDA));
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            cairo_move_to(cr, 27, 13);
            cairo_line_to(cr, 27, 40);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 4);
            SetColor(cr, {1, 1, 1}, 0.9);
            cairo_stroke(cr);
        });
    });
    r.Add(S, "winner_crown", 150, 120, [](cairo_t* cr, const Frame&) {
        WithShadow(cr, {5, 0, 3, 0.35}, [&](cairo_t* cr) {
            auto crown = [&] {
                cairo_move_to(cr, 24, 98);
                cairo_line_to(cr, 15, 38);
                cairo_line_to(cr, 47, 64);
                cairo_line_to(cr, 75, 24);
                cairo_line_to(cr, 103, 64);
                cairo_line_to(cr, 135, 38);
                cairo_line_to(cr, 126, 98);
                cairo_close_path(cr);
            };
            const Rgb edge = Hex(0x8A4B08);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            crown();
            cairo_set_line_width(cr, 7);
            SetColor(cr, edge);
            // The fill reuses the preserved path and covers the inner half of the stroke, so 3.5
            // units of edge stay visible.
            cairo_stroke_preserve(cr);
            SourceVertical(cr, 24, 98, Hex(0xFFF08A), Hex(0xF4AE22));
            cairo_fill(cr);
            // Band across the bottom; its middle stays plain for the place number.
            RoundedRect(cr, 18, 88, 114, 24, 9);
            SetColor(cr, edge);
            cairo_fill(cr);
            RoundedRect(cr, 20.5, 90.5, 109, 19, 7);
            SourceVertical(cr, 90, 110, Hex(0xFFD24A), Hex(0xE08B14));
            cairo_fill(cr);
            cairo_move_to(cr, 26, 93);
            cairo_line_to(cr, 124, 93);
            cairo_set_line_width(cr, 2);
            SetColor(cr, {1, 1, 1}, 0.6);
            cairo_stroke(cr);
            // Builds a round jewel from a dark setting 1.8 units larger, a gradient lit from the
            // upper left, and a small gleam. The offsets are shares of rad, so gems of different
            // sizes are lit alike.
            auto gem = [&](double x, double y, double rad, unsigned hex) {
                Circle(cr, x, y, rad + 1.8);
                SetColor(cr, edge);
                cairo_fill(cr);
                Circle(cr, x, y, rad);
                SourceRadial(cr, x - rad * 0.3, y - rad * 0.3, rad * 1.4, Lighter(Hex(hex), 0.5), Hex(hex));
                cairo_fill(cr);
                Circle(cr, x - rad * 0.35, y - rad * 0.35, rad * 0.3);
                SetColor(cr, {1, 1, 1}, 0.9);
                cairo_fill(cr);
            };
            gem(15, 36, 7, 0xFFF3B0);
            gem(75, 21, 8, 0xFFF3B0);
            gem(135, 36, 7, 0xFFF3B0);
            // The two gems on the band end at about x 41 and start again at about x 109. What lies
            // between them has to stay free for the number.
            gem(34, 100, 5.5, 0xF41F24);
            gem(116, 100, 5.5, 0x2E7DF0);
            gem(47, 74, 4.5, 0x13B14A);
            gem(103, 74, 4.5, 0x13B14A);
            // Shine along the left slopes.
            cairo_move_to(cr, 22, 48);
            cairo_line_to(cr, 27, 84);
            cairo_move_to(cr, 70, 38);
            cairo_line_to(cr, 56, 60);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 3.5);
            SetColor(cr, {1, 1, 1}, 0.55);
            cairo_stroke(cr);
        });
    });
    r.Add(S, "start_sign", 640, 220, [](cairo_t* cr, const Frame&) {
        WithShadow(cr, {10, 0, 6, 0.35}, [&](cairo_t* cr) {
            DrawRibbon(cr, 80, 46, 480, 118, 64, 0xFFA04A, 0xF24A2E, 0xC8342A);
            TextStyle t;
            t.size = 78;
            t.fill = Hex(0xFFF6C8);
            t.fillBottom = Hex(0xFFD24A);
            t.outline = Hex(0x7A1A10);
            t.outlineWidth = 5;
            t.maxWidth = 430;
            DrawText(cr, "LET'S PLAY!", 320, 104, t);
        });
        // The sparkles are drawn outside the shadow block, so they cast none and look like light
        // rather than objects.
        Sparkle(cr, 96, 30, 16, Hex(0xFFE45C));
        Sparkle(cr, 548, 26, 13, Hex(0xFFFFFF));
        Sparkle(cr, 590, 190, 11, Hex(0xFFE45C));
        Sparkle(cr, 52, 186, 10, Hex(0xFFFFFF));
        Sparkle(cr, 320, 20, 9, Hex(0xFFFFFF), 0.9);
    });

    r.Add(S, "welcome_background", 1080, 1920, [](cairo_t* cr, const Frame& f) {
        // Sky gradient, soft rays from behind the logo, a glow around it and a vignette, all per pixel.
        const Ramp sky{{0, Hex(0x5FD3FF)}, {0.45, Hex(0x3C86F2)}, {1, Hex(0x5B3BD6)}};
        const Rgb dusk = Hex(0x1A1060);
        // The rays spread from (540, 620). A wedge of pi / 10 gives 20 sectors, alternately lit
        // and unlit. The number has to be even, or two like sectors would meet where the angle
        // wraps round.
        const double cx = 540, cy = 620, wedge = kPi / 10;
        // Reciprocals up front: divisions per pixel would cost more than all the rest.
        const double invH = 1 / f.h, invWedge = 1 / wedge, pxPerUnit = wedge / f.unitPx;
        FillOpaque(cr, [&](double u, double v) {
            Rgb c = sky.At(v * invH);
            const double dx = u - cx, dy = v - cy, d = std::sqrt(dx * dx + dy * dy);
            // Turns the angle into a position counted in wedges, from 0 to 20. Adding pi moves the
            // result of the arc tangent out of the negative range, so the cast below rounds down
            // as intended.
            const double pos = (FastAtan2(static_cast<float>(dy), static_cast<float>(dx)) + kPi) * invWedge;
            const int k = static_cast<int>(pos);
            // The distance to the nearer edge of the wedge, measured along the arc and converted
            // to pixels. The same fraction covers more pixels further out, hence the factor d.
            const double frac = pos - k, edgePx = std::min(frac, 1 - frac) * d * pxPerUnit;
            // Smooths the ray edges over about one pixel. Exactly on an edge both kinds of sector
            // give 0.5; at 0.3 pixels from it a lit sector gives 0.8 and an unlit one 0.2, so the
            // change is gradual without sampling a pixel several times.
            const double cover = (k & 1) == 0 ? std::min(1.0, edgePx + 0.5) : std::max(0.0, 0.5 - edgePx);
            // Rays add up to about 0.16 of white near the centre and fade in a straight line to
            // nothing at distance 1500. At 780 half of that is left.
            const double ray = cover * 0.16 * std::max(0.0, 1 - (d - 60) * (1.0 / 1440));
            const double glow = d < 520 ? 0.35 - d * (0.35 / 520) : 0;
            // The two lights are combined by multiplying what each one leaves over. With 0.16 and
            // 0.35 that gives about 0.45 instead of 0.51, and the sum cannot pass 1.
            c = Mix(c, {1, 1, 1}, 1 - (1 - ray) * (1 - glow));
            const double ex = u - 540, ey = v - 900, dv2 = ex * ex + ey * ey;
            // Compares squared distances first, so the square root is skipped inside radius 500,
            // where there is no darkening. The strength would reach its full 0.35 at 1250; the
            // bottom corners, about 1154 away, get roughly 0.3.
            if (dv2 > 500 * 500) c = Mix(c, dusk, 0.35 * std::min(1.0, (std::sqrt(dv2) - 500) * (1.0 / 750)));
            return c;
        });

        // Scattered faded dice, stars and dots.
        Rand rng(7);
        for (int i = 0; i < 26; ++i) {
            const double x = rng.Uniform(0, 1080), y = rng.Uniform(0, 1920);
            const double s = rng.Uniform(40, 90), a = rng.Uniform(-0.6, 0.6);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a);
            // The index decides the kind, which spreads dice, stars and dots evenly: 9, 9 and 8 of
            // them.
            if (i % 3 == 0) {
                RoundedRect(cr, -s / 2, -s / 2, s, s, s * 0.22);
                SetColor(cr, {1, 1, 1}, 0.10);
                cairo_fill(cr);
                // The cast cuts off the fraction, so a draw of 5.4 becomes 5 and gives a six.
                const int n = 1 + static_cast<int>(rng.Uniform(0, 6));
                const double st = s * 0.25;
                auto dot = [&](double dx, double dy) { Circle(cr, dx * st, dy * st, s * 0.08); };
                // The patterns build on each other: odd numbers have a centre dot, from 2 on one
                // diagonal is added, from 4 the other, and six gets the two middle dots. A five is
                // thus centre plus both diagonals. The dots gather in one path and are filled
                // together further down.
                if (n % 2) dot(0, 0);
                if (n >= 2) {
                    dot(-1, -1);
                    dot(1, 1);
                }
                if (n >= 4) {
                    dot(1, -1);
                    dot(-1, 1);
                }
                if (n == 6) {
                    dot(-1, 0);
                    dot(1, 0);
                }
                SetColor(cr, {1, 1, 1}, 0.12);
                cairo_fill(cr);
            } else if (i % 3 == 1) {
                SoftStarPath(cr, 0, 0, s * 0.45, s * 0.2);
                SetColor(cr, {1, 1, 1}, 0.10);
                cairo_fill(cr);
            } else {
                Circle(cr, 0, 0, s * 0.25);
                SetColor(cr, {1, 1, 1}, 0.08);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    });

    r.Add(S, "title_logo", 900, 360, [](cairo_t* cr, const Frame&) {
        TextStyle t;
        t.size = 170;
        t.maxWidth = 760;
        const double cx = 450, cy = 132;
        const Rgb deep = Hex(0x3A1A78);
        // Extruded depth, a dark outline, a white inner outline, then the sunny fill and its shine.
        WithShadow(cr, {12, 0, 8, 0.4}, [&](cairo_t* cr) {
            // Filled in by the lettering call with the bounds of the drawn name. The shine is
            // placed from them, so it keeps its proportions if the text or its size changes.
            double x1, y1, x2, y2;
            DrawLogoLettering(cr, "Tavrelle", cx, cy, t, {12, 3, 28, 11, 0.25}, x1, y1, x2, y2);
            cairo_save(cr);
            // Clips to the path that the lettering call leaves current, which confines the shine
            // to the letters. Nothing may touch the path between that call and this line.
            cairo_clip(cr);
            cairo_move_to(cr, x1 - 20, y1 - 10);
            cairo_line_to(cr, x2 + 20, y1 - 10);
            // The lower edge of the shine is a wave, 36 percent down at the right and 46 percent
            // at the left, reaching 20 units past the name on both sides.
            cairo_line_to(cr, x2 + 20, y1 + (y2 - y1) * 0.36);
            cairo_curve_to(cr, (x1 + x2) / 2 + 100, y1 + (y2 - y1) * 0.5, (x1 + x2) / 2 - 100,
                           y1 + (y2 - y1) * 0.3, x1 - 20, y1 + (y2 - y1) * 0.46);
            cairo_close_path(cr);
            SetColor(cr, {1, 1, 1}, 0.4);
            cairo_fill(cr);
            cairo_restore(cr);

            // "LUDO" on a red plate.
            RoundedRect(cr, 296, 236, 308, 96, 48);
            SetColor(cr, deep);
            cairo_fill(cr);
            // The red plate sits 4 units below the top of the dark one and ends 8 above its
            // bottom, so the heavier lower edge looks like depth.
            RoundedRect(cr, 302, 240, 296, 84, 42);
            SourceVertical(cr, 240, 324, Hex(0xFF6A55), Hex(0xD9182A));
            cairo_fill(cr);
            GlossRect(cr, 322, 244, 256, 30, 15, 0.45);
            TextStyle l;
            l.size = 70;
            l.fill = {1, 1, 1};
            l.outline = Hex(0x7A0E18);
            l.outlineWidth = 4;
            DrawText(cr, "LUDO", 450, 283, l);
        });
        // A die and a token dancing around the name.
        cairo_save(cr);
        WithShadow(cr, {6, 0, 4, 0.35}, [&](cairo_t* cr) { DrawCubeDie(cr, 806, 262, 34, 0.5, 0.62, 0.35); });
        cairo_restore(cr);
        cairo_save(cr);
        // DrawToken works from the top left of its own 56 by 76 box, so moving, tilting and
        // enlarging are left to the transform. At 1.55 the pawn is about 87 by 118 units.
        cairo_translate(cr, 58, 190);
        cairo_rotate(cr, -0.22);
        cairo_scale(cr, 1.55, 1.55);
        DrawToken(cr, kRegions[0]);
        cairo_restore(cr);
        Sparkle(cr, 742, 40, 18, Hex(0xFFFFFF));
        Sparkle(cr, 168, 44, 13, Hex(0xFFF3A0));
        Sparkle(cr, 640, 330, 11, Hex(0xFFFFFF));
    });

    r.AddUniform(S, "name_field", 600, 96, 40, [](cairo_t* cr, const Frame& f) {
        WithShadow(cr, {4, 0, 2, 0.22}, [&](cairo_t* cr) {
            RoundedRect(cr, 4, 4, f.w - 8, f.h - 10, 30);
            SetColor(cr, Hex(0xA9B4D0));
            cairo_fill(cr);
            RoundedRect(cr, 7, 7, f.w - 14, f.h - 16, 27);
            SourceVertical(cr, 7, f.h - 9, Hex(0xF1F4FA), Hex(0xFFFFFF));
            cairo_fill(cr);
            cairo_save(cr);
            RoundedRect(cr, 7, 7, f.w - 14, f.h - 16, 27);
            cairo_clip(cr);
            // Shades the inside of the upper edge. The stroke of 5 runs along y 9, inside the clip
            // that starts at y 7, while its sides and bottom fall outside the clip. What remains
            // is a shadow from above, as in a recessed field.
            RoundedRect(cr, 3, 9, f.w - 6, f.h, 30);
            cairo_set_line_width(cr, 5);
            SetColor(cr, Hex(0x6F7DA0), 0.22);
            cairo_stroke(cr);
            cairo_restore(cr);
        });
    });
    for (const Region& c : kRegions) {
        r.Add(S, std::string("color_swatch_") + c.name, 110, 110, [c](cairo_t* cr, const Frame&) {
            WithShadow(cr, {6, 0, 3, 0.35}, [&](cairo_t* cr) {
                // Four discs of radius 47, 45, 37 and 35 stack up from back to front. They leave a
                // grey rim of 2, a white ring of 8 and a dark line of 2 around the colour.
                Circle(cr, 55, 52, 47);
                SetColor(cr, Hex(0xB9C1D3));
                cairo_fill(cr);
                Circle(cr, 55, 52, 45);
                SourceVertical(cr, 7, 97, Hex(0xFFFFFF), Hex(0xE3E7EF));
                cairo_fill(cr);
                Circle(cr, 55, 52, 37);
                SetColor(cr, c.deep, 0.85);
                cairo_fill(cr);
                Circle(cr, 55, 52, 35);
                SourceVertical(cr, 17, 87, c.light, c.dark);
                cairo_fill(cr);
                Ellipse(cr, 55, 33, 24, 12);
                SourceVertical(cr, 21, 45, {1, 1, 1}, {1, 1, 1}, 0.0);
                // The gloss fades from 0.65 to nothing between y 21 and y 45, the exact height of
                // the ellipse, so its lower edge does not show.
                cairo_pattern_t* p = cairo_pattern_create_linear(0, 21, 0, 45);
                AddStop(p, 0, {1, 1, 1}, 0.65);
                AddStop(p, 1, {1, 1, 1}, 0.0);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            });
        });
    }
}

}  // namespace art::recipes
