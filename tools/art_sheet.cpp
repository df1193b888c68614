// Contact sheet of our sprites, to look at the art as a whole:
//   art_sheet [--scale S] [--sheet common|ludo|solitaire|all] [--max-cell PX] [--filter TEXT] OUT.png
//   art_sheet [--scale S] --board OUT.png      a board put together from its sprites, as the game lays it out

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "art/sprite_library.h"

namespace {

// The box x, y, w, h is given as it stands before turning; the sprite is stretched to fill it and
// then turned about the middle of the box. With y pointing down, a positive angle turns clockwise.
void Blit(cairo_t* cr, const engine::Sprite& s, double x, double y, double w, double h, double angleDeg = 0) {
    const auto& bm = s.Pixels();
    // The surface borrows the sprite's pixels instead of copying them, so the sprite has to stay
    // alive until the surface is destroyed. The cast drops const because cairo asks for a writable
    // pointer; as a paint source the image is just read. The stride of width * 4 means rows
    // without padding.
    cairo_surface_t* img = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bm.pixels.data())), CAIRO_FORMAT_ARGB32,
        bm.width, bm.height, bm.width * 4);
    cairo_save(cr);
    // Cairo applies these steps to the image from the last to the first: centre it on the origin,
    // scale it, turn it, then move it to the middle of the box. Scaling after the turn would skew
    // a sprite whose two scale factors differ.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angleDeg * 3.14159265358979 / 180);
    cairo_scale(cr, w / bm.width, h / bm.height);
    cairo_translate(cr, -bm.width / 2.0, -bm.height / 2.0);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    // Restoring also drops the source set since the save, so the context holds no reference to the
    // borrowed pixels once the image is destroyed.
    cairo_restore(cr);
    cairo_surface_destroy(img);
}

