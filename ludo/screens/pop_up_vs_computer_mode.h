#pragma once
// The vs-computer set-up popup: two pages in one panel, the number of players (2 or 4) and then the
// person's colour. The person always plays region 1.

#include <array>

#include "common/single_instance.h"
#include "engine/ui.h"
#include "ludo/match/match_set_up.h"
#include "ludo/screens/ui_pop_up_menu.h"

namespace Games::Ludo {

class PopUpVsComputerMode : public Games::SingleInstance<PopUpVsComputerMode, UIPopUpMenu>,
                            public MatchSetUp {
public:
    int selectedColor = 0;
    std::array<engine::Ref<engine::Image>, 4> buttonColors;
    engine::Ref<engine::FadeGroup> totalPlayerSelectionCanvasgroup;
    engine::Ref<engine::FadeGroup> colorSelectionCanvasGroup;
    std::array<engine::Ref<engine::Image>, 2> totalPlayer;
    int noOfActivePlayers = 2;

    // Also offers the popup as the vs-computer match's set-up.
    void Awake() override {
        SingleInstance::Awake();
        MatchSetUp::Offer(GameType::VsComputer, *this);
    }
    int NoOfActivePlayers() const override { return noOfActivePlayers; }
    int SelectedColor() const override { return selectedColor; }
    using UIPopUpMenu::Show;
    void Show(bool animated) override;
    void Hide(bool animated) override { UIPopUpMenu::Hide(animated); }

    void TotalPlayerSelected(int buttonNo);
    void NextButtonClicked();
    void BackButtonFromColorSelection();
    void SelectColorButtonClick(int buttonNo);
    void PlayButtonClicked();
    void CloseButtonClicked() { Hide(true); }
    void ChangeCanvasgroupSetting(engine::FadeGroup* canvasgroup, bool isActivated);

private:
    void WriteYardLabels();
};

}  // namespace Games::Ludo
