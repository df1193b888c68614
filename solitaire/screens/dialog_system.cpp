/*
 * Runs the solitaire dialogs from request to close. A request finds or clones the dialog, then a
 * coroutine tells the current dialog to close, waits for its callback, makes the new one current
 * and shows it. Hiding works in two stages: the dialog gives up its current place and the blur at
 * once, but its object is deactivated only when the close animation ends. CurrentDialog is the
 * state that ties these steps together, and closing code must hide before it calls back.
 */
#include "solitaire/screens/dialog_system.h"

#include <functional>
#include <string>

#include "engine/engine.h"
#include "solitaire/flow/game_play.h"
#include "solitaire/screens/contains.h"
#include "solitaire/screens/hud_system.h"
#include "solitaire/screens/mutil_resolution.h"
#include "solitaire/screens/sound_systems.h"

namespace Games::solitaire {

namespace {
// std::hash promises equal results only within one run of the program, so these values must not be
// saved or compared with stored ones.
int ParameterHash(std::string_view name) { return static_cast<int>(std::hash<std::string_view>{}(name)); }

void PlayPress(engine::Engine& e) {
    if (auto* s = SoundSystems::Instance(e)) s->PlaySound(Enums::SoundIndex::Press);
}
}  // namespace

// --- DialogInterface ------------------------------------------------------------------------------------

void DialogInterface::Awake() {
    AnimtionClose = ParameterHash(kIsClose);
    AnimationOpen = ParameterHash(kIsOpen);
    if (auto* anim = controller.Get()) {
        // The listener holds a Ref and tests it, so a clip that ends after the dialog is gone does
        // nothing.
        engine::Ref<DialogInterface> self(this);
        anim->ClipEnded.Add([self](const std::string& state) {
            if (self && state == kCloseState) self->OnCompletedHide();
        });
    }
}

// Sets both flags because Hide leaves them the other way round. If the dialog is reopened while
// closing, the open flag set here is what makes OnCompletedHide leave the object active.
void DialogInterface::Show() {
    gameObject().SetActive(true);
    if (auto* anim = controller.Get()) {
        anim->SetBool(kIsOpen, true);
        anim->SetBool(kIsClose, false);
    }
    if (auto* play = GamePlay::Instance(engine())) play->EnableBlur();
}

void DialogInterface::Close(const std::function<void()>& OnClose) {
    if (OnClose) OnClose();
}

void DialogInterface::Hide() {
    if (auto* anim = controller.Get()) {
        anim->SetBool(kIsOpen, false);
        anim->SetBool(kIsClose, true);
    } else {
        // With no animator there is no clip end to wait for, so the object is deactivated
        // directly.
        OnCompletedHide();
    }
    auto* system = DialogSystem::Instance(engine());
    // A dialog that is no longer current leaves the blur alone, since it may now belong to the
    // dialog that replaced it.
    if (system && system->CurrentDialog == this) {
        system->CurrentDialog = nullptr;
        // Behind a result panel the blur stays: the panel still covers the finished table.
        auto* hud = HudSystem::Instance(engine());
        const bool panelUp = hud && hud->IsResultShowing();
        if (auto* play = GamePlay::Instance(engine()); play && !panelUp) play->DisableBlur();
    }
}

void DialogInterface::OnCompletedHide() {
    // A dialog opened again during its close animation stays.
    if (auto* anim = controller.Get(); anim && anim->GetBool(kIsOpen)) return;
    gameObject().SetActive(false);
}

// The theme is read at each call, so a theme changed while a dialog was closed is picked up the
// next time it shows. Without a GamePlay instance both layouts stay as they are.
void DialogInterface::SwitchThemeLayout(const engine::Ref<engine::GameObject>& contentDefault,
                                        const engine::Ref<engine::GameObject>& contentCandy) {
    auto* play = GamePlay::Instance(engine());
    if (!play) return;
    const bool isDefault = play->GameThemes == Enums::Themes::Default;
    engine::GameObject* shown = isDefault ? contentDefault.Get() : contentCandy.Get();
    engine::GameObject* hidden = isDefault ? contentCandy.Get() : contentDefault.Get();
    if (shown) {
        shown->SetActive(true);
        shown->SetAsFirstSibling();
    }
    if (hidden) hidden->SetActive(false);
}

// --- DialogYesNo ----------------------------------------------------------------------------------------

void DialogYesNo::Init(std::string title_, std::string message_, std::function<void()> OnYes_,
                       std::function<void()> OnNo_, std::function<void()> OnClose_) {
    // The texts are only stored here; Show copies them to the labels, so Init has to come first.
    title = std::move(title_);
    message = std::move(message_);
    OnYes = std::move(OnYes_);
    OnNo = std::move(OnNo_);
    OnClose = std::move(OnClose_);
}

void DialogYesNo::Show() {
    SwitchThemeLayout(Content_Default, Content_Candy);
    for (auto& t : UITitle)
        if (t) t->SetText(title);
    for (auto& t : UIMessage)
        if (t) t->SetText(message);
    DialogInterface::Show();
}

// The choice is taken by value, so clearing OnYes or OnNo below does not empty the action about to
// run. Hide comes before the actions so that one which opens another dialog no longer finds this
// one current. Until Init is called again, a second press during the close animation finds no
// stored action to run.
void DialogYesNo::Finish(std::function<void()> choice) {
    std::function<void()> closed = std::move(OnClose);
    OnYes = nullptr;
    OnNo = nullptr;
    OnClose = nullptr;
    Hide();
    if (choice) choice();
    if (closed) closed();
}

void DialogYesNo::Yes() {
    PlayPress(engine());
    Finish(OnYes);
}

void DialogYesNo::No() {
    PlayPress(engine());
    Finish(OnNo);
}

void DialogYesNo::Close() {
    PlayPress(engine());
    Finish(nullptr);
}

// Used when another dialog takes over: the yes and no actions are dropped, the callback lets the
// waiting coroutine go on, and the close action still runs after it.
void DialogYesNo::Close(const std::function<void()>& callback) { Finish(callback); }

// --- DialogOptions --------------------------------------------------------------------------------------

void DialogOptions::Show() {
    SwitchThemeLayout(Content_Default, Content_Candy);
    DialogInterface::Show();
}

void DialogOptions::OnEnable() {
    engine::Engine& e = engine();
    // The change handlers return early while this is set, so filling the toggles from the current
    // values does not count as a player's choice.
    syncing_ = true;
    for (auto& t : Handle)
        if (t) t->SetIsOn(Contains::IsRightHanded(e), false);
    for (auto& t : Sound)
        if (t) t->SetIsOn(Contains::IsSoundOn(e), false);
    for (auto& t : Music)
        if (t) t->SetIsOn(Contains::IsMusicOn(e), false);
    syncing_ = false;
}

void DialogOptions::Start() {
    for (auto& t : Handle)
        if (t) t->onValueChanged.Add<&DialogOptions::HandleChanged>(*this);
    for (auto& t : Sound)
        if (t) t->onValueChanged.Add<&DialogOptions::SoundChanged>(*this);
    for (auto& t : Music)
        if (t) t->onValueChanged.Add<&DialogOptions::MusicChanged>(*this);
}

// The setting is stored before the layout is updated, so code that reads it during the update gets
// the new hand. If either instance is missing, the choice is still stored.
void DialogOptions::HandleChanged(bool v) {
    if (syncing_) return;
    engine::Engine& e = engine();
    Contains::SetIsRightHanded(e, v);
    auto* play = GamePlay::Instance(e);
    auto* watcher = MutilResolution::Instance(e);
    if (play && watcher) {
        if (watcher->IsPortrait)
            play->UpdatePortrait();
        else
            play->UpdateLandscape();
    }
}

void DialogOptions::SoundChanged(bool v) {
    if (syncing_) return;
    // Sound and music are running values, so unlike the hand choice they are not written to the
    // settings.
    Contains::IsSoundOn(engine()) = v;
    if (auto* s = SoundSystems::Instance(engine())) v ? s->EnableSound() : s->DisableSound();
}

void DialogOptions::MusicChanged(bool v) {
    if (syncing_) return;
    Contains::IsMusicOn(engine()) = v;
    if (auto* s = SoundSystems::Instance(engine())) v ? s->EnableMusic() : s->DisableMusic();
}

void DialogOptions::ShowThemesDialog() {
    // The options dialog is not hidden here; if it is current, ShowDialog closes it before the
    // themes appear.
    if (auto* d = DialogSystem::Instance(engine())) d->ShowDialogThemes();
}

void DialogOptions::Close(const std::function<void()>& callback) {
    // Hiding first clears CurrentDialog, so the coroutine released by the callback does not have
    // its new dialog cleared afterwards.
    Hide();
    if (callback) callback();
}

// --- DialogThemes ---------------------------------------------------------------------------------------

void DialogThemes::Show() {
    SwitchThemeLayout(Content_Default, Content_Candy);
    DialogInterface::Show();
}

void DialogThemes::ChangeTheme(int id) {
    PlayPress(engine());
    if (auto* play = GamePlay::Instance(engine()))
        play->ChangeStyleCards(id == 1 ? Enums::Themes::Candy : Enums::Themes::Default);
    Hide();
}

void DialogThemes::Close(const std::function<void()>& callback) {
    Hide();
    if (callback) callback();
}

// --- DialogSystem ---------------------------------------------------------------------------------------

engine::GameObject* DialogSystem::InstanceDialog(const engine::Prefab& templ, const std::string& name) {
    if (!templ) return nullptr;
    engine::GameObject& clone = gameObject().Instantiate(templ, name);
    // Stays inactive until DialogInterface::Show activates it.
    clone.SetActive(false);
    return &clone;
}

// Reuses the dialog in the slot and clones the template only when the slot is empty. Returns null
// if there is no template or the clone lacks the component, and the callers then show nothing.
template <class T>
T* DialogSystem::Ensure(engine::Ref<T>& slot, const engine::Prefab& templ, const std::string& name) {
    if (T* d = slot.Get()) return d;
    engine::GameObject* o = InstanceDialog(templ, name);
    if (!o) return nullptr;
    T* d = o->GetComponent<T>();
    slot = d;
    return d;
}

void DialogSystem::ShowYesNo(const std::string& title, const std::string& message,
                             std::function<void()> OnYes, std::function<void()> OnNo,
                             std::function<void()> OnClose) {
    DialogYesNo* d = Ensure(dialogYesNo, templateDialogYesNo, "DialogYesNo");
    if (!d) return;
    d->Init(title, message, std::move(OnYes), std::move(OnNo), std::move(OnClose));
    DoShow(*d);
}

void DialogSystem::ShowDialogThemes() {
    if (DialogThemes* d = Ensure(dialogThemes, templateDialogThemes, "DialogThemes")) DoShow(*d);
}

void DialogSystem::ShowDialogOptions() {
    if (DialogOptions* d = Ensure(dialogOptions, templateDialogOptions, "DialogOptions")) DoShow(*d);
}

void DialogSystem::DoShow(DialogInterface& dialog) {
    StartCoroutine(ShowDialog(engine::Ref<DialogInterface>(dialog)));
}

engine::Task DialogSystem::ShowDialog(engine::Ref<DialogInterface> dialog) {
    // The flag is shared by the coroutine and the callback, so it stays valid for whichever lives
    // longer. The dialogs here call back inside Close, so the loop below normally passes without
    // waiting a frame.
    auto completed = std::make_shared<bool>(false);
    if (DialogInterface* current = CurrentDialog.Get()) {
        current->Close([completed] { *completed = true; });
    } else {
        *completed = true;
    }
    while (!*completed) co_await engine::WaitNextFrame();
    // The dialog may have been destroyed during the wait.
    if (!dialog) co_return;
    CurrentDialog = dialog;
    dialog->Show();
}

}  // namespace Games::solitaire
