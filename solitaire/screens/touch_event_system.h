#pragma once
// The solitaire HUD's commands: restart (after a question), hint, undo, stock, options, themes, the
// slide-in settings menu, the easy and hard buttons, the mode panel's fade and the way back to Ludo.
// Hint, undo and the stock act only while a game is being played, and then play the press sound.

#include "common/single_instance.h"
#include "engine/animator.h"
#include "engine/ui.h"

namespace Games::solitaire {

class TouchEventSystem : public Games::SingleInstance<TouchEventSystem> {
public:
    static constexpr const char* kRestartTitle = "Tavrelle";
    static constexpr const char* kRestartMessage = "Do you want to restart the game.";
    static constexpr const char* kMenuBool = "IsAppear";
    static constexpr const char* kLudoScene = "Ludo 1";

    void TouchRestartGame();
    // Stops the old game entirely, hands every card back to the pool face down and reloads the
    // playing scene at once.
    void DoRestartGame();
    void TouchHintGame();
    void TouchUndo();
    void TouchShowHintCards();
    void TouchDialogOptions();
    void DoShowDialogThemes();
    void TouchShowMenuSettings(engine::Animator* animator);
    void TouchHideMenuSettings(engine::Animator* animator);
    void TouchGameEasy();
    void TouchGameHard();
    void TouchDisableCanvasGroup(engine::FadeGroup* group);
    void EnableSceneObject(engine::GameObject* object);
    void DisableSceneObject(engine::GameObject* object);
    void Lobby();

private:
    bool IsGameReady() const;
    void PlayPress();
    void ChooseMode(bool hard);
};

}  // namespace Games::solitaire
