#pragma once
// The game-over popup: a headline naming the winner, the players in finishing order (gold, silver and
// bronze for the first three, the last one with the loser mark), home, and play again.

#include <array>
#include <string>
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
    // The medals of the first three places; a missing one falls back to winnerSprite.
    std::array<engine::SpritePtr, 3> placeSprites;
    // "You won!" when the person won against the computer, otherwise who won; optional.
    engine::Ref<engine::Text> headline;
    // The shown rows are centred on rowsMiddle, rowStep apart (0: the rows stay where they are).
    float rowsMiddle = 0;
    float rowStep = 0;

    // Also joins the turn controller's end of match, which opens the popup animated.
    void Awake() override;
    using UIPopUpMenu::Show;
    void Show(bool animated) override;
    void Hide(bool animated) override;
    void ShowView();
    void HomeButtonClicked();
    // The same players, colours and board mode again, in a freshly loaded scene.
    void PlayAgainButtonClicked();
    // The headline for a finished match (winner first in `finishers`).
    static std::string Headline(const std::string& winnerName, bool personWonAgainstComputer);
    // What the headline shows for the match as it stands (its first finisher the winner), and the names
    // of all the match's players, which its rows show in some order: known before the match ends, so
    // that their lines can be made ready before the popup opens.
    std::string CurrentHeadline() const;
    std::vector<std::string> PlayerNames() const;
};

}  // namespace Games::Ludo
