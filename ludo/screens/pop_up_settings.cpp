/*
 * Shows and changes the player's settings, with the stored values as the single source of truth.
 * Each switch writes its new value first and then redraws its picture from the store, so what is
 * shown cannot drift from what is saved. The link buttons go through OpenLink, and both sharing
 * and failed links report through one short note that fades out by itself.
 */
#include "ludo/screens/pop_up_settings.h"

#include "engine/engine.h"
#include "ludo/board/move_pace.h"
#include "ludo/screens/view_exit.h"

namespace Games::Ludo {

const std::string PopUpSettings::ISMUTED = "ismuted";

void PopUpSettings::Awake() {
    SingleInstance::Awake();
    // With nothing stored the flag reads 0, so the sound starts on.
    engine().audio().SetListenerVolume(engine().settings().GetInt(ISMUTED, 0) != 0 ? 0.f : 1.f);
    if (auto* c = shareConfirmation.Get()) c->SetShown(false);
}

void PopUpSettings::Show(bool animated) {
    if (auto* v = ViewExit::instance(engine())) v->Show();
    SetMusicImage();
    SetFastMovesImage();
    UIPopUpMenu::Show(animated);
}

void PopUpSettings::Hide(bool animated) {
    if (auto* v = ViewExit::instance(engine())) v->Hide();
    UIPopUpMenu::Hide(animated);
}

void PopUpSettings::SetMusicImage() {
    const bool muted = engine().settings().GetInt(ISMUTED, 0) != 0;
    if (auto* b = musicButton.Get()) b->SetSprite(muted ? musicOff : musicOn);
    // The face changes only if both sprites are set; otherwise one state could leave it without a
    // picture.
    if (auto* f = musicButtonFace.Get(); f && musicFaceOn && musicFaceOff)
        f->SetSprite(muted ? musicFaceOff : musicFaceOn);
}

void PopUpSettings::FastMovesTapped() {
    auto& s = engine().settings();
    s.SetInt(MovePace::kKey, MovePace::Fast(engine()) ? 0 : 1);
    SetFastMovesImage();
}

void PopUpSettings::SetFastMovesImage() {
    const bool fast = MovePace::Fast(engine());
    if (auto* f = fastMovesFace.Get(); f && fastFaceOn && fastFaceOff)
        f->SetSprite(fast ? fastFaceOn : fastFaceOff);
    if (auto* l = fastMovesLabel.Get()) l->SetText(fast ? "Fast moves\non" : "Fast moves\noff");
}

void PopUpSettings::MusicButtonTapped() {
    auto& s = engine().settings();
    // The stored flag and the live volume change together: the flag alone would take effect only
    // at the next Awake, the volume alone would be forgotten.
    if (s.GetInt(ISMUTED, 0) != 0) {
        s.SetInt(ISMUTED, 0);
        engine().audio().SetListenerVolume(1);
    } else {
        s.SetInt(ISMUTED, 1);
        engine().audio().SetListenerVolume(0);
    }
    SetMusicImage();
}

void PopUpSettings::ShareButtonTapped() {
    // The note appears only if Share reports success; an empty link never reaches the platform.
    if (shareLink.empty() || !engine().platform().Share(shareLink)) return;
    ShowNote("Link copied");
}

void PopUpSettings::ShowNote(const std::string& text) {
    if (auto* t = shareConfirmationText.Get()) t->SetText(text);
    // An earlier note may still be waiting or fading, and would go on lowering the alpha of the
    // new one.
    if (confirmation_) StopCoroutine(confirmation_);
    confirmation_ = StartCoroutine(ShowConfirmation());
}

void PopUpSettings::OpenLink(const std::string& url) {
    auto& platform = engine().platform();
    if (platform.OpenUrl(url)) return;
    engine().log().Warning("could not open " + url + ": " + platform.LastError());
    ShowNote("Could not open the link");
}

engine::Task PopUpSettings::ShowConfirmation() {
    auto* note = shareConfirmation.Get();
    if (!note) co_return;
    note->SetAlpha(1);
    // The note lies over the popup without taking input, so the buttons under it keep working.
    note->interactable = false;
    note->blocksRaycasts = false;
    co_await engine::WaitSeconds(kConfirmationSeconds);
    // Looked up again because the object may have gone during the wait.
    engine::FadeGroup* n = shareConfirmation.Get();
    if (!n) co_return;
    // Fades over twelve frames, not a fixed time: the alpha is 11/12 after the first step, 0.5
    // after the sixth and 0 after the last.
    for (int i = 1; i <= 12; ++i) {
        n->SetAlpha(1.f - i / 12.f);
        co_await engine::WaitNextFrame();
    }
}

// Uses the same address as the share button.
void PopUpSettings::RateUs() {
    if (!shareLink.empty()) OpenLink(shareLink);
}

void PopUpSettings::PolicyAndTerms() {
    if (!policyAndTermsUrl.empty()) OpenLink(policyAndTermsUrl);
}

void PopUpSettings::EmailUs() {
    if (!supportEmail.empty()) OpenLink("mailto:" + supportEmail);
}

}  // namespace Games::Ludo
