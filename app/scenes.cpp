#include "app/application.h"
#include "app/assets.h"
#include "app/gallery_scene.h"
#include "app/ludo_board_layout.h"
#include "app/ludo_scene.h"
#include "app/solitaire_scenes.h"
#include "app/solitaire_table.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace app {

void RegisterScenes(engine::Engine& e) {
    RegisterLudoScene(e);
    RegisterSolitaireScenes(e);
    RegisterGalleryScene(e);
    RegisterLudoRulesScene(e);
    // An asynchronous load of the Ludo scene makes what its first screen shows, and its sounds, first, so
    // its progress means something (the solitaire playing scene registers its own preparation). As at
    // start-up, the rest of its art is drawn when first shown: drawn ahead, the pictures of views still
    // hidden would wait in memory until a match shows them.
    e.scenes().SetPreparation(
        kLudoScene, PrepareAssets(FirstScreenSprites(),
                                  // Not its music bed, which it never plays.
                                  {"DiceRoll", "PlayerMove", "GameOver", "GameStart", "PlayerWin",
                                   "TokenInHouse", "KillSound", "SafeArea", "TapSound", "ButtonClick"}));
    // Once a scene is built it holds all the art and sounds it uses: those of the scene before (the other
    // game's, the loading screen's) go, pictures with their textures. What was made ahead for a scene
    // still to come stays.
    for (const std::string& name : e.scenes().Names()) {
        engine::SceneDefinition def = *e.scenes().Find(name);
        def.build = [build = std::move(def.build)](engine::Engine& engine) {
            build(engine);
            ReleaseUnusedAssets(engine);
            ReleaseUnusedCardArt(engine);
        };
        e.scenes().Register(std::move(def));
    }
}

}  // namespace app
