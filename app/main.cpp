#include <cstdio>

#include "app/application.h"
#include "app/solve_command.h"

int main(int argc, char** argv) {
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
