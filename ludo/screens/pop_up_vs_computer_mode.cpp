/*
 * Sets up a match of one person against one or three computers. The first page chooses the count
 * and the second the colour, and both stay in fields that the match reads through the MatchSetUp
 * overrides. Show starts on the first page, Next and Back switch pages, and Play starts the game
 * before hiding the popup and changing the view.
 */
#include "ludo/screens/pop_up_vs_computer_mode.h"

#include "ads/ad_manager.h"
#include "ludo/board/board.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/view_controller.h"
#include "ludo/screens/view_in_play.h"

namespace Games::Ludo {

void PopUpVsComputerMode::Show(bool animated) {
    if (auto* ads = AdManager::instance(engine())) ads->ShowBanner();
    UIPopUpMenu::Show(animated);
    // The last colour is kept between openings, whereas the count goes back to two.
    SelectColorButtonClick(selectedColor);
    TotalPlayerSelected(0);
    ChangeCanvasgroupSetting(totalPlayerSelectionCanvasgroup.Get(), true);
    ChangeCanvasgroupSetting(colorSelectionCanvasGroup.Get(), false);
}

void PopUpVsComputerMode::TotalPlayerSelected(int buttonNo) {
    // Button 0 means two players and any other number four; three is not offered.
    noOfActivePlayers = buttonNo == 0 ? 2 : 4;
    if (auto* m = totalPlayer[0].Get()) m->SetEnabled(buttonNo == 0);
    if (auto* m = totalPlayer[1].Get()) m->SetEnabled(buttonNo != 0);
}

void PopUpVsComputerMode::NextButtonClicked() {
    // Choosing a count does not touch the labels, so they are brought into line with it here, when
    // the first page is left.
    WriteYardLabels();
    ChangeCanvasgroupSetting(totalPlayerSelectionCanvasgroup.Get(), false);
    ChangeCanvasgroupSetting(colorSelectionCanvasGroup.Get(), true);
}

void PopUpVsComputerMode::BackButtonFromColorSelection() {
    ChangeCanvasgroupSetting(totalPlayerSelectionCanvasgroup.Get(), true);
    ChangeCanvasgroupSetting(colorSelectionCanvasGroup.Get(), false);
}

void PopUpVsComputerMode::SelectColorButtonClick(int buttonNo) {
    // A number outside the four colours leaves the earlier choice and its mark in place.
    if (buttonNo < 0 || buttonNo > 3) return;
    for (size_t i = 0; i < buttonColors.size(); ++i)
        if (auto* m = buttonColors[i].Get()) m->SetEnabled(static_cast<int>(i) == buttonNo);
    selectedColor = buttonNo;
    WriteYardLabels();
}

void PopUpVsComputerMode::PlayButtonClicked() {
    if (auto* gm = GameManager::instance(engine())) gm->StartGame();
    Hide(true);
    if (auto* vc = ViewController::instance(engine())) vc->ChangeView(ViewInPlay::instance(engine()));
}

void PopUpVsComputerMode::ChangeCanvasgroupSetting(engine::FadeGroup* canvasgroup, bool isActivated) {
    if (canvasgroup) canvasgroup->SetShown(isActivated);
}

// With two players the computer sits in region 3, so the labels of regions 2 and 4 are left alone.
// With four, the computers are numbered from region 2 on, so region 4 shows "Computer3".
void PopUpVsComputerMode::WriteYardLabels() {
    Board* board = Board::instance(engine());
    if (!board) return;
    auto write = [](const engine::Ref<Region>& r, const char* name) {
        if (r && r->yard) r->yard->SetYardName(name);
    };
    write(board->region1, "You");
    if (noOfActivePlayers == 2) {
        write(board->region3, "Computer");
    } else {
        write(board->region2, "Computer1");
        write(board->region3, "Computer2");
        write(board->region4, "Computer3");
    }
}

}  // namespace Games::Ludo
