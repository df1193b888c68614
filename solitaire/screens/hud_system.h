#pragma once
// The solitaire HUD: clock, score and move labels, the themed button art and table backgrounds, and
// the win and lose panels, which accept a restart only after their first four seconds.

#include <string>
#include <vector>

#include "common/single_instance.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "solitaire/cards/enums.h"

namespace Games::solitaire {

// The HUD elements that change with the theme.
struct UIImageContents {
    std::vector<engine::Ref<engine::Image>> ImageUndo;
    std::vector<engine::Ref<engine::Image>> ImageHint;
    std::vector<engine::Ref<engine::Image>> ImageRestart;
    std::vector<engine::Ref<engine::Image>> ImageThemes;
    std::vector<engine::Ref<engine::Image>> ImageResultCards;
    std::vector<engine::Ref<engine::Image>> ResetCards;
    std::vector<engine::Ref<engine::Image>> PortraitBackground;
    std::vector<engine::Ref<engine::Image>> LandscapeBackground;
};

// One theme's HUD art.
struct UISpriteContents {
    Enums::Themes StyleId = Enums::Themes::Default;
    engine::SpritePtr spriteUndo;
    engine::SpritePtr spriteRestart;
    engine::SpritePtr spriteHint;
    engine::SpritePtr spriteTheme;
    engine::SpritePtr spriteResultCards;
    engine::SpritePtr spriteResetCards;
    engine::SpritePtr spritePortraitBackground;
    engine::SpritePtr spriteLandscapeBackground;
};

class HudSystem : public Games::SingleInstance<HudSystem> {
public:
    static constexpr float kRestartGuard = 4.0f;
    static constexpr float kAdDelay = 2.0f;

    std::vector<engine::Ref<engine::Text>> UITimeDisplay;
    std::vector<engine::Ref<engine::Text>> UIScoreDisplay;
    std::vector<engine::Ref<engine::Text>> UIMoveDisplay;
    engine::Ref<engine::GameObject> UIBanner;
    engine::Ref<engine::GameObject> UIWin;
    engine::Ref<engine::GameObject> UILose;
    engine::Ref<engine::FadeGroup> HudUI;
    std::vector<engine::Ref<engine::GameObject>> barMenu;
    UIImageContents imageContents;
    std::vector<UISpriteContents> spriteContents;
    bool IsReadyRestart = false;
    bool IsDisable = false;

    void Start() override;
    void OnDestroy() override;

    void UpdateScore(int param);
    void UpdateMove(int param);
    void UpdateTimeDisplay();
    // Applies a theme's art; a theme without art changes nothing.
    void UpdateSprite(Enums::Themes style);
    // Win: the HUD goes at once; lose: it fades out over 0.4 s and stops taking touches.
    void EnableWin();
    void EnableLose();
    void ReadyRestart() { IsReadyRestart = true; }
    // Restarts through the restart command once the panel's guard has passed; before that, nothing.
    void RestartGame();
    void InvokeShowAd();
    // True while the win or lose panel is up: the blur belongs to it until the game ends.
    bool IsResultShowing() const;

private:
    void ShowResult(bool win);
    void CheckBars();
};

// Shows the HUD layout of the stored theme when enabled.
class HudInit : public engine::Component {
public:
    engine::Ref<engine::GameObject> Default_Style;
    engine::Ref<engine::GameObject> Candy_Style;
    void OnEnable() override;
};

}  // namespace Games::solitaire
