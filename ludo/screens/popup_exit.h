#pragma once
// The exit popup: asks before leaving. Its title, its question and its yes button depend on whether a
// match is on; a match is held (GameManager::MatchHeld) while the question is open.

#include "common/single_instance.h"
#include "engine/ui.h"
#include "ludo/screens/ui_pop_up_menu.h"

namespace Games::Ludo {

class PopupExit : public Games::SingleInstance<PopupExit, UIPopUpMenu> {
public:
    engine::Ref<engine::Text> titleText;
    // Says what yes means; optional.
    engine::Ref<engine::Text> questionText;
    static constexpr const char* kMatchQuestion = "Leave the match? It will be lost.";
    static constexpr const char* kMenuQuestion = "Quit Tavrelle?";

    void Awake() override { SingleInstance::Awake(); }
    using UIPopUpMenu::Show;
    void Show(bool animated) override;
    void Hide(bool animated) override;
    void YesButtonClicked();
    void NoButtonClicked();
    // True while this popup holds a match still.
    bool HoldsMatch() const { return holdsMatch_; }

private:
    void ReleaseMatch();
    bool holdsMatch_ = false;
};

}  // namespace Games::Ludo