// The classic 15x15 board: yards in the corners, track tiles on the cross, coloured home columns and the
// home triangles in the middle, with a few tokens and the dice beside it.
int WriteBoard(double scale, const std::string& out) {
    art::SpriteLibrary lib(static_cast<float>(scale));
    // Lengths are in pixels at scale 1 and shrink with the scale; 15 cells of 68 make the 1020 of
    // the board. At scale 0.5 a cell is 34, the margin 20 and the board 510, which gives a picture
    // of 550x650.
    const double cell = 68 * scale, margin = 40 * scale, board = 1020 * scale;
    // The extra 200 of height is the strip under the board for the dice, crown and button.
    const int w = static_cast<int>(board + 2 * margin),
              h = static_cast<int>(board + 2 * margin + 200 * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    Blit(cr, *lib.Get("welcome_background"), 0, 0, w, h);
    // Places a square sprite by board cell, counted from 0 at the top left; cells is the side of
    // the square, so a yard passes 6.
    auto at = [&](const char* name, int row, int col, double cells = 1, double angle = 0) {
        Blit(cr, *lib.Get(name), margin + col * cell, margin + row * cell, cell * cells, cell * cells, angle);
    };
    // Later sprites cover earlier ones, so the order from here on runs from the board up to the
    // tokens.
    Blit(cr, *lib.Get("ludo_board"), margin, margin, board, board);
    // Yards: bottom-left, top-left, top-right, bottom-right in slot order.
    const char* colors[] = {"red", "green", "yellow", "blue"};
    // Read with the same index as colors: yellow, index 2, starts at row 0, column 9 and covers
    // columns 9 to 14.
    const int yardRow[] = {9, 0, 0, 9}, yardCol[] = {0, 0, 9, 9};
    for (int i = 0; i < 4; ++i) at(("yard_" + std::string(colors[i])).c_str(), yardRow[i], yardCol[i], 6);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            // True on the four 3x6 arms, 72 tiles in all. The 6x6 corners and the 3x3 middle stay
            // out, as yards and home triangles fill them.
            const bool arm =
                ((c >= 6 && c <= 8) && (r < 6 || r > 8)) || ((r >= 6 && r <= 8) && (c < 6 || c > 8));
            if (arm) at("tile", r, c);
        }
    auto colored = [&](const char* kind, const char* color, int r, int c) {
        at((std::string(kind) + color).c_str(), r, c);
    };
    // Each home column runs inwards from the second cell of its arm: red takes rows 13 down to 9
    // of column 7. The outermost cell, row 14, keeps its plain tile.
    for (int k = 1; k <= 5; ++k) {
        colored("tile_safe_", "red", 14 - k, 7);
        colored("tile_safe_", "green", 7, k);
        colored("tile_safe_", "yellow", k, 7);
        colored("tile_safe_", "blue", 7, 14 - k);
    }
    // One coloured tile per arm, each a quarter turn of the one before: row r, column c goes to
    // row c, column 14 - r, so 13, 6 becomes 6, 1. The stars below follow the same rule from 8, 2.
    colored("tile_safe_", "red", 13, 6);
    colored("tile_safe_", "green", 6, 1);
    colored("tile_safe_", "yellow", 1, 8);
    colored("tile_safe_", "blue", 8, 13);
    at("tile_star", 8, 2);
    at("tile_star", 2, 6);
    at("tile_star", 6, 12);
    at("tile_star", 12, 8);
    // Home triangles: each sprite has its base at the bottom, so it is turned towards its own arm.
    const double cx = margin + 7.5 * cell, cy = margin + 7.5 * cell;
    // dx and dy lead from the middle of the board to the middle of each triangle, in cells; 0.75
    // is half of its height of 1.5.
    const struct {
        const char* name;
        double angle, dx, dy;
    } homes[] = {{"home_red", 0, 0, 0.75},
                 {"home_green", 90, -0.75, 0},
                 {"home_yellow", 180, 0, -0.75},
                 {"home_blue", 270, 0.75, 0}};
    for (const auto& hm : homes) {
        const auto s = lib.Get(hm.name);
        // The box is the unturned 3 by 1.5 cells. Green has its middle at column 6.75, and after
        // its turn of 90 degrees it covers columns 6 to 7.5 and rows 6 to 9, with its base on the
        // left arm.
        Blit(cr, *s, cx + hm.dx * cell - 1.5 * cell, cy + hm.dy * cell - 0.75 * cell, 3 * cell, 1.5 * cell,
             hm.angle);
    }
    // Tokens waiting in the red yard, two on the track, a ring and a head on the movable one.
    const double tw = 56 * scale, th = 76 * scale;
    // The point given is where the token stands: the sprite is centred across it, with 80% of its
    // height above and 20% below.
    auto token = [&](const char* name, double x, double y) {
        Blit(cr, *lib.Get(name), x - tw / 2, y - th * 0.8, tw, th);
    };
    // The red yard begins at row 9, column 0, so its middle is 3 cells across and 12 down; the
    // four tokens stand one cell off it both ways.
    for (double sx : {-1.0, 1.0})
        for (double sy : {-1.0, 1.0})
            token("token_red", margin + 3 * cell + sx * cell, margin + 12 * cell + sy * cell);
    token("token_green", margin + 1.5 * cell, margin + 6.5 * cell);
    // Drawn before the blue token so that the token stands on top of the ring. Both use the same
    // point, and 40 is half of the ring's 80.
    Blit(cr, *lib.Get("token_ring"), margin + 6.5 * cell - 40 * scale, margin + 10.5 * cell - 40 * scale,
         80 * scale, 80 * scale);
    token("token_blue", margin + 6.5 * cell, margin + 10.5 * cell);
    // The glow frames the yellow yard: 6 cells of 68 are 408, and 26 more on each side make 460.
    Blit(cr, *lib.Get("highlight_glow"), margin + 9 * cell - 26 * scale, margin - 26 * scale, 460 * scale,
         460 * scale);
    Blit(cr, *lib.Get("turn_arrow"), margin + 12 * cell - 35 * scale, margin + 0.3 * cell, 70 * scale,
         80 * scale);
    const double dy = margin + board + 25 * scale;
    Blit(cr, *lib.Get("dice_holder"), margin, dy, 150 * scale, 150 * scale);
    Blit(cr, *lib.Get("dice_5"), margin + 20 * scale, dy + 18 * scale, 110 * scale, 110 * scale);
    Blit(cr, *lib.Get("dice_roll_2"), margin + 200 * scale, dy + 18 * scale, 110 * scale, 110 * scale);
    Blit(cr, *lib.Get("winner_crown"), margin + 360 * scale, dy + 10 * scale, 150 * scale, 120 * scale);
    Blit(cr, *lib.Get("button_green"), margin + 560 * scale, dy + 10 * scale, 360 * scale, 130 * scale);
    // Centred across the button: 560 + 360 / 2 and 692 + 96 / 2 are both 740.
    Blit(cr, *lib.Get("icon_play"), margin + 692 * scale, dy + 22 * scale, 96 * scale, 96 * scale);
    cairo_destroy(cr);
    // Cairo keeps an error in the surface, so a surface that could not be created is also reported
    // by this one check.
    const cairo_status_t st = cairo_surface_write_to_png(surface, out.c_str());
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) return 1;
    std::printf("%s: board at scale %.2f, %dx%d\n", out.c_str(), scale, w, h);
    return 0;
}

