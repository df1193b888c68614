/*
 * Keeps the choices as plain fields and exposes the count and colours through the MatchSetUp
 * overrides, which return whatever the fields hold at that moment. For three and four players the
 * colours are final only once PlayButtonClicked has run. Other code may also write these fields
 * directly, as a rematch does, without opening the popup.
 */
#pragma once
// The local-game set-up popup: one window per player count (2, 3, 4) with name inputs and, by count,
// colour choices. Play stores the region colours and the count for the match set-up, writes the
// names into the yard labels and starts the match.

#include <array>
#include <stack>
#include <string>

#include "common/single_instance.h"
#include "engine/ui.h"
#include "ludo/ludo_enums.h"
#include "ludo/match/match_set_up.h"
#include "ludo/screens/ui_pop_up_menu.h"

namespace Games::Ludo {

class PopUpLocalMode : public Games::SingleInstance<PopUpLocalMode, UIPopUpMenu>, public MatchSetUp {
public:
    int noOfActivePlayers = 2;
    // Index 0, 1 and 2 stand for two, three and four players; selectButtons uses the same order.
    std::array<engine::Ref<engine::GameObject>, 3> popUpsWindows;
    std::array<engine::Ref<engine::Button>, 3> selectButtons;
    engine::Ref<engine::GameObject> currentSelectedPopUpWindow;
    engine::Ref<engine::Button> currentSelectedButton;
    // Entry 0 names the player of region 1 and entry 1 that of region 3; groupBText is laid out
    // alike.
    std::array<engine::Ref<engine::InputField>, 2> groupAText;
    std::array<engine::Ref<engine::InputField>, 2> groupBText;
    engine::Ref<engine::Image> groupASelectedImage;
    engine::Ref<engine::Image> groupBSelectedImage;
    engine::Ref<engine::Image> disabledZoneIndicatorImage;
    // Colour numbers 0 to 3 of the three players, used only when three play. ChangeSelection keeps
    // them distinct, which leaves exactly one colour for region 4.
    std::array<int, 3> selectedColorInGroup{0, 1, 3};
    std::stack<int> forUnSelected;
    std::array<engine::Ref<engine::GameObject>, 3> selectColorImagesGroup;
    std::array<engine::Ref<engine::InputField>, 3> threePlayerTextGroup;
    std::array<engine::Ref<engine::InputField>, 4> fourPlayerTextGroup;
    RegionType r1Color = RegionType::Blue;
    RegionType r2Color = RegionType::Red;
    RegionType r3Color = RegionType::Green;
    RegionType r4Color = RegionType::Yellow;
    // Play writes only the names of the regions that take part, so with two players those of
    // regions 2 and 4 keep their earlier value.
    std::string region1PlayerName;
    std::string region2PlayerName;
    std::string region3PlayerName;
    std::string region4PlayerName;
    int selectedGroup = 0;

    // Also offers the popup as the local match's set-up.
    void Awake() override;
    int NoOfActivePlayers() const override { return noOfActivePlayers; }
    // Has an entry for each region in order 1 to 4, including regions nobody plays.
    std::array<RegionType, 4> RegionColors() const override { return {r1Color, r2Color, r3Color, r4Color}; }
    using UIPopUpMenu::Show;
    void Show(bool animated) override;
    void Hide(bool animated) override { UIPopUpMenu::Hide(animated); }

    void TwoPlayerButtonClick();
    void ThreePlayerButtonClick();
    void FourPlayerButtonClick();
    void ChangeUIWindow(int targetWindow);
    void GroupAButtonClicked();
    void GroupBButtonClicked();
    void Player1ButtonGroupClicked(int selectedImageNo) { ChangeSelection(0, selectedImageNo); }
    void Player2ButtonGroupClicked(int selectedImageNo) { ChangeSelection(1, selectedImageNo); }
    void Player3ButtonGroupClicked(int selectedImageNo) { ChangeSelection(2, selectedImageNo); }
    void ChangeSelection(int groupNo, int selectionNumber);
    void ChangeRightIconOnSelectedButton();
    // Removes entries from forUnSelected as it searches, so call it once the three colours are
    // final.
    RegionType SetRegion4ColorFor3p();
    void PlayButtonClicked();

private:
    void SelectGroup(int group);
};

}  // namespace Games::Ludo
