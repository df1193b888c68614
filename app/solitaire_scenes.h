#pragma once
// The solitaire scenes: "LoadingScreenSolitaire" (build index 1), whose starter opens the playing scene
// behind the persistent loading screen, and "PlayingScreenSolitaire" (build index 2): the table, the
// game flow, the HUD, the dialogs, the commands, the four layouts and the sound.

#include "engine/engine.h"

namespace app {

inline constexpr const char* kSolitaireLoadingScene = "LoadingScreenSolitaire";
inline constexpr const char* kSolitairePlayingScene = "PlayingScreenSolitaire";

// Object paths of the solitaire screens, for players, tools and tests.
namespace solitaire_paths {
inline constexpr const char* kLoading = "SolitaireLoading";
inline constexpr const char* kKeeper = "SolitaireKeeper";
inline constexpr const char* kHud = "SolitaireHud";
inline constexpr const char* kOverlay = "SolitaireOverlay";
// The HUD of each layout: kHud + "/" + one of these.
inline constexpr const char* kLayoutNames[4] = {"PortraitRight", "PortraitLeft", "LandscapeRight",
                                                "LandscapeLeft"};
// Command buttons inside a layout root.
inline constexpr const char* kMenuButton = "Commands/MenuButton";
inline constexpr const char* kThemesButton = "Commands/ThemesButton";
inline constexpr const char* kHintButton = "Commands/HintButton";
inline constexpr const char* kUndoButton = "Commands/UndoButton";
inline constexpr const char* kRestartButton = "Commands/RestartButton";
// The stock's button (over the stock of the layout in use).
inline constexpr const char* kStockButton = "SolitaireTable/TableCanvas/StockButton";
// Overlay pieces.
inline constexpr const char* kModePanel = "SolitaireOverlay/ModePanel";
inline constexpr const char* kEasyButton = "SolitaireOverlay/ModePanel/Panel/EasyButton";
inline constexpr const char* kHardButton = "SolitaireOverlay/ModePanel/Panel/HardButton";
inline constexpr const char* kWinPanel = "SolitaireOverlay/Result/Win";
inline constexpr const char* kLosePanel = "SolitaireOverlay/Result/Lose";
inline constexpr const char* kResult = "SolitaireOverlay/Result";
inline constexpr const char* kNewGameButton = "SolitaireOverlay/Result/NewGameButton";
inline constexpr const char* kResultLobbyButton = "SolitaireOverlay/Result/LobbyButton";
inline constexpr const char* kMenu = "SolitaireOverlay/SettingsMenu";
inline constexpr const char* kMenuOptions = "SolitaireOverlay/SettingsMenu/OptionsButton";
inline constexpr const char* kMenuThemes = "SolitaireOverlay/SettingsMenu/ThemesButton";
inline constexpr const char* kMenuLobby = "SolitaireOverlay/SettingsMenu/LobbyButton";
inline constexpr const char* kMenuClose = "SolitaireOverlay/SettingsMenu/CloseButton";
inline constexpr const char* kDialogs = "SolitaireOverlay/Dialogs";
// Inside a dialog object (kDialogs + "/DialogYesNo" ...): the content of the theme in use.
inline constexpr const char* kDialogYesNo = "SolitaireOverlay/Dialogs/DialogYesNo";
inline constexpr const char* kDialogOptions = "SolitaireOverlay/Dialogs/DialogOptions";
inline constexpr const char* kDialogThemes = "SolitaireOverlay/Dialogs/DialogThemes";
}  // namespace solitaire_paths

void RegisterSolitaireScenes(engine::Engine& engine);

}  // namespace app
