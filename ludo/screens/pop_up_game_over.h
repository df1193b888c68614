#pragma once
// The game-over popup: the players in finishing order, the last one with the loser mark.

#include <array>
#include <vector>

#include "common/single_instance.h"
#include "engine/sprite.h"
#include "ludo/screens/ui_pop_up_menu.h"
#include "ludo/screens/winner_ui.h"

namespace Games::Ludo {

class PopUpGameOver : public Games::SingleInstance<PopUpGameOver, UIPopUpMenu> {
public:
    std::vector<engine::Ref<WinnerUI>> activePlayers;
    engine::SpritePtr winnerSprite;
    engine::SpritePtr looserSprite;
    engine::Ref<engine::GameObject> confettiParticle;
    // Indexed by RegionType: Red, Green, Blue, Yellow.
    std::array<engine::SpritePtr, 4> tokenSymbol;

    void Awake() override;
    using UIPopUpMenu::Show;
    void Show(bool animated) override;
    void Hide(bool animated) override;
    void ShowView();
    void HomeButtonClicked();
};

}  // namespace Games::Ludo
