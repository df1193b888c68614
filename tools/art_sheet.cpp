// Contact sheet of our sprites, to look at the art as a whole:
//   art_sheet [--scale S] [--sheet common|ludo|solitaire|all] [--max-cell PX] OUT.png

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

int Usage() {
    std::fprintf(stderr, "usage: art_sheet [--scale S] [--sheet common|ludo|solitaire|all] [--max-cell PX] OUT.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double scale = 0.5;
    std::string sheet = "all", out;
    int maxCell = 360;  // big sprites are shown shrunk to this many pixels
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--scale" && i + 1 < argc) scale = std::atof(argv[++i]);
        else if (a == "--sheet" && i + 1 < argc) sheet = argv[++i];
        else if (a == "--max-cell" && i + 1 < argc) maxCell = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] != '-') out = a;
        else return Usage();
    }
    if (out.empty() || scale <= 0) return Usage();

    std::vector<std::string> names;
    auto add = [&](art::Sheet s) {
        const auto& n = art::SpriteLibrary::Names(s);
        names.insert(names.end(), n.begin(), n.end());
    };
    if (sheet == "common" || sheet == "all") add(art::Sheet::Common);
    if (sheet == "ludo" || sheet == "all") add(art::Sheet::Ludo);
    if (sheet == "solitaire" || sheet == "all") add(art::Sheet::Solitaire);
    if (names.empty()) return Usage();

    art::SpriteLibrary lib(static_cast<float>(scale));
    lib.Prefetch(names, 2);

    // Simple shelf packing, row by row, each cell with a label underneath.
    const int sheetWidth = 2000, pad = 12, label = 18;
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
        double k = std::min(1.0, static_cast<double>(maxCell) / std::max(bm.width, bm.height));
        const int w = std::max(1, static_cast<int>(bm.width * k)), h = std::max(1, static_cast<int>(bm.height * k));
        const int cellW = std::max(w, 90);
        if (x + cellW + pad > sheetWidth) {
            x = pad;
            y += rowH + label + pad;
            rowH = 0;
        }
        placed.push_back({s, x, y, w, h});
        x += cellW + pad;
        rowH = std::max(rowH, h);
    }
    const int height = y + rowH + label + pad;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetWidth, height);
    cairo_t* cr = cairo_create(surface);
    // A checker shows which parts of a sprite are transparent.
    cairo_set_source_rgb(cr, 0.42, 0.45, 0.52);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.47, 0.50, 0.57);
    for (int cy = 0; cy < height; cy += 16)
        for (int cx = ((cy / 16) % 2) * 16; cx < sheetWidth; cx += 32) cairo_rectangle(cr, cx, cy, 16, 16);
    cairo_fill(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (const auto& p : placed) {
        const auto& bm = p.sprite->Pixels();
        cairo_surface_t* img = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bm.pixels.data())), CAIRO_FORMAT_ARGB32, bm.width,
            bm.height, bm.width * 4);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, static_cast<double>(p.w) / bm.width, static_cast<double>(p.h) / bm.height);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 1, 1, 1);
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
    std::printf("%s: %zu sprites at scale %.2f, %dx%d\n", out.c_str(), placed.size(), scale, sheetWidth, height);
    return 0;
}
