#include "app/application.h"
#include "app/gallery_scene.h"
#include "app/ludo_board_layout.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace app {

void RegisterScenes(engine::Engine& e) {
    e.scenes().Register({"Ludo 1", 0, [](engine::Engine& en) {
                             auto& root = en.CreateObject("Canvas");
                             root.AddComponent<engine::Canvas>();
                             auto& title = root.CreateChild("Title");
                             title.transform().SetSizeDelta({900, 200});
                             auto& t = title.AddComponent<engine::Text>();
                             t.SetText("Tavrelle");
                             t.SetFontSize(120);
                         }});
    RegisterGalleryScene(e);
    RegisterLudoRulesScene(e);
}

}  // namespace app
