/*
 * Collects the choices for a match between two to four people on one device and hands them to the
 * match. The button handlers only change fields and the look of the popup. PlayButtonClicked then
 * settles colours and names, starts the game, hides the popup and changes to the in-play view. The
 * colours are settled at different moments: for two players in SelectGroup, for three and four
 * only in PlayButtonClicked. Awake must have run first, since it offers the popup as the set-up
 * and fills the stack from which the fourth colour is taken.
 */
#include "ludo/screens/pop_up_local_mode.h"

#include "ads/ad_manager.h"
#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/view_controller.h"
#include "ludo/screens/view_in_play.h"

namespace Games::Ludo {

namespace {

std::string InputText(const engine::Ref<engine::InputField>& f) { return f ? f->text() : std::string(); }

// Only a completely empty name is replaced, so for seat 2 it becomes "Player 2"; a name of blanks
// is kept. The seat is the player's number, not the region's: the second of two players sits in
// region 3 but is "Player 2".
std::string OrDefault(std::string name, int seat) {
    return name.empty() ? "Player " + std::to_string(seat) : name;
}

void WriteYardName(const engine::Ref<Region>& region, const std::string& name) {
    if (region && region->yard) region->yard->SetYardName(name);
}

}  // namespace

void PopUpLocalMode::Awake() {
    SingleInstance::Awake();
    MatchSetUp::Offer(GameType::LocalMode, *this);
    // Cleared before filling, so that a repeated call cannot leave duplicates. Pushing 0 to 3
    // leaves 3 on top.
    forUnSelected = {};
    for (int c = 0; c < 4; ++c) forUnSelected.push(c);
}

void PopUpLocalMode::Show(bool animated) {
    if (auto* ads = AdManager::instance(engine())) ads->ShowBanner();
    // Whichever window was left open last time is closed first, because the popup opens on the
    // two-player window each time. The first select button is disabled to mark it as the current
    // choice.
    for (auto& w : popUpsWindows)
        if (w) w->SetActive(false);
    for (size_t i = 0; i < selectButtons.size(); ++i)
        if (auto* b = selectButtons[i].Get()) b->SetInteractable(i != 0);
    currentSelectedPopUpWindow = popUpsWindows[0];
    currentSelectedButton = selectButtons[0];
    if (auto* w = popUpsWindows[0].Get()) w->SetActive(true);
    noOfActivePlayers = 2;
    // Sets the two-player colours as well as the highlight, so the colours are valid even if
    // neither group button is pressed. The three-player colours and the typed names are not reset
    // here.
    GroupAButtonClicked();
    UIPopUpMenu::Show(animated);
}

void PopUpLocalMode::TwoPlayerButtonClick() {
    noOfActivePlayers = 2;
    ChangeUIWindow(0);
}

void PopUpLocalMode::ThreePlayerButtonClick() {
    noOfActivePlayers = 3;
    ChangeUIWindow(1);
}

void PopUpLocalMode::FourPlayerButtonClick() {
    noOfActivePlayers = 4;
    ChangeUIWindow(2);
}

// The previous window and button are restored before the new ones are stored, because the current
// references are the only record of what to undo. Choosing the window that is already open
// therefore ends with it open and its button disabled. An index outside 0 to 2 changes nothing.
void PopUpLocalMode::ChangeUIWindow(int targetWindow) {
    if (targetWindow < 0 || targetWindow > 2) return;
    if (auto* w = currentSelectedPopUpWindow.Get()) w->SetActive(false);
    if (auto* b = currentSelectedButton.Get()) b->SetInteractable(true);
    currentSelectedPopUpWindow = popUpsWindows[static_cast<size_t>(targetWindow)];
    currentSelectedButton = selectButtons[static_cast<size_t>(targetWindow)];
    if (auto* w = currentSelectedPopUpWindow.Get()) w->SetActive(true);
    if (auto* b = currentSelectedButton.Get()) b->SetInteractable(false);
}

void PopUpLocalMode::GroupAButtonClicked() { SelectGroup(0); }
void PopUpLocalMode::GroupBButtonClicked() { SelectGroup(1); }

// Picks the colour pair for two players, who sit in regions 1 and 3: Blue and Green for group 0,
// Yellow and Red for any other value. Regions 2 and 4 get the two remaining colours, so the four
// regions never share one.
void PopUpLocalMode::SelectGroup(int group) {
    selectedGroup = group;
    if (group == 0) {
        r1Color = RegionType::Blue, r2Color = RegionType::Red, r3Color = RegionType::Green,
        r4Color = RegionType::Yellow;
    } else {
        r1Color = RegionType::Yellow, r2Color = RegionType::Green, r3Color = RegionType::Red,
        r4Color = RegionType::Blue;
    }
    engine::Image* chosen = group == 0 ? groupASelectedImage.Get() : groupBSelectedImage.Get();
    engine::Image* other = group == 0 ? groupBSelectedImage.Get() : groupASelectedImage.Get();
    if (chosen) chosen->SetEnabled(true);
    if (other) other->SetEnabled(false);
    // The indicator moves to the height of the group that was not chosen and keeps its own x.
    if (auto* zone = disabledZoneIndicatorImage.Get(); zone && other) {
        // Siblings are matched in their parent's space: while the popup is hidden its scale is 0, and
        // world positions under it all collapse to one point.
        engine::Transform& z = zone->transform();
        if (z.parent() && z.parent() == other->transform().parent()) {
            const engine::Vec3 own = z.localPosition();
            z.SetLocalPosition({own.x, other->transform().localPosition().y, 0});
        } else {
            const engine::Vec3 own = z.position();
            z.SetPosition({own.x, other->transform().position().y, 0});
        }
    }
    // Names typed for one pair follow the players to the other pair where its fields are empty.
    const auto& to = group == 0 ? groupAText : groupBText;
    const auto& from = group == 0 ? groupBText : groupAText;
    for (size_t i = 0; i < to.size(); ++i)
        if (to[i] && from[i] && to[i]->text().empty() && !from[i]->text().empty())
            to[i]->SetText(from[i]->text());
}

// Gives a player a colour and keeps the three entries distinct: if another player holds it, the
// two swap. From {0, 1, 3}, player index 0 choosing 1 gives {1, 0, 3}, while choosing the free
// colour 2 gives {2, 1, 3}. Choosing one's own colour changes nothing.
void PopUpLocalMode::ChangeSelection(int groupNo, int selectionNumber) {
    if (groupNo < 0 || groupNo > 2 || selectionNumber < 0 || selectionNumber > 3) return;
    auto& sel = selectedColorInGroup;
    const auto g = static_cast<size_t>(groupNo);
    bool held = false;
    for (size_t i = 0; i < sel.size(); ++i) {
        if (sel[i] != selectionNumber) continue;
        // The old colour goes to the previous holder before it is overwritten. If the loop later
        // reaches entry g itself, it swaps with itself, which does no harm.
        sel[i] = sel[g];
        sel[g] = selectionNumber;
        held = true;
    }
    if (!held) sel[g] = selectionNumber;
    ChangeRightIconOnSelectedButton();
}

// The position of a button in its row is its colour number, and its first child is the mark.
// Reordering the children in the scene would therefore change which colour is shown as chosen.
void PopUpLocalMode::ChangeRightIconOnSelectedButton() {
    for (size_t row = 0; row < selectColorImagesGroup.size(); ++row) {
        engine::GameObject* r = selectColorImagesGroup[row].Get();
        if (!r) continue;
        for (size_t k = 0; k < r->ChildCount(); ++k) {
            engine::GameObject& button = r->Child(k);
            if (button.ChildCount() == 0) continue;
            if (auto* mark = button.Child(0).GetComponent<engine::Image>())
                mark->SetEnabled(static_cast<int>(k) == selectedColorInGroup[row]);
        }
    }
}

// Finds the colour the three players left over, by popping chosen colours off the stack until a
// free one is on top. It uses the stack up, so calling it is not a mere query.
RegionType PopUpLocalMode::SetRegion4ColorFor3p() {
    // One pass may remove only one colour, as the order of the choices need not match the stack.
    // With {1, 2, 3} the first pass pops 3, the second 2 and the third 1, which leaves 0 as the
    // result.
    for (int pass = 0; pass < 3; ++pass)
        for (int c : selectedColorInGroup)
            if (!forUnSelected.empty() && forUnSelected.top() == c) forUnSelected.pop();
    if (!forUnSelected.empty()) {
        const int c = forUnSelected.top();
        forUnSelected.pop();
        return static_cast<RegionType>(c);
    }
    // The stack serves one match per load of the scene; should it run dry, find the free colour directly.
    for (int c = 0; c < 4; ++c)
        if (c != selectedColorInGroup[0] && c != selectedColorInGroup[1] && c != selectedColorInGroup[2])
            return static_cast<RegionType>(c);
    return RegionType::Blue;
}

void PopUpLocalMode::PlayButtonClicked() {
    Board* board = Board::instance(engine());
    if (noOfActivePlayers == 3) {
        r1Color = static_cast<RegionType>(selectedColorInGroup[0]);
        r2Color = static_cast<RegionType>(selectedColorInGroup[1]);
        r3Color = static_cast<RegionType>(selectedColorInGroup[2]);
        // Must come after the three choices are final, because the result depends on all of them.
        r4Color = SetRegion4ColorFor3p();
        region1PlayerName = OrDefault(InputText(threePlayerTextGroup[0]), 1);
        region2PlayerName = OrDefault(InputText(threePlayerTextGroup[1]), 2);
        region3PlayerName = OrDefault(InputText(threePlayerTextGroup[2]), 3);
        if (board) {
            WriteYardName(board->region1, region1PlayerName);
            WriteYardName(board->region2, region2PlayerName);
            WriteYardName(board->region3, region3PlayerName);
        }
    } else if (noOfActivePlayers == 2) {
        const auto& inputs = selectedGroup == 1 ? groupBText : groupAText;
        region1PlayerName = OrDefault(InputText(inputs[0]), 1);
        // The second input belongs to region 3, opposite the first player's place in the
        // numbering; regions 2 and 4 keep their names. The colours were already set by
        // SelectGroup.
        region3PlayerName = OrDefault(InputText(inputs[1]), 2);
        if (board) {
            WriteYardName(board->region1, region1PlayerName);
            WriteYardName(board->region3, region3PlayerName);
        }
    } else {
        // Four players have no colour choice, so the fixed set replaces whatever SelectGroup left
        // in these fields.
        r1Color = RegionType::Blue, r2Color = RegionType::Red, r3Color = RegionType::Green,
        r4Color = RegionType::Yellow;
        region1PlayerName = OrDefault(InputText(fourPlayerTextGroup[0]), 1);
        region2PlayerName = OrDefault(InputText(fourPlayerTextGroup[1]), 2);
        region3PlayerName = OrDefault(InputText(fourPlayerTextGroup[2]), 3);
        region4PlayerName = OrDefault(InputText(fourPlayerTextGroup[3]), 4);
        if (board) {
            WriteYardName(board->region1, region1PlayerName);
            WriteYardName(board->region2, region2PlayerName);
            WriteYardName(board->region3, region3PlayerName);
            WriteYardName(board->region4, region4PlayerName);
        }
    }
    // Comes after all colours and names are stored, so the match starts with a complete set-up.
    // The popup closes and the view changes even when there is no GameManager.
    if (auto* gm = GameManager::instance(engine())) gm->StartGame();
    Hide(true);
    if (auto* vc = ViewController::instance(engine())) vc->ChangeView(ViewInPlay::instance(engine()));
}

}  // namespace Games::Ludo
