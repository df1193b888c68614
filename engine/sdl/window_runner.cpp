#include "engine/sdl/window_runner.h"

#include "engine/engine.h"

namespace engine::sdl {

int Run(Engine& engine, const WindowOptions&) {
    engine.log().Error("the window front end is not available in this build");
    return 1;
}

}  // namespace engine::sdl
