#pragma once
// "Gallery": every sprite of the game on scrollable sheets, and every sound, to look at and listen to.

namespace engine {
class Engine;
}

namespace app {

// Registers scene "Gallery" (build index 20), which `tavrelle --gallery` opens.
void RegisterGalleryScene(engine::Engine& engine);

}  // namespace app