// Returns the exit code 2, so that main can end with it directly.
int Usage() {
    std::fprintf(stderr,
                 "usage: art_sheet [--scale S] [--sheet common|ludo|solitaire|all] [--max-cell PX] [--filter "
                 "TEXT] [--board] OUT.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double scale = 0.5;
    std::string sheet = "all", out;
    int maxCell = 360;  // big sprites are shown shrunk to this many pixels
    bool boardView = false;
    std::string filter;  // only sprites whose name contains this
    // An option that needs a value but comes last fails its i + 1 test and falls through to the
    // usage text. Of several plain arguments, the last one becomes the output path.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--scale" && i + 1 < argc)
            scale = std::atof(argv[++i]);
        else if (a == "--sheet" && i + 1 < argc)
            sheet = argv[++i];
        else if (a == "--max-cell" && i + 1 < argc)
            maxCell = std::atoi(argv[++i]);
        else if (a == "--board")
            boardView = true;
        else if (a == "--filter" && i + 1 < argc)
            filter = argv[++i];
        else if (!a.empty() && a[0] != '-')
            out = a;
        else
            return Usage();
    }
    // atof gives 0 for text that is not a number, so a bad scale is caught here too.
    if (out.empty() || scale <= 0) return Usage();
    // The board has its own fixed list of sprites; the sheet, filter and cell size play no part in
    // it.
    if (boardView) return WriteBoard(scale, out);

    std::vector<std::string> names;
    auto add = [&](art::Sheet s) {
        const auto& n = art::SpriteLibrary::Names(s);
        for (const auto& name : n)
            if (filter.empty() || name.find(filter) != std::string::npos) names.push_back(name);
    };
    if (sheet == "common" || sheet == "all") add(art::Sheet::Common);
    if (sheet == "ludo" || sheet == "all") add(art::Sheet::Ludo);
    if (sheet == "solitaire" || sheet == "all") add(art::Sheet::Solitaire);
    // An unknown sheet name adds nothing, so it ends here just like a filter without a match.
    if (names.empty()) return Usage();

    art::SpriteLibrary lib(static_cast<float>(scale));
    lib.Prefetch(names, 2);

    // Simple shelf packing, row by row, each cell with a label underneath.
    const int sheetWidth = 2000, pad = 12, label = 18;
    // A sprite with its place and its shrunk size. Places are worked out before anything is
    // painted, because the height of the picture is known only after the last row; the pointer
    // keeps the sprite for that second pass.
    struct Placed {
        engine::SpritePtr sprite;
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    int x = pad, y = pad, rowH = 0;
    for (const auto& n : names) {
        auto s = lib.Get(n);
        if (!s) continue;
        const auto& bm = s->Pixels();
        // Shrinks but never enlarges: with the limit at 360, a 900x600 sprite gets k = 0.4 and is
        // shown as 360x240.
        double k = std::min(1.0, static_cast<double>(maxCell) / std::max(bm.width, bm.height));
        // A very thin sprite could round down to 0, which cairo cannot scale by, so each side
        // stays at least 1.
        const int w = std::max(1, static_cast<int>(bm.width * k)),
                  h = std::max(1, static_cast<int>(bm.height * k));
        // Narrow sprites still take 90 pixels of width, to leave room for the label.
        const int cellW = std::max(w, 90);
        // Starts a new row when the cell and its right padding do not fit: at x = 1700 a cell of
        // 360 would reach 2072, past 2000. The row just finished moves y on by its tallest
        // picture.
        if (x + cellW + pad > sheetWidth) {
            x = pad;
            y += rowH + label + pad;
            rowH = 0;
        }
        placed.push_back({s, x, y, w, h});
        x += cellW + pad;
        rowH = std::max(rowH, h);
    }
    // The last row has not been added to y yet.
    const int height = y + rowH + label + pad;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetWidth, height);
    cairo_t* cr = cairo_create(surface);
    // A checker shows which parts of a sprite are transparent.
    cairo_set_source_rgb(cr, 0.42, 0.45, 0.52);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.47, 0.50, 0.57);
    // Odd rows start 16 pixels further right, which makes the checker; the squares gather in one
    // path that a single fill paints.
    for (int cy = 0; cy < height; cy += 16)
        for (int cx = ((cy / 16) % 2) * 16; cx < sheetWidth; cx += 32) cairo_rectangle(cr, cx, cy, 16, 16);
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (const auto& p : placed) {
        const auto& bm = p.sprite->Pixels();
        cairo_surface_t* img = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bm.pixels.data())), CAIRO_FORMAT_ARGB32,
            bm.width, bm.height, bm.width * 4);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, static_cast<double>(p.w) / bm.width, static_cast<double>(p.h) / bm.height);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The text sits on a baseline 13 pixels under the picture, inside the 18 kept for the
        // label.
        cairo_move_to(cr, p.x, p.y + p.h + 13);
        cairo_show_text(cr, p.sprite->Name().c_str());
    }
    cairo_destroy(cr);
    const cairo_status_t st = cairo_surface_write_to_png(surface, out.c_str());
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art_sheet: cannot write %s: %s\n", out.c_str(), cairo_status_to_string(st));
        return 1;
    }
    std::printf("%s: %zu sprites at scale %.2f, %dx%d\n", out.c_str(), placed.size(), scale, sheetWidth,
                height);
    return 0;
}
