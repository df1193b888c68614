/*
 * Turns button presses into calls on the game's other controllers, which are looked up at each
 * press and skipped when absent. In-game commands pass IsGameReady first, and choosing a mode
 * passes a check that none is chosen yet. A restart runs in two steps, the question in the dialog
 * and then DoRestartGame, where the cards go back to the pool just before the scene is loaded.
 * Callbacks that run later capture a Ref or the engine instead of this object, which may be gone
 * by then.
 */
#include "solitaire/screens/touch_event_system.h"

#include <vector>

#include "ads/ad_manager.h"
#include "common/removable_contentt.h"
#include "engine/engine.h"
#include "solitaire/cards/card_behaviour.h"
#include "solitaire/cards/hiden_cards_manager.h"
#include "solitaire/flow/game_manager.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/undo_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/dialog_system.h"
#include "solitaire/screens/loading_behaviour.h"
#include "solitaire/screens/pool_system.h"
#include "solitaire/screens/sound_systems.h"

namespace Games::solitaire {

bool TouchEventSystem::IsGameReady() const {
    auto* gm = GameManager::Instance(engine());
    return gm && gm->IsGameReady();
}

void TouchEventSystem::PlayPress() {
    if (auto* s = SoundSystems::Instance(engine())) s->PlaySound(Enums::SoundIndex::Press);
}

void TouchEventSystem::TouchRestartGame() {
    PlayPress();
    if (auto* d = DialogSystem::Instance(engine())) {
        engine::Ref<TouchEventSystem> self(this);
        d->ShowYesNo(kRestartTitle, kRestartMessage, [self] {
            if (self) self->DoRestartGame();
        });
    }
}

void TouchEventSystem::DoRestartGame() {
    engine::Engine& e = engine();
    // The game's coroutines stop first, so that they do not act on cards that are being handed
    // back.
    if (auto* play = GamePlay::Instance(e)) play->StopAllCoroutine();
    auto* loading = LoadingBehaviour::Instance(e);
    if (loading) {
        // LoadingTime runs this just before it loads the scene, while the cards still exist; as
        // children of the persistent pool they then outlive the scene being replaced.
        loading->OnStartLoading = [&e] {
            auto* pool = PoolSystem::Instance(e);
            if (!pool) return;
            // A copy: handing a card back moves it within the pool list.
            std::vector<engine::Ref<CardBehaviour>> cards = pool->GetAllCards();
            for (auto& c : cards) {
                if (!c) continue;
                pool->ReturnToPool(c.Get());
                c->UnlockCard(false);
            }
        };
    }
    if (auto* s = SoundSystems::Instance(e)) s->StopMusic();
    // The second false turns the loading panel off, so the scene is loaded synchronously within
    // this call.
    if (loading)
        loading->ShowLoading(Contains::GamePlayScene, false, false, "");
    else
        e.scenes().LoadScene(Contains::GamePlayScene);
}

void TouchEventSystem::TouchHintGame() {
    if (!IsGameReady()) return;
    PlayPress();
    if (auto* play = GamePlay::Instance(engine())) play->ShowHintGame();
}

void TouchEventSystem::TouchUndo() {
    if (!IsGameReady()) return;
    PlayPress();
    // The hint goes before the undo, because it refers to the table as it stood until then.
    if (auto* play = GamePlay::Instance(engine())) play->DisableHintGame();
    if (auto* undo = UndoSystem::Instance(engine())) undo->UndoState();
}

void TouchEventSystem::TouchShowHintCards() {
    if (!IsGameReady()) return;
    PlayPress();
    if (auto* stock = HidenCardsManager::Instance(engine())) stock->DoShowingLockedCards();
}

void TouchEventSystem::TouchDialogOptions() {
    PlayPress();
    if (auto* d = DialogSystem::Instance(engine())) d->ShowDialogOptions();
}

void TouchEventSystem::DoShowDialogThemes() {
    if (auto* d = DialogSystem::Instance(engine())) d->ShowDialogThemes();
}

void TouchEventSystem::TouchShowMenuSettings(engine::Animator* animator) {
    PlayPress();
    // The bool is written only on a change: pressing again still sounds but leaves the animator
    // alone.
    if (animator && !animator->GetBool(kMenuBool)) animator->SetBool(kMenuBool, true);
}

void TouchEventSystem::TouchHideMenuSettings(engine::Animator* animator) {
    PlayPress();
    if (animator && animator->GetBool(kMenuBool)) animator->SetBool(kMenuBool, false);
}

void TouchEventSystem::ChooseMode(bool hard) {
    auto* gm = GameManager::Instance(engine());
    // Only the first choice counts: with Easy already set, a tap on the hard button returns here
    // without sound or effect.
    if (!gm || gm->ModeGame != Enums::ModeGame::None) return;
    PlayPress();
    gm->ModeGame = hard ? Enums::ModeGame::Hard : Enums::ModeGame::Easy;
    if (auto* s = SoundSystems::Instance(engine())) s->StopMusic();
}

void TouchEventSystem::TouchGameEasy() { ChooseMode(false); }

void TouchEventSystem::TouchGameHard() { ChooseMode(true); }

void TouchEventSystem::TouchDisableCanvasGroup(engine::FadeGroup* group) {
    if (!group) return;
    engine::Ref<engine::FadeGroup> ref(group);
    engine::Engine& e = engine();
    engine()
        .tweens()
        .Value<float>(*group, group->alpha(), 0.f, 0.4f,
                      [ref](float a) {
                          if (ref) ref->SetAlpha(a);
                      })
        .OnComplete([ref, &e] {
            // If the group is destroyed during the fade, its object is not touched and the blur is
            // not lifted from here.
            if (!ref) return;
            ref->gameObject().SetActive(false);
            if (auto* play = GamePlay::Instance(e)) play->DisableBlur();
        });
}

void TouchEventSystem::EnableSceneObject(engine::GameObject* object) {
    if (object) object->SetActive(true);
}

void TouchEventSystem::DisableSceneObject(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

void TouchEventSystem::Lobby() {
    engine::Engine& e = engine();
    // Both helpers are optional: the Ludo scene is loaded even when neither exists.
    if (auto* ads = Games::AdManager::instance(engine())) ads->ShowInterstitial();
    if (auto* keeper = Games::RemovableContentt::instance(e)) keeper->RemoveList();
    e.scenes().LoadScene(kLudoScene);
}

}  // namespace Games::solitaire
