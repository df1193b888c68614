// Draws the application icon at the hicolor theme's sizes:
//   make_icons OUTDIR            writes OUTDIR/<N>x<N>/apps/tavrelle.png for every size
//   make_icons --png SIZE FILE   writes one icon of SIZE pixels to FILE

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/sprite_library.h"

namespace {

// Both modes go through WritePng, which draws the sprite afresh at each size instead of shrinking
// one finished picture; bad arguments exit with 2, a failed icon with 1.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

bool WritePng(int size, const std::filesystem::path& file) {
    // The scale is relative to 512 pixels, so size 48 gives 48 / 512 = 0.09375 and 512 gives 1.
    art::SpriteLibrary lib(static_cast<float>(size) / 512.f);
    auto sprite = lib.Get("app_icon");
    if (!sprite) return false;
    const auto& bm = sprite->Pixels();
    // Cairo borrows these pixels without copying them, so the sprite must outlive the surface. The
    // stride of width * 4 means rows of 4-byte pixels with no padding between them.
    cairo_surface_t* img = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bm.pixels.data())), CAIRO_FORMAT_ARGB32,
        bm.width, bm.height, bm.width * 4);
    const bool ok = cairo_surface_write_to_png(img, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(img);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--png") {
        const int size = std::atoi(argv[2]);
        // atoi gives 0 for text that is not a number, so this check rejects that too.
        if (size < 8 || size > 2048) {
            std::fprintf(stderr, "make_icons: size %s is out of range (8-2048)\n", argv[2]);
            return 2;
        }
        if (!WritePng(size, argv[3])) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR | make_icons --png SIZE FILE\n");
        return 2;
    }
    for (int size : kSizes) {
        const auto dir =
            std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // The first failure ends the run, leaving the smaller icons already written in place.
        if (ec || !WritePng(size, dir / "tavrelle.png")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / "tavrelle.png").c_str());
            return 1;
        }
    }
    return 0;
}
