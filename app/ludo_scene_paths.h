#pragma once
// Paths of the "Ludo 1" objects that built-in players and tools tap, as the scene builder names them.

#include <string>

namespace app::ludo_paths {

inline const std::string kWelcome = "ViewWelcome/UICanvas/ViewContent/";
inline const std::string kModes = kWelcome + "PopupGameModeSelection/";
inline const std::string kLocal = kWelcome + "PopUpLocalMode/";
inline const std::string kVs = kWelcome + "PopUpVsComputerMode/";
inline const std::string kGameOver = "ViewInPlay/UICanvas/ViewContent/PopUpGameOver/";
inline const std::string kExit = "ViewExit/UICanvas/ViewContent/PopupExit/";

}  // namespace app::ludo_paths
