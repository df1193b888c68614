#include "app/application.h"
#include "app/gallery_scene.h"
#include "app/ludo_board_layout.h"
#include "app/ludo_scene.h"
#include "app/solitaire_scenes.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace app {

void RegisterMeasuringAutoplays();  // app/autoplay_measure.cpp

void RegisterScenes(engine::Engine& e) {
    RegisterMeasuringAutoplays();
    RegisterLudoScene(e);
    RegisterSolitaireScenes(e);
    RegisterGalleryScene(e);
    RegisterLudoRulesScene(e);
}

}  // namespace app
