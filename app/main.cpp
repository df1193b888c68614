#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/application.h"
#include "app/solve_command.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures, textures and sounds are large blocks made and freed on several threads. Left to itself
    // the allocator raises this threshold after the first such block is freed and from then on serves
    // them from its heaps, where the holes they leave stay resident (solitaire at 540x960: 97 -> 70 MB).
    // Fixed, they are mapped and unmapped on their own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (app::IsSolveCommand(argc, argv)) return app::RunSolveCommand(argc, argv);
    std::string error;
    auto options = app::ParseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tavrelle: %s\n\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    return app::Run(*options);
}
