/*
 * Keeps the solitaire HUD up to date and switches it to the win or lose panel. Repeating timers
 * refresh the clock and wait for portrait orientation to place the menu bars, while score, moves
 * and theme art are pushed in by callers. A result locks and fades the HUD, blurs the table,
 * starts the music and schedules the restart guard and the advertisement step. The restart button
 * acts only once IsReadyRestart is set. HudInit separately picks the object for the stored style.
 */
#include "solitaire/screens/hud_system.h"

#include <string>

#include "engine/engine.h"
#include "engine/tween.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/flow/time_system.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/mutil_resolution.h"
#include "solitaire/screens/sound_systems.h"
#include "solitaire/screens/touch_event_system.h"

namespace Games::solitaire {

namespace {
void WriteAll(const std::vector<engine::Ref<engine::Text>>& labels, const std::string& text) {
    for (const auto& l : labels)
        if (auto* t = l.Get()) t->SetText(text);
}
void SetAll(const std::vector<engine::Ref<engine::Image>>& images, const engine::SpritePtr& sprite) {
    for (const auto& i : images)
        if (auto* img = i.Get()) img->SetSprite(sprite);
}
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* g = o.Get()) g->SetActive(on);
}
}  // namespace

void HudSystem::Start() {
    InvokeRepeating("UpdateTimeDisplay", 0, 1.0f, [this] { UpdateTimeDisplay(); });
    UpdateMove(0);
    UpdateScore(0);
    engine().log().Info("hide interstitial and banner");
    InvokeRepeating("CheckBars", 0, 0.5f, [this] { CheckBars(); });
}

void HudSystem::OnDestroy() {
    // Stops the timers before the base class cleanup, so none of their callbacks runs on a
    // destroyed HUD.
    CancelInvoke();
    SingleInstance::OnDestroy();
}

void HudSystem::UpdateScore(int param) { WriteAll(UIScoreDisplay, "Score: " + std::to_string(param)); }

void HudSystem::UpdateMove(int param) { WriteAll(UIMoveDisplay, "Moves: " + std::to_string(param)); }

void HudSystem::UpdateTimeDisplay() {
    if (auto* t = TimeSystem::Instance(engine())) WriteAll(UITimeDisplay, t->GetTimeDisplay());
}

// The first entry with this style wins; with no match the present images stay.
void HudSystem::UpdateSprite(Enums::Themes style) {
    const UISpriteContents* art = nullptr;
    for (const auto& c : spriteContents)
        if (c.StyleId == style) {
            art = &c;
            break;
        }
    if (!art) return;
    SetAll(imageContents.ImageHint, art->spriteHint);
    SetAll(imageContents.ImageRestart, art->spriteRestart);
    SetAll(imageContents.ImageUndo, art->spriteUndo);
    SetAll(imageContents.ImageResultCards, art->spriteResultCards);
    SetAll(imageContents.ImageThemes, art->spriteTheme);
    SetAll(imageContents.PortraitBackground, art->spritePortraitBackground);
    SetAll(imageContents.LandscapeBackground, art->spriteLandscapeBackground);
    SetAll(imageContents.ResetCards, art->spriteResetCards);
}

// DialogInterface::Hide asks this before it removes the blur, so closing a dialog over a result
// panel keeps the table blurred.
bool HudSystem::IsResultShowing() const {
    auto up = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); };
    return up(UIWin) || up(UILose);
}

void HudSystem::ShowResult(bool win) {
    Show(UIBanner, true);
    Show(UIWin, win);
    Show(UILose, !win);
    if (auto* hud = HudUI.Get()) {
        // The panel is the only thing to touch now: the faded HUD's buttons must not act under it.
        hud->interactable = false;
        hud->blocksRaycasts = false;
        // After a win the HUD object is switched off at once; after a loss it stays active and
        // fades out over 0.4 seconds.
        if (win) hud->gameObject().SetActive(false);
        engine::Ref<engine::FadeGroup> ref(hud);
        // Ends a running tween on this group first, so that two do not write its alpha at the same
        // time.
        engine().tweens().Kill(*hud, false);
        engine().tweens().Value<float>(*hud, hud->alpha(), 0.f, 0.4f, [ref](float a) {
            if (ref) ref->SetAlpha(a);
        });
    }
    if (auto* play = GamePlay::Instance(engine())) play->EnableBlur();
    if (auto* sound = SoundSystems::Instance(engine()))
        sound->PlayerMusic(win ? Enums::MusicIndex::WinMusic : Enums::MusicIndex::LoseMusic, false);
    Invoke("ReadyRestart", kRestartGuard, [this] { ReadyRestart(); });
    Invoke("InvokeShowAd", kAdDelay, [this] { InvokeShowAd(); });
}

void HudSystem::EnableWin() { ShowResult(true); }

void HudSystem::EnableLose() { ShowResult(false); }

void HudSystem::RestartGame() {
    if (!IsReadyRestart) return;
    if (auto* touch = TouchEventSystem::Instance(engine())) touch->DoRestartGame();
}

void HudSystem::InvokeShowAd() { engine().log().Info("show interstitial ad here"); }

// Does nothing in landscape and tries again half a second later. In the first portrait check each
// bar slides to y = 0 and keeps its x, for example from (12, -80) to (12, 0).
void HudSystem::CheckBars() {
    auto* watcher = MutilResolution::Instance(engine());
    if (!watcher || !watcher->IsPortrait || IsDisable) return;
    for (const auto& bar : barMenu) {
        engine::GameObject* b = bar.Get();
        if (!b) continue;
        engine().tweens().Kill(*b, false);
        const engine::Vec2 p = b->transform().anchoredPosition();
        engine().tweens().MoveAnchored(*b, {p.x, 0}, 0.4f);
    }
    IsDisable = true;
    // Placed bars never move again: the check has nothing left to do.
    CancelInvoke("CheckBars");
}

void HudInit::OnEnable() {
    // Reads the stored setting, not GamePlay's theme, so this works without a GamePlay instance.
    const bool candy = Contains::CurrentStyle(engine()) == Enums::Themes::Candy;
    if (auto* d = Default_Style.Get()) d->SetActive(!candy);
    if (auto* c = Candy_Style.Get()) c->SetActive(candy);
}

}  // namespace Games::solitaire
