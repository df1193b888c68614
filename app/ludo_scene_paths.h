#pragma once
// Paths of the "Ludo 1" objects that built-in players, tools and tests tap, as the scene builder names
// them, and the colour names that the builders, the sprites and the objects share.

#include <array>
#include <string>

namespace app::ludo_paths {

inline const std::string kWelcome = "ViewWelcome/UICanvas/ViewContent/";
inline const std::string kModes = kWelcome + "PopupGameModeSelection/";
inline const std::string kLocal = kWelcome + "PopUpLocalMode/";
inline const std::string kVs = kWelcome + "PopUpVsComputerMode/";
inline const std::string kInPlay = "ViewInPlay/UICanvas/ViewContent/";
inline const std::string kGameOver = kInPlay + "PopUpGameOver/";
inline const std::string kExitView = "ViewExit/UICanvas/ViewContent/";
inline const std::string kExit = kExitView + "PopupExit/";
inline const std::string kSettings = kExitView + "PopUpSettings/";

// By RegionType: part of sprite names ("token_red") and of the colour buttons' object names.
inline constexpr std::array<const char*, 4> kColourNames{"red", "green", "blue", "yellow"};

}  // namespace app::ludo_paths
