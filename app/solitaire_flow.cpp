/*
 * Creates one root object for each system that runs a solitaire game, then places the hint's
 * gliding card among the table's layers. The drag layer is found by searching the root objects, so
 * the table must be built first. The rules scene joins the same two builders without any screens.
 */
#include "app/solitaire_flow.h"

#include "app/solitaire_table.h"
#include "engine/ui.h"
#include "solitaire/cards/helper_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/hint_cards_manager.h"
#include "solitaire/flow/time_system.h"
#include "solitaire/flow/undo_system.h"

namespace app {

using namespace Games::solitaire;
namespace paths = solitaire_flow_paths;

namespace {

// The drag layer of the table built before us, if any.
engine::GameObject* FindDragLayer(engine::Engine& e) {
    // The first helper with a holder set wins; one without is passed over.
    for (engine::GameObject* root : e.RootObjects())
        if (auto* helper = root->GetComponentInChildren<HelperCardsManager>(true))
            if (helper->holderDefault) return helper->holderDefault.Get();
    return nullptr;
}

}  // namespace

void BuildSolitaireFlow(engine::Engine& e) {
    e.CreateObject(paths::kGameManager).AddComponent<GameManager>();
    e.CreateObject(paths::kGamePlay).AddComponent<GamePlay>();
    e.CreateObject(paths::kUndoSystem).AddComponent<UndoSystem>();
    e.CreateObject(paths::kTimeSystem).AddComponent<TimeSystem>();

    auto& hint = e.CreateObject(paths::kHintCards).AddComponent<HintCardsManager>();
    // The gliding card lives with the table, drawn above every pile and the drag layer.
    engine::GameObject* layer = FindDragLayer(e);
    // As a later sibling of the drag layer the holder is drawn over it. Without a layer, or one
    // with a parent, it falls back to the hint object, so the references below are still filled.
    engine::GameObject& holder = layer && layer->parent() ? layer->parent()->CreateChild("HintHolder")
                                                          : hint.gameObject().CreateChild("HintHolder");
    engine::GameObject& card = holder.CreateChild("HintCard");
    card.transform().SetSizeDelta({kCardWidth, kCardHeight});
    auto& image = card.AddComponent<engine::Image>();
    // The card glides over the piles and must not take their taps.
    image.raycastTarget = false;
    hint.HolderHintCards = engine::Ref<engine::GameObject>(&holder);
    hint.Cards = engine::Ref<engine::Image>(&image);
}

void RegisterSolitaireRulesScene(engine::Engine& e) {
    // Calling this again keeps the scene already registered.
    if (e.scenes().Exists(kSolitaireRulesScene)) return;
    e.scenes().Register({kSolitaireRulesScene, 11, [](engine::Engine& en) {
                             BuildSolitaireTable(en);
                             BuildSolitaireFlow(en);
                         }});
}

}  // namespace app
