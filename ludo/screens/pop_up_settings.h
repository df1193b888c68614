#pragma once
// The settings popup: music on or off (persisted as "ismuted"), fast moves on or off, share, rate,
// policy, e-mail, back.

#include <string>

#include "common/single_instance.h"
#include "engine/sprite.h"
#include "engine/task.h"
#include "engine/ui.h"
#include "ludo/screens/ui_pop_up_menu.h"

namespace Games::Ludo {

class PopUpSettings : public Games::SingleInstance<PopUpSettings, UIPopUpMenu> {
public:
    static const std::string ISMUTED;
    static constexpr float kConfirmationSeconds = 1.6f;

    std::string shareLink;
    std::string policyAndTermsUrl;
    // Address of the e-mail button ("mailto:" is put in front); empty: the button does nothing.
    std::string supportEmail;
    engine::Ref<engine::Image> musicButton;
    engine::SpritePtr musicOn;
    engine::SpritePtr musicOff;
    // The music button's face behind its icon: greyed while muted, so that muted looks muted; optional.
    engine::Ref<engine::Image> musicButtonFace;
    engine::SpritePtr musicFaceOn;
    engine::SpritePtr musicFaceOff;
    // The fast-moves switch: its face and its label; optional.
    engine::Ref<engine::Image> fastMovesFace;
    engine::SpritePtr fastFaceOn;
    engine::SpritePtr fastFaceOff;
    engine::Ref<engine::Text> fastMovesLabel;
    // The short "Link copied" note shown after sharing; it also says when a link could not be opened.
    engine::Ref<engine::FadeGroup> shareConfirmation;
    engine::Ref<engine::Text> shareConfirmationText;

    // Also applies the stored mute flag to the listener volume, so a muted game stays muted.
    void Awake() override;
    using UIPopUpMenu::Show;
    void Show(bool animated) override;
    void Hide(bool animated) override;

    void SetMusicImage();
    void MusicButtonTapped();
    // Flips the stored fast-moves choice (off unless stored on).
    void FastMovesTapped();
    void SetFastMovesImage();
    void ShareButtonTapped();
    void RateUs();
    void PolicyAndTerms();
    void EmailUs();
    void BackButton() { Hide(true); }

private:
    // Opens the address; when the device cannot, logs why and tells the player.
    void OpenLink(const std::string& url);
    void ShowNote(const std::string& text);
    engine::Task ShowConfirmation();
    engine::TaskHandle confirmation_;
};

}  // namespace Games::Ludo
